#include "tools/art/BarArt.h"

#include <algorithm>

using engine::Color4B;

namespace art {

void BarArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds();
    const Color4B c = p.base();
    const std::string shape = e.shape.empty() ? "pill" : e.shape;
    if (shape == "track") {
        // A sunk groove that a filling or a knob runs along.
        const Shape s = p.outline("pill", b.inset(0.5f));
        p.canvas().fill(s, darken(c, 0.2f));
        p.canvas().fill(s.grow(-std::max(1.f, b.side() * 0.12f)), darken(c, 0.05f), lighten(c, 0.12f), 0,
                        b.h);
        return;
    }
    if (shape == "band") {
        // A full-width strip of the frame: flat colour with a light line along its top.
        p.canvas().fill(p.outline("rect", b), lighten(c, p.style().gradient * 0.5f),
                        darken(c, p.style().gradient * 0.5f), 0, b.h);
        p.canvas().fill(Shape::roundRect(0, 0, b.w, std::max(1.f, b.h * 0.06f), 0), lighten(c, 0.3f));
        return;
    }
    const Shape s = p.outline(shape, b.inset(0.5f));
    p.canvas().fill(s, lighten(c, p.style().gradient * 1.5f), darken(c, p.style().gradient), 0, b.h);
    const Shape gloss =
        s.grow(-std::max(1.f, b.side() * 0.15f)).intersect(Shape::roundRect(0, 0, b.w, b.h * 0.45f, 0));
    p.canvas().fill(gloss, withAlpha(Color4B(255, 255, 255, 255), p.style().highlight),
                    withAlpha(Color4B(255, 255, 255, 255), 0), 0, b.h * 0.45f);
}

}  // namespace art
