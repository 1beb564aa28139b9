#include "tools/art/SurfaceArt.h"

#include <algorithm>

#include "tools/art/Symbol.h"

using engine::Color4B;

namespace art {

namespace {

Color4B surfaceColor(const ArtPainter& p) {
    return p.entry().color ? *p.entry().color : p.palette().surface;
}

}  // namespace

void SurfaceArt::drawPanel(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    p.surface(e.shape.empty() ? "round" : e.shape, surfaceColor(p), p.bounds(), e.shape != "rect");
    if (!e.caption.empty() || !e.pictogram.empty() || !e.symbol.empty()) {
        // Words on a panel keep wide margins: the panel's owner may set buttons over its ends.
        const Box b = p.bounds();
        p.content({b.x + b.w * 0.18f, b.y + b.h * 0.12f, b.w * 0.64f, b.h * 0.76f}, p.inkOn(surfaceColor(p)));
    }
}

void SurfaceArt::drawBubble(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds();
    const Color4B c = surfaceColor(p);
    if (e.shape == "pointer") {
        // The little triangle of a tip bubble, point up at the thing it explains; the bubble turns it
        // for the other sides.
        const Shape t = Shape::polygon({{0, b.h}, {b.w, b.h}, {b.w / 2, 0}});
        p.canvas().fill(t, p.palette().edge);
        p.canvas().fill(Shape::polygon({{2.5f, b.h}, {b.w - 2.5f, b.h}, {b.w / 2, 3.5f}}), c);
        return;
    }
    if (e.shape == "speech") {
        // A rounded bubble with a short tail at the lower left; the text area stays above it.
        const float tail = b.h * 0.16f;
        const Box body{b.x, b.y, b.w, b.h - tail};
        const Shape s =
            p.outline("round", body.inset(2))
                .unite(Shape::polygon(
                    {{b.w * 0.16f, body.h - 4}, {b.w * 0.3f, body.h - 4}, {b.w * 0.12f, b.h - 1}}));
        p.canvas().fill(s.grow(2), p.palette().edge);
        p.canvas().fill(s, c);
        return;
    }
    p.surface(e.shape.empty() ? "round" : e.shape, c, b, true);
    if (!e.caption.empty() || !e.pictogram.empty() || !e.symbol.empty())
        p.content(b, p.inkOn(c));
}

void SurfaceArt::drawField(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds().inset(1);
    const Color4B c = surfaceColor(p);
    const Shape s = p.outline(e.shape.empty() ? "round" : e.shape, b);
    const float line = std::max(1.f, std::min(3.f, b.side() * 0.03f));
    p.canvas().fill(s, luminance(c) > 0.5f ? darken(c, 0.25f) : lighten(c, 0.25f));
    const Shape inner = s.grow(-line);
    p.canvas().fill(inner, c);
    // Sunk into the page: a soft shade along the inside of the top edge.
    const float shade = std::max(2.f, b.h * 0.08f);
    p.canvas().fill(inner.subtract(inner.offset(0, shade)), darken(c, 0.1f));
}

void SurfaceArt::drawRow(ArtPainter& p) {
    const Box b = p.bounds();
    const Color4B c = surfaceColor(p);
    const std::string shape = p.entry().shape.empty() ? "rect" : p.entry().shape;
    p.canvas().fill(p.outline(shape, b), lighten(c, p.style().surfaceGradient),
                    darken(c, p.style().surfaceGradient), 0, b.h);
    // A hairline under the row separates it from the next one.
    const float line = std::max(1.f, b.h * 0.02f);
    p.canvas().fill(Shape::roundRect(b.w * 0.02f, b.h - line, b.w * 0.96f, line, 0), darken(c, 0.14f));
}

}  // namespace art
