#pragma once
#include "tools/art/ArtPainter.h"

namespace art {

// Light and shade laid over other pictures: shadows, glows, sparkles, fades.
class EffectArt {
  public:
    static void draw(ArtPainter& p);
};

}  // namespace art
