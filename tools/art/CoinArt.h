#pragma once
#include "tools/art/ArtPainter.h"

namespace art {

// A coin: a metal disc with a raised rim and the pig's snout stamped in the middle.
class CoinArt {
  public:
    static void draw(ArtPainter& p);
};

}  // namespace art
