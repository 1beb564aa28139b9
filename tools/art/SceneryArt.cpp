#include "tools/art/SceneryArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/art/Dice.h"
#include "tools/art/GroundArt.h"

using engine::Color4B;

namespace art {

namespace {

// Hills: the area under a sum of two slow waves, from `top` (fraction of the height) down.
Shape hills(const Box& b, float top, float amp, float phase) {
    Shape s;
    s.x0 = b.x;
    s.x1 = b.x + b.w;
    s.y0 = b.y + b.h * (top - amp);
    s.y1 = b.y + b.h;
    s.depth = [=](float x, float y) {
        const float u = (x - b.x) / b.w * 6.2832f;
        const float ridge =
            b.y +
            b.h * (top + amp * 0.5f * (std::sin(u * 1.3f + phase) + 0.6f * std::sin(u * 2.7f + phase * 2)));
        return std::min(y - ridge, b.y + b.h + 1 - y);
    };
    return s;
}

}  // namespace

namespace {

// Strips that stand in front of the sky fade out at their two ends instead of stopping square.
void softenEnds(Canvas& cv, float share) {
    const int w = cv.width(), ramp = std::max(1, int(w * share));
    engine::Image img = cv.take();
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < ramp; ++x) {
            const float k = (x + 0.5f) / ramp;
            for (int xx : {x, w - 1 - x}) {
                engine::Color4B c = img.getPixel(xx, y);
                c.a = static_cast<uint8_t>(c.a * k);
                img.setPixel(xx, y, c);
            }
        }
    cv = Canvas(std::move(img));
}

}  // namespace

void SceneryArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds();
    const Color4B c = e.color ? *e.color : p.palette().scenery;
    const float k = p.style().sceneryContrast;
    Canvas& cv = p.canvas();
    Dice dice(e.name);
    const std::string& shape = e.shape;
    if (GroundArt::isMaterial(shape)) {
        // A cut through the ground, darker with depth so the blocks in front stand out.
        GroundArt::drawTexture(cv, b, shape, darken(c, 0.15f), e.name);
        cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), withAlpha(Color4B(0, 0, 0, 255), 0.f),
                withAlpha(Color4B(0, 0, 0, 255), 0.35f), 0, b.h);
        return;
    }
    if (shape == "cloud") {
        // Three soft puffs on a flat base.
        const Shape s =
            Shape::circle(b.w * 0.32f, b.h * 0.6f, b.h * 0.3f)
                .unite(Shape::circle(b.w * 0.55f, b.h * 0.45f, b.h * 0.38f))
                .unite(Shape::circle(b.w * 0.74f, b.h * 0.62f, b.h * 0.26f))
                .unite(Shape::roundRect(b.w * 0.18f, b.h * 0.55f, b.w * 0.68f, b.h * 0.35f, b.h * 0.17f));
        cv.fill(s, c, darken(c, k * 0.4f), 0, b.h);
        return;
    }
    if (shape == "skyline") {
        // Rooftops of different heights with a few lit windows, all in one quiet tone.
        float x = 0;
        while (x < b.w) {
            const float w = b.w * (0.06f + 0.08f * dice.next());
            const float top = b.h * (0.15f + 0.55f * dice.next());
            const Color4B tone = mix(c, darken(c, k), dice.next());
            cv.fill(Shape::roundRect(x, top, w - 1, b.h - top + 1, 0), tone);
            for (float wy = top + b.h * 0.08f; wy < b.h - b.h * 0.1f; wy += b.h * 0.14f)
                for (float wx = x + w * 0.2f; wx < x + w * 0.75f; wx += w * 0.32f)
                    if (dice.next() < 0.45f)
                        cv.fill(Shape::roundRect(wx, wy, w * 0.16f, b.h * 0.06f, 0), lighten(tone, k * 0.8f));
            x += w;
        }
        softenEnds(cv, 0.06f);
        return;
    }
    if (shape == "sky") {
        cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), lighten(c, k), darken(c, k * 0.3f), 0, b.h);
        for (int i = 0; i < 3; ++i) {
            const float cx = b.w * (0.15f + 0.7f * dice.next()), cy = b.h * (0.08f + 0.3f * dice.next());
            const float r = b.w * (0.05f + 0.04f * dice.next());
            const Color4B puff = withAlpha(lighten(c, 0.6f), 0.5f);
            cv.fill(Shape::ellipse(cx, cy, r * 2, r * 0.7f)
                        .unite(Shape::circle(cx - r * 0.5f, cy - r * 0.3f, r * 0.8f)),
                    puff);
        }
        return;
    }
    if (shape == "hills" || shape == "ground") {
        // A back row of hills and a nearer one, slightly darker; "ground" fills the whole strip.
        const bool ground = shape == "ground";
        if (ground)
            cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), withAlpha(lighten(c, k), 0.0f));
        cv.fill(hills(b, ground ? 0.22f : 0.35f, 0.16f, dice.next() * 6.f), lighten(c, k * 0.5f), c, 0, b.h);
        cv.fill(hills(b, ground ? 0.5f : 0.6f, 0.12f, dice.next() * 6.f), c, darken(c, k * 0.6f), 0, b.h);
        if (!ground)
            softenEnds(cv, 0.08f);
        return;
    }
    if (shape == "wood") {
        // Planks: a flat tone with faint grain lines.
        cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), lighten(c, k * 0.4f), darken(c, k * 0.4f), 0, b.h);
        const float step = std::max(6.f, std::min(b.h / 3, 24.f));
        for (float y = step; y < b.h; y += step)
            cv.fill(Shape::roundRect(0, y, b.w, std::max(1.f, step * 0.06f), 0), darken(c, k));
        return;
    }
    // A plain backdrop: a quiet vertical gradient of its colour.
    cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), lighten(c, k * 0.5f), darken(c, k * 0.5f), 0, b.h);
}

}  // namespace art
