#pragma once
#include "tools/art/ArtPainter.h"

namespace art {

// Characters: Snoutly the pig from the front and from the side, with matching outline and fill
// parts that share one silhouette, and the other characters (a pictogram, or a plain body with
// eyes until they are drawn).
class CharacterArt {
  public:
    static void draw(ArtPainter& p);
    // The pig's silhouettes, shared by every part so outline, body and fill line up exactly.
    static Shape frontPig(const Box& b);
    static Shape sidePig(const Box& b);
};

}  // namespace art
