/*
 * Paints one overlay onto the painter's canvas, picked by the entry's shape name; each matching
 * branch returns, so an unmatched name ends up as the vertical fade at the bottom.
 */
#include "tools/art/EffectArt.h"

#include <algorithm>
#include <cmath>

using engine::Color4B;

namespace art {

void EffectArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds();
    const Color4B c = p.base();
    Canvas& cv = p.canvas();
    if (e.shape == "glow" || e.shape == "shadow") {
        // Strongest in the middle, gone at the edge.
        const float peak = e.shape == "shadow" ? 0.45f : 0.85f;
        for (int y = 0; y < int(b.h); ++y)
            for (int x = 0; x < int(b.w); ++x) {
                const float nx = (x + 0.5f - b.cx()) / (b.w / 2), ny = (y + 0.5f - b.cy()) / (b.h / 2);
                const float d = std::sqrt(nx * nx + ny * ny);
                // Corners lie beyond d = 1 and must be skipped, since squaring (1 - d) would turn
                // them visible again. Halfway out, a glow keeps a quarter of its peak, 0.85 * 0.25
                // = 0.21, before the colour's own alpha scales it.
                if (d < 1.f)
                    cv.blend(x, y, c, peak * (1 - d) * (1 - d) * (c.a / 255.f));
            }
        return;
    }
    if (e.shape == "sparkle" || e.shape == "star") {
        // A four-pointed twinkle (or a five-pointed star) with a soft halo.
        const int points = e.shape == "star" ? 5 : 4;
        const float inner = e.shape == "star" ? 0.42f : 0.22f;
        std::vector<std::pair<float, float>> pts;
        for (int i = 0; i < points * 2; ++i) {
            const float a = -1.5708f + i * 3.14159f / points;
            // Even steps are tips and odd ones notches: with a side of 100, a star's tips sit 47.5
            // from the centre and its notches 19.95.
            const float r = (i % 2 ? inner : 1.f) * b.side() / 2 * 0.95f;
            pts.push_back({b.cx() + r * std::cos(a), b.cy() + r * std::sin(a)});
        }
        const Shape s = Shape::polygon(pts);
        cv.shadow(s, b.side() * 0.08f, withAlpha(c, 0.35f));
        cv.fill(s, lighten(c, 0.4f), c, 0, b.h);
        return;
    }
    if (e.shape == "dots") {
        cv.fill(Shape::circle(b.cx(), b.cy(), b.side() * 0.4f), c);
        return;
    }
    // A band: opaque at the top, clear at the bottom.
    cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), c, withAlpha(c, 0), 0, b.h);
}

}  // namespace art
