#pragma once
#include <string>

#include "tools/art/ArtPainter.h"

namespace art {

// The village's ground: the panorama behind the village list by day and by night, the grass the
// village stands on, its plots and its roads.
class VillageArt {
  public:
    static bool knows(const std::string& shape);
    static void draw(ArtPainter& p);
};

}  // namespace art
