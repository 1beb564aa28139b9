/*
 * Builds small interface symbols as shapes scaled to a requested size and paints them in one ink.
 * A name is turned into a shape around a centre point, and both drawing methods fill that shape
 * over a backing that sets it off from what lies behind. The list of names and the branches that
 * build them are separate and have to be kept in step.
 */
#include "tools/art/Symbol.h"

#include <algorithm>
#include <array>
#include <cmath>

using engine::Color4B;

namespace art {

namespace {

// The count is part of the type: with fewer names than 15 the remaining entries would be null, and
// known() compares against every entry up to a match.
constexpr std::array<const char*, 15> kSymbols = {
    "arrow-left", "arrow-right", "arrow-up", "arrow-down", "chevron-left", "chevron-right", "check",  "cross",
    "plus",       "minus",       "bars",     "play",       "pointer-down", "dot",           "refresh"};

// Part of a ring between two angles (radians, clockwise from the top), with round ends.
Shape arc(float cx, float cy, float r, float hw, float from, float to) {
    // Between the two angles the depth is measured from the ring's centre line; outside them it is
    // measured from the nearer end point, which rounds the ends. Angles must satisfy 0 <= from <=
    // to <= 2 pi, as an arc across the top is not wrapped.
    Shape s;
    s.depth = [=](float px, float py) {
        const float dx = px - cx, dy = py - cy;
        float a = std::atan2(dx, -dy);
        if (a < 0)
            a += 6.2832f;
        if (a >= from && a <= to)
            return hw - std::abs(std::sqrt(dx * dx + dy * dy) - r);
        float best = 1e9f;
        for (float e : {from, to}) {
            const float ex = cx + std::sin(e) * r - px, ey = cy - std::cos(e) * r - py;
            best = std::min(best, std::sqrt(ex * ex + ey * ey));
        }
        return hw - best;
    };
    s.x0 = cx - r - hw;
    s.y0 = cy - r - hw;
    s.x1 = cx + r + hw;
    s.y1 = cy + r + hw;
    return s;
}

// An arrowhead at the end of an arc, pointing along the direction of travel.
Shape arcHead(float cx, float cy, float r, float at, float size) {
    // An angle of 0 is the top of the circle, where the tangent is (1, 0), so the head points
    // right.
    const float px = cx + std::sin(at) * r, py = cy - std::cos(at) * r;
    const float tx = std::cos(at), ty = std::sin(at);   // clockwise tangent
    const float nx = std::sin(at), ny = -std::cos(at);  // outward normal
    return Shape::polygon({{px + tx * size, py + ty * size},
                           {px + nx * size * 0.9f, py + ny * size * 0.9f},
                           {px - nx * size * 0.9f, py - ny * size * 0.9f}});
}

Shape shapeOf(const std::string& name, float cx, float cy, float s) {
    // Coordinates given to seg are fractions of the half size, with y downwards. At size 100 the
    // check starts 31 left of and 1 below the centre, and its strokes are 18 wide.
    const float h = s / 2, t = s * 0.09f;  // half size, half stroke width
    auto seg = [&](float ax, float ay, float bx, float by) {
        return Shape::segment(cx + ax * h, cy + ay * h, cx + bx * h, cy + by * h, t);
    };
    if (name == "check")
        return seg(-0.62f, 0.02f, -0.2f, 0.46f).unite(seg(-0.2f, 0.46f, 0.66f, -0.5f));
    if (name == "cross")
        return seg(-0.5f, -0.5f, 0.5f, 0.5f).unite(seg(-0.5f, 0.5f, 0.5f, -0.5f));
    if (name == "plus")
        return seg(-0.6f, 0, 0.6f, 0).unite(seg(0, -0.6f, 0, 0.6f));
    if (name == "minus")
        return seg(-0.6f, 0, 0.6f, 0);
    if (name == "bars")
        return seg(-0.6f, -0.5f, 0.6f, -0.5f)
            .unite(seg(-0.6f, 0, 0.6f, 0))
            .unite(seg(-0.6f, 0.5f, 0.6f, 0.5f));
    if (name == "chevron-left")
        return seg(0.25f, -0.6f, -0.35f, 0).unite(seg(-0.35f, 0, 0.25f, 0.6f));
    if (name == "chevron-right")
        return seg(-0.25f, -0.6f, 0.35f, 0).unite(seg(0.35f, 0, -0.25f, 0.6f));
    if (name == "play")
        return Shape::polygon(
            {{cx - 0.4f * h, cy - 0.62f * h}, {cx + 0.62f * h, cy}, {cx - 0.4f * h, cy + 0.62f * h}});
    if (name == "pointer-down")
        return Shape::polygon({{cx - h, cy - h}, {cx + h, cy - h}, {cx, cy + h}});
    if (name == "refresh") {
        // Two arrows chasing each other round a circle.
        const float r = h * 0.55f;
        // The second arc is the first turned by half a circle (3.14). Each gap is about 0.74
        // radians and leaves room for the head at the end of the arc before it.
        return arc(cx, cy, r, t, 0.35f, 2.75f)
            .unite(arc(cx, cy, r, t, 3.49f, 5.89f))
            .unite(arcHead(cx, cy, r, 2.75f, t * 2.6f))
            .unite(arcHead(cx, cy, r, 5.89f, t * 2.6f));
    }
    if (name == "dot")
        return Shape::circle(cx, cy, h * 0.5f);
    // Arrows: a shaft and a head, pointing right, then turned.
    float dx = 1, dy = 0;
    // "arrow-right" needs no branch because the starting direction is already right. Any name not
    // matched above also ends here as a right arrow, so use known() to tell them apart.
    if (name == "arrow-left")
        dx = -1;
    else if (name == "arrow-up")
        dx = 0, dy = -1;
    else if (name == "arrow-down")
        dx = 0, dy = 1;
    auto rot = [&](float x, float y) {
        // Turns by the direction vector: for "arrow-up", with (0, -1), the tip at (0.68, 0)
        // becomes (0, -0.68), above the centre.
        return std::pair<float, float>{cx + (x * dx - y * dy) * h, cy + (x * dy + y * dx) * h};
    };
    auto [ax, ay] = rot(-0.62f, 0);
    auto [bx, by] = rot(0.4f, 0);
    Shape shaft = Shape::segment(ax, ay, bx, by, t);
    return shaft.unite(Shape::polygon({rot(0.68f, 0), rot(0.05f, -0.55f), rot(0.05f, 0.55f)}));
}

}  // namespace

bool Symbol::known(const std::string& name) {
    for (const char* s : kSymbols)
        if (name == s)
            return true;
    return false;
}

void Symbol::draw(Canvas& canvas, const std::string& name, float cx, float cy, float size, Color4B ink) {
    const Shape s = shapeOf(name, cx, cy, size);
    // The edge contrasts with the ink: white ink gets a faint black one, dark ink a faint white
    // one.
    const Color4B edge = luminance(ink) > 0.6f ? Color4B(0, 0, 0, 70) : Color4B(255, 255, 255, 90);
    // Painted first so the symbol covers its middle; the minimum of one pixel keeps it present at
    // small sizes.
    canvas.shadow(s.grow(std::max(1.f, size * 0.025f)), std::max(1.f, size * 0.03f), edge);
    canvas.fill(s, ink);
}

void Symbol::drawWithRim(Canvas& canvas, const std::string& name, float cx, float cy, float size, Color4B ink,
                         Color4B rimColor, float rim) {
    const Shape s = shapeOf(name, cx, cy, size);
    // The grown shape goes under the ink, so only a band as wide as rim stays visible around it.
    canvas.fill(s.grow(rim), rimColor);
    canvas.fill(s, ink);
}

}  // namespace art
