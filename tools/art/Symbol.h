#pragma once
#include <string>

#include "engine/base/Color.h"
#include "tools/art/Canvas.h"

namespace art {

// Simple signs drawn by code where no pictogram fits: arrows, check marks, crosses, plus and minus,
// three bars, a play triangle, a pointer.
class Symbol {
  public:
    static bool known(const std::string& name);
    // Draws the sign centred in a square of the given size, with a thin darker edge so it reads on
    // light and dark faces alike.
    static void draw(Canvas& canvas, const std::string& name, float cx, float cy, float size,
                     engine::Color4B ink);
    // The same sign inside a solid rim of another colour, `rim` pixels wide.
    static void drawWithRim(Canvas& canvas, const std::string& name, float cx, float cy, float size,
                            engine::Color4B ink, engine::Color4B rimColor, float rim);
};

}  // namespace art
