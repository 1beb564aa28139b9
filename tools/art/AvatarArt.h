#pragma once
#include "tools/art/ArtPainter.h"

namespace art {

// A family member's picture: a friendly face pictogram on a coloured disc inside a light ring.
// Without a pictogram it is the ring alone, drawn over another avatar.
class AvatarArt {
  public:
    static void draw(ArtPainter& p);
};

}  // namespace art
