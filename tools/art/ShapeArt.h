#pragma once
#include "tools/art/ArtPainter.h"

namespace art {

// Pictures drawn whole by their shape, whichever kind (scenery or item) names them: the candy
// factory's, the village's ground and the runner's street.
class ShapeArt {
  public:
    // False when the entry's shape is none of these.
    static bool draw(ArtPainter& p);
};

}  // namespace art
