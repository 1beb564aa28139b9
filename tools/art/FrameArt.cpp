/*
 * Paints a border along the entry's outline, scaling its width with the picture and adding a faint
 * white line once there is room.
 */
#include "tools/art/FrameArt.h"

#include <algorithm>

namespace art {

void FrameArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds().inset(0.5f);
    const std::string shape = e.shape.empty() ? "round" : e.shape;
    const float width = std::max(2.f, b.side() * p.style().outline * 1.6f);
    const Shape s = p.outline(shape, b);
    p.canvas().fill(s.rim(width), lighten(p.base(), 0.12f), darken(p.base(), 0.1f), 0, b.h);
    // A rim under 4 pixels gets no highlight, which is itself at least 1 pixel thick.
    if (width >= 4.f)
        p.canvas().fill(s.grow(-width * 0.35f).rim(std::max(1.f, width * 0.18f)),
                        withAlpha(engine::Color4B(255, 255, 255, 255), 0.35f));
}

}  // namespace art
