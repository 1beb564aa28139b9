#pragma once
#include "tools/art/ArtPainter.h"

namespace art {

// Backdrops: sky, rolling hills, a city skyline, a foreground strip, clouds, walls and floors.
// Low in contrast, so the controls and words in front of them lead.
class SceneryArt {
  public:
    static void draw(ArtPainter& p);
};

}  // namespace art
