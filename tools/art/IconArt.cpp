#include "tools/art/IconArt.h"

#include <algorithm>

#include "tools/art/Symbol.h"

using engine::Color4B;

namespace art {

namespace {

void greyIfInactive(ArtPainter& p) {
    if (p.entry().state == "inactive" || p.entry().state == "empty") {
        p.canvas().desaturate(p.style().inactiveGrey);
        p.canvas().fade(0.55f);
    }
}

}  // namespace

void IconArt::drawIcon(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds();
    if (!e.shape.empty()) {
        // An icon on a flat tile of its colour.
        p.canvas().fill(p.outline(e.shape, b.inset(1)), lighten(p.base(), 0.1f), darken(p.base(), 0.08f), 0,
                        b.h);
        p.content(b.inset(b.side() * 0.04f), p.inkOn(p.base()));
    } else if (!e.caption.empty() && e.pictogram.empty() && e.symbol.empty()) {
        p.content(b, e.color ? *e.color : p.palette().ink);
    } else if (!e.pictogram.empty()) {
        p.pictogram(b.inset(b.side() * 0.05f));
    } else {
        // A code-drawn sign in the entry's colour. A light sign gets a dark rim, so it reads on a white
        // bubble as well as on the coloured plate it usually sits on.
        const Box sq = b.inset(b.side() * 0.1f);
        const Color4B ink = e.color ? *e.color : p.palette().ink;
        if (luminance(ink) > 0.75f)
            Symbol::drawWithRim(p.canvas(), e.symbol, sq.cx(), sq.cy(), sq.side(), ink,
                                Color4B(0x58, 0x59, 0x5b, 230), std::max(1.5f, sq.side() * 0.05f));
        else
            Symbol::draw(p.canvas(), e.symbol, sq.cx(), sq.cy(), sq.side(), ink);
    }
    greyIfInactive(p);
}

void IconArt::drawBadge(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds().inset(1);
    const Color4B color = p.base();
    const std::string shape = e.shape.empty() ? "circle" : e.shape;
    const float ring = std::max(1.5f, b.side() * 0.05f);
    p.canvas().fill(p.outline(shape, b), Color4B(255, 255, 255, 255));
    const Box inner = b.inset(ring);
    p.canvas().fill(p.outline(shape, inner), lighten(color, 0.14f), darken(color, 0.1f), inner.y,
                    inner.y + inner.h);
    p.content(inner, p.inkOn(color));
    greyIfInactive(p);
}

}  // namespace art
