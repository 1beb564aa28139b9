#pragma once
#include <string>

#include "tools/art/ArtPainter.h"

namespace art {

// The candy factory: its candy machine (with a glass window the candy shows through), the jelly,
// the coin grab's cabinet and the factory's walls, and the pointing glove of the tutorials.
class CandyArt {
  public:
    static bool knows(const std::string& shape);
    static void draw(ArtPainter& p);
};

}  // namespace art
