#pragma once
#include <string>

#include "tools/art/ArtPainter.h"

namespace art {

// The runner's street seen from above: the asphalt with its three lanes, the strips of rooftops and
// park along its sides (each tiles top to bottom), the swinging jump rope, the robot's laser and a manhole
// cover.
class TrackArt {
  public:
    static bool knows(const std::string& shape);
    static void draw(ArtPainter& p);
};

}  // namespace art
