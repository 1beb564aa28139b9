#pragma once
#include <string>

#include "tools/art/ArtPainter.h"

namespace art {

// The ground of the dig: a block of dirt, sand, snow or lava rock with the texture of its material
// and a bevel that makes it read as a solid block, and the same ground as a wide cut-away backdrop.
class GroundArt {
  public:
    static bool isMaterial(const std::string& shape);
    // One block filling the picture, in the entry's colour.
    static void drawBlock(ArtPainter& p, const std::string& material);
    // A drift of sand or snow lying on top of a block: a low hump of that ground.
    static void drawDrift(ArtPainter& p, const std::string& material);
    // The texture alone over a box (no bevel), for backdrops and world tiles.
    static void drawTexture(Canvas& cv, const Box& b, const std::string& material, engine::Color4B c,
                            const std::string& seed);
};

}  // namespace art
