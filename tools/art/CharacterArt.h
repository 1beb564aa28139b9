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
    // `stride` swings the legs (front pair against back pair, -1 to 1); `leap` stretches them out
    // fore and aft as in a jump.
    static Shape sidePig(const Box& b, float stride = 0, bool leap = false);
    // The runner seen from behind on its track, `lift` of the way up a bound (0 on the ground, 1 at
    // the top): legs pushing off, then tucked, ears flying up and the tail springing.
    static void backPig(Canvas& cv, const Box& b, engine::Color4B c, float lift, bool hurt);
};

}  // namespace art
