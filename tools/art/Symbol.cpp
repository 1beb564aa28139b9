#include "tools/art/Symbol.h"

#include <array>
#include <cmath>

using engine::Color4B;

namespace art {

namespace {

constexpr std::array<const char*, 14> kSymbols = {
    "arrow-left", "arrow-right", "arrow-up", "arrow-down", "chevron-left", "chevron-right", "check",
    "cross",      "plus",        "minus",    "bars",       "play",         "pointer-down",  "dot"};

Shape shapeOf(const std::string& name, float cx, float cy, float s) {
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
    if (name == "dot")
        return Shape::circle(cx, cy, h * 0.5f);
    // Arrows: a shaft and a head, pointing right, then turned.
    float dx = 1, dy = 0;
    if (name == "arrow-left")
        dx = -1;
    else if (name == "arrow-up")
        dx = 0, dy = -1;
    else if (name == "arrow-down")
        dx = 0, dy = 1;
    auto rot = [&](float x, float y) {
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
    const Color4B edge = luminance(ink) > 0.6f ? Color4B(0, 0, 0, 70) : Color4B(255, 255, 255, 90);
    canvas.shadow(s.grow(std::max(1.f, size * 0.025f)), std::max(1.f, size * 0.03f), edge);
    canvas.fill(s, ink);
}

}  // namespace art
