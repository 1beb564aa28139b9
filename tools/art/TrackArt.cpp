#include "tools/art/TrackArt.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Dice.h"

using engine::Color4B;

namespace art {

namespace {

const Color4B kPaint(0xf4, 0xf1, 0xe6, 255);

// Asphalt with grit, kerbs at both sides and dashed lines between the lanes at 3/8 and 5/8 of the
// width (the lanes' centres are at 1/4, 1/2 and 3/4). The dashes repeat eight times per height so
// tiles stacked end to end run on.
void track(Canvas& cv, const Box& b, Color4B c, Dice& dice) {
    cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), lighten(c, 0.04f), darken(c, 0.04f), 0, b.h);
    for (int i = 0; i < int(b.w * b.h / 400); ++i) {
        const float x = dice.next() * b.w, y = dice.next() * b.h;
        cv.fill(Shape::circle(x, y, dice.between(0.6f, 1.6f)),
                dice.next() < 0.5f ? darken(c, 0.18f) : lighten(c, 0.14f));
    }
    // A few worn patches of darker tar.
    for (int i = 0; i < 4; ++i)
        cv.fill(Shape::ellipse(b.w * dice.between(0.2f, 0.8f), b.h * dice.between(0.1f, 0.9f), b.w * 0.08f,
                               b.h * 0.05f),
                withAlpha(darken(c, 0.2f), 0.12f));
    const float kerb = b.w * 0.03f;
    for (float x : {0.f, b.w - kerb}) {
        cv.fill(Shape::roundRect(x, 0, kerb, b.h, 0), Color4B(0xb8, 0xb4, 0xaa, 255));
        for (float y = 0; y < b.h; y += b.h / 16)
            cv.fill(Shape::roundRect(x, y, kerb, 2, 0), Color4B(0x8a, 0x86, 0x7e, 255));
    }
    const float step = b.h / 8, dash = step * 0.55f, lw = std::max(3.f, b.w * 0.012f);
    for (float f : {0.375f, 0.625f})
        for (float y = (step - dash) / 2; y < b.h; y += step)
            cv.fill(Shape::roundRect(b.w * f - lw / 2, y, lw, dash, lw / 2), withAlpha(kPaint, 0.6f));
    // Edge lines just inside the kerbs.
    for (float x : {kerb + lw, b.w - kerb - 2 * lw})
        cv.fill(Shape::roundRect(x, 0, lw, b.h, 0), withAlpha(Color4B(0xf6, 0xc2, 0x1e, 255), 0.8f));
}

// A strip beside the street from above: a pavement along the street's side and the rooftops of a
// block in the strip's colour (or, for a green strip, a park of trees). Blocks fill the height
// exactly so the strip tiles.
void strip(Canvas& cv, const Box& b, Color4B c, bool streetOnRight, Dice& dice) {
    const float walk = b.w * 0.22f;
    const float wx = streetOnRight ? b.w - walk : 0, lot = streetOnRight ? 0 : walk;
    const float lotW = b.w - walk;
    const bool park = c.g > c.r + 30 && c.g > c.b + 30;
    cv.fill(Shape::roundRect(lot, 0, lotW, b.h, 0),
            park ? Color4B(0x6f, 0xa8, 0x4a, 255) : Color4B(0x8c, 0x8c, 0x84, 255));
    cv.fill(Shape::roundRect(wx, 0, walk, b.h, 0), Color4B(0xcf, 0xcb, 0xc0, 255));
    for (float y = 0; y < b.h; y += walk)
        cv.fill(Shape::roundRect(wx, y, walk, 1.5f, 0), Color4B(0xa9, 0xa5, 0x9a, 255));
    if (park) {
        // A path, then trees seen from above: round crowns with a lit side and a shadow.
        cv.fill(Shape::roundRect(lot + lotW * 0.42f, 0, lotW * 0.16f, b.h, 0),
                Color4B(0xd9, 0xc8, 0x9a, 255));
        const int n = 6;
        for (int i = 0; i < n; ++i) {
            const float y = b.h * (i + 0.5f) / n, x = lot + lotW * (i % 2 ? 0.72f : 0.26f);
            const float r = lotW * dice.between(0.2f, 0.26f);
            cv.fill(Shape::circle(x + r * 0.25f, y + r * 0.3f, r), withAlpha(Color4B(0, 0, 0, 255), 0.25f));
            cv.fill(Shape::circle(x, y, r), lighten(c, 0.2f), darken(c, 0.2f), y - r, y + r);
            cv.fill(Shape::circle(x - r * 0.3f, y - r * 0.3f, r * 0.45f), withAlpha(lighten(c, 0.35f), 0.6f));
        }
        return;
    }
    const int blocks = 4;
    for (int i = 0; i < blocks; ++i) {
        const float y = b.h * i / blocks + 4, h = b.h / blocks - 8;
        const Color4B roof = mix(c, lighten(c, 0.25f), dice.next());
        const float x = lot + 4, w = lotW - 8;
        cv.fill(Shape::roundRect(x + 3, y + 4, w, h, 2), withAlpha(Color4B(0, 0, 0, 255), 0.3f));
        cv.fill(Shape::roundRect(x, y, w, h, 2), darken(roof, 0.3f));
        cv.fill(Shape::roundRect(x + 2, y + 2, w - 4, h - 4, 1), lighten(roof, 0.08f), darken(roof, 0.08f), y,
                y + h);
        if (i % 2 == 0) {
            // A pitched roof: its ridge along the middle, one slope in shade.
            cv.fill(Shape::roundRect(x + 2, y + 2, w / 2 - 2, h - 4, 1),
                    withAlpha(Color4B(0, 0, 0, 255), 0.15f));
            cv.fill(Shape::roundRect(x + w / 2 - 1.5f, y + 2, 3, h - 4, 0), darken(roof, 0.35f));
        } else {
            // A flat roof with a vent and an air conditioner.
            cv.fill(Shape::roundRect(x + w * 0.2f, y + h * 0.2f, w * 0.3f, h * 0.25f, 2),
                    Color4B(0xb8, 0xbc, 0xc2, 255));
            cv.fill(Shape::circle(x + w * 0.35f, y + h * 0.325f, w * 0.08f), Color4B(0x7a, 0x80, 0x88, 255));
            cv.fill(Shape::circle(x + w * 0.7f, y + h * 0.7f, w * 0.07f), Color4B(0x5a, 0x5e, 0x66, 255));
        }
        cv.fill(Shape::roundRect(x + w * 0.65f, y + h * 0.15f, w * 0.14f, h * 0.12f, 1),
                Color4B(0x7a, 0x3b, 0x2a, 255));
    }
}

// The rope between two children's hands at its ends, seen from above, swung `swing` of the way
// (1 bowed towards the top, -1 towards the bottom), with its shadow on the road.
void rope(Canvas& cv, const Box& b, Color4B c, float swing) {
    const float y = b.h / 2, ax = b.w * 0.05f, bx = b.w * 0.95f;
    const float bow = swing * b.h * 0.36f;
    const int steps = 48;
    Shape line, shade;
    float px = ax, py = y;
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / steps, x = ax + (bx - ax) * t, yy = y - bow * 4 * t * (1 - t);
        const Shape piece = Shape::segment(px, py, x, yy, std::max(1.5f, b.h * 0.06f));
        const Shape dark =
            Shape::segment(px, y + b.h * 0.12f * (1 - std::abs(swing)) + (py - y) * 0.3f, x,
                           y + b.h * 0.12f * (1 - std::abs(swing)) + (yy - y) * 0.3f, b.h * 0.05f);
        line = i == 1 ? piece : line.unite(piece);
        shade = i == 1 ? dark : shade.unite(dark);
        px = x;
        py = yy;
    }
    cv.fill(shade, withAlpha(Color4B(0, 0, 0, 255), 0.25f));
    cv.fill(line.grow(1), darken(c, 0.4f));
    cv.fill(line, lighten(c, 0.15f), darken(c, 0.1f), y - b.h * 0.4f, y + b.h * 0.4f);
    for (float x : {b.w * 0.035f, b.w * 0.965f}) {
        const Shape grip =
            Shape::roundRect(x - b.w * 0.03f, y - b.h * 0.14f, b.w * 0.06f, b.h * 0.28f, b.h * 0.1f);
        cv.fill(grip.grow(1), Color4B(0x7a, 0x12, 0x18, 255));
        cv.fill(grip, Color4B(0xe0, 0x33, 0x3a, 255));
    }
}

// A laser bolt: a white-hot core in a red glow that pulses through the cycle.
void laser(Canvas& cv, const Box& b, Color4B c, float turn) {
    const float pulse = 0.75f + 0.25f * std::cos(turn * 6.2831853f);
    const float r = b.w * 0.5f * pulse;
    cv.fill(Shape::roundRect(b.cx() - r, 1, 2 * r, b.h - 2, r), withAlpha(c, 0.35f));
    cv.fill(Shape::roundRect(b.cx() - r * 0.6f, 3, 1.2f * r, b.h - 6, r * 0.6f), c);
    cv.fill(Shape::roundRect(b.cx() - r * 0.25f, 6, 0.5f * r, b.h - 12, r * 0.25f),
            Color4B(255, 246, 240, 255));
}

// A manhole cover in the road: an iron disc with a rim and a cross-hatched grip.
void manhole(Canvas& cv, const Box& b, Color4B c) {
    const float r = b.side() * 0.48f;
    const Shape disc = Shape::circle(b.cx(), b.cy(), r);
    cv.fill(disc.grow(1), darken(c, 0.5f));
    cv.fill(disc, lighten(c, 0.1f), darken(c, 0.15f), b.cy() - r, b.cy() + r);
    cv.fill(disc.rim(std::max(1.5f, r * 0.12f)), darken(c, 0.3f));
    const Shape inside = disc.grow(-r * 0.2f);
    for (float k = -0.6f; k <= 0.61f; k += 0.3f) {
        cv.fill(Shape::segment(b.cx() + k * r, b.cy() - r, b.cx() + k * r, b.cy() + r, r * 0.04f)
                    .intersect(inside),
                darken(c, 0.35f));
        cv.fill(Shape::segment(b.cx() - r, b.cy() + k * r, b.cx() + r, b.cy() + k * r, r * 0.04f)
                    .intersect(inside),
                darken(c, 0.35f));
    }
}

}  // namespace

bool TrackArt::knows(const std::string& shape) {
    return shape == "track" || shape == "strip" || shape == "rope" || shape == "laser" || shape == "manhole";
}

void TrackArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds();
    Dice dice(e.name);
    Canvas& cv = p.canvas();
    const Color4B c = p.base();
    if (e.shape == "track")
        track(cv, b, c, dice);
    else if (e.shape == "strip")
        strip(cv, b, c, e.name.find("Left") != std::string::npos, dice);
    else if (e.shape == "rope")
        // Frames 0 to 4 (turns 0 to 0.8) swing the rope from one side over to the other.
        rope(cv, b, c, std::cos(e.turn / 0.8f * 3.14159265f));
    else if (e.shape == "manhole")
        manhole(cv, b, c);
    else
        laser(cv, b, c, e.turn);
}

}  // namespace art
