#pragma once
#include <string>

#include "tools/art/ArtPainter.h"

namespace art {

// The games' other characters, each by its own silhouette: the dig's mole thief, penguins and Count
// Smashula, and the village's residents. The entry's colour is the figure's main colour; its turn
// moves arms, wings, feet or mouth, so the frames of a cycle read as motion.
class CreatureArt {
  public:
    static bool knows(const std::string& shape);
    static void draw(ArtPainter& p);
};

}  // namespace art
