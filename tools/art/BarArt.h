#pragma once
#include "tools/art/ArtPainter.h"

namespace art {

// Long strips: progress and loading bars, slider tracks, the coloured bands along the frame.
class BarArt {
  public:
    static void draw(ArtPainter& p);
};

}  // namespace art
