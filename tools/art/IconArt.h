#pragma once
#include "tools/art/ArtPainter.h"

namespace art {

// A pictogram on its own (icon), or on a small coloured disc with a light ring (badge).
class IconArt {
  public:
    static void drawIcon(ArtPainter& p);
    static void drawBadge(ArtPainter& p);
};

}  // namespace art
