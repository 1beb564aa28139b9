#include "tools/art/CoinArt.h"

#include <algorithm>
#include <cmath>

using engine::Color4B;

namespace art {

void CoinArt::draw(ArtPainter& p) {
    Box b = p.bounds().inset(0.5f);
    // A spinning coin narrows towards edge-on and widens again, so each frame of a spin differs.
    if (p.entry().turn != 0) {
        const float k = std::max(0.12f, std::fabs(std::cos(p.entry().turn * 3.14159265f)));
        b = {b.cx() - b.w * k / 2, b.y, b.w * k, b.h};
    }
    Color4B metal = p.base();
    // Past a quarter turn the coin shows its back, a shade deeper.
    if (std::cos(p.entry().turn * 3.14159265f) < 0)
        metal = darken(metal, 0.15f);
    Canvas& cv = p.canvas();
    const Shape disc = Shape::ellipse(b.cx(), b.cy(), b.w / 2, b.h / 2);
    cv.fill(disc, darken(metal, 0.3f));
    const float rim = std::max(1.f, b.side() * 0.08f);
    cv.fill(disc.grow(-rim * 0.4f), lighten(metal, 0.3f), darken(metal, 0.15f), b.y, b.y + b.h);
    const Shape face = disc.grow(-rim * 1.4f);
    cv.fill(face, lighten(metal, 0.12f), lighten(metal, 0.28f), b.y, b.y + b.h);
    if (!p.entry().pictogram.empty() || !p.entry().caption.empty()) {
        p.content(b, darken(metal, 0.45f));
        return;
    }
    if (b.side() < 12)
        return;
    // The snout: an oval with two nostrils, in a deeper tone of the metal.
    const Shape snout = Shape::ellipse(b.cx(), b.cy(), b.w * 0.22f, b.h * 0.16f);
    cv.fill(snout, darken(metal, 0.22f));
    cv.fill(snout.grow(-std::max(1.f, b.side() * 0.03f)), lighten(metal, 0.05f));
    cv.fill(Shape::ellipse(b.cx() - b.w * 0.08f, b.cy(), b.w * 0.04f, b.h * 0.06f), darken(metal, 0.35f));
    cv.fill(Shape::ellipse(b.cx() + b.w * 0.08f, b.cy(), b.w * 0.04f, b.h * 0.06f), darken(metal, 0.4f));
}

}  // namespace art
