#pragma once
#include "tools/art/ArtPainter.h"

namespace art {

// A border drawn over other content: only the rim is painted, the middle stays clear.
class FrameArt {
  public:
    static void draw(ArtPainter& p);
};

}  // namespace art
