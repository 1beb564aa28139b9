#pragma once
#include "tools/art/ArtPainter.h"

namespace art {

// A thing in a scene or a list: a pictogram, or a plain shape in its colour (rect, round, circle,
// ring, ellipse, fade), with an optional caption.
class ItemArt {
  public:
    static void draw(ArtPainter& p);
};

}  // namespace art
