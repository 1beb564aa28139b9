/*
 * Paints an avatar in layers: a white disc, a smaller disc in the entry's colour, then the
 * pictogram or, without one, the symbol and caption. The shape "ring" instead draws a coloured rim
 * and stops, leaving the middle unpainted.
 */
#include "tools/art/AvatarArt.h"

#include <algorithm>

using engine::Color4B;

namespace art {

void AvatarArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds().inset(1);
    const float ring = std::max(2.f, b.side() * 0.07f);
    const Shape disc = Shape::ellipse(b.cx(), b.cy(), b.w / 2, b.h / 2);
    if (e.shape == "ring") {
        p.canvas().fill(disc.rim(ring), lighten(p.base(), 0.15f), darken(p.base(), 0.1f), 0, b.h);
        return;
    }
    const Color4B c = p.base();
    // The inner disc is inset by ring, so this white shows as a border around it: 7 pixels when b
    // is 100 wide and high.
    p.canvas().fill(disc, Color4B(255, 255, 255, 255));
    const Box inner = b.inset(ring);
    p.canvas().fill(Shape::ellipse(inner.cx(), inner.cy(), inner.w / 2, inner.h / 2), lighten(c, 0.25f),
                    darken(c, 0.05f), inner.y, inner.y + inner.h);
    if (!e.pictogram.empty()) {
        const float s = inner.side() * 0.7f;
        p.pictogram({inner.cx() - s / 2, inner.cy() - s / 2, s, s});
    } else {
        p.content(inner, p.inkOn(c));
    }
}

}  // namespace art
