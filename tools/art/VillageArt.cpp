/*
 * Paints the backdrops and ground of a village: hills under a sky, grass, roads and building
 * plots, each filling the bounds of one art entry. draw() picks the painter from the entry's shape
 * name and gives it the canvas, the base colour and one Dice built from the entry's name. Painters
 * work from back to front, so the order of the fills decides what hides what. They share that Dice
 * by reference, so adding or removing a roll shifts the rolls that follow it in the same picture.
 */
#include "tools/art/VillageArt.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Dice.h"

using engine::Color4B;

namespace art {

namespace {

const Color4B kWhite(255, 255, 255, 255);

// Rolling ground from `top` (fraction of the height) down, the ridge a sum of slow waves that
// repeat `waves` times across the width, so a panorama pans round without a seam.
Shape ridge(const Box& b, float top, float amp, float waves, float phase) {
    Shape s;
    s.x0 = b.x;
    s.x1 = b.x + b.w;
    // The two sines add up to at most 1.5, so the 1.6 leaves a little room above the highest
    // crest. With top 0.58 and amp 0.05 the box starts at 0.50 of the height and no crest rises
    // above 0.505.
    s.y0 = b.y + b.h * (top - amp * 1.6f);
    s.y1 = b.y + b.h;
    // Captured by value, because the shape keeps this function after the call's own arguments are
    // gone.
    s.depth = [=](float x, float y) {
        // A whole number of waves brings both sines back to their starting values at the right
        // edge; a fraction would leave a step where the two ends meet.
        const float u = (x - b.x) / b.w * 6.2831853f * waves;
        const float line =
            b.y + b.h * (top - amp * (std::sin(u + phase) + 0.5f * std::sin(2 * u + phase * 1.7f)));
        // Depth is positive below the line. The extra 1 keeps it above zero along the bottom edge,
        // so the ground counts as inside right down to the border.
        return std::min(y - line, b.y + b.h + 1 - y);
    };
    return s;
}

void panorama(Canvas& cv, const Box& b, Color4B sky, bool night, Dice& dice) {
    cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), darken(sky, night ? 0.25f : 0.1f),
            lighten(sky, night ? 0.1f : 0.45f), 0, b.h * 0.7f);
    if (night) {
        // Stars reach down to 0.55 of the height, while the far hills may crest at 0.505; the
        // hills are painted later and cover the lowest stars.
        for (int i = 0; i < 160; ++i)
            cv.fill(Shape::circle(dice.next() * b.w, dice.next() * b.h * 0.55f, dice.between(0.8f, 2.2f)),
                    withAlpha(kWhite, dice.between(0.5f, 1.f)));
        const float mx = b.w * 0.7f, my = b.h * 0.16f, r = b.h * 0.07f;
        cv.fill(Shape::circle(mx, my, r * 1.6f), withAlpha(Color4B(0xfb, 0xf1, 0xc0, 255), 0.15f));
        // Cutting a smaller disc, shifted right and slightly up, out of the moon leaves a crescent
        // that is thickest at the lower left.
        cv.fill(Shape::circle(mx, my, r).subtract(Shape::circle(mx + r * 0.45f, my - r * 0.2f, r * 0.85f)),
                Color4B(0xfb, 0xf1, 0xc0, 255));
    } else {
        const float sx = b.w * 0.3f, sy = b.h * 0.15f, r = b.h * 0.07f;
        cv.fill(Shape::circle(sx, sy, r * 1.7f), withAlpha(Color4B(0xff, 0xf3, 0x9a, 255), 0.3f));
        cv.fill(Shape::circle(sx, sy, r), Color4B(0xff, 0xe0, 0x5a, 255));
        for (int i = 0; i < 7; ++i) {
            const float cx = dice.next() * b.w, cy = b.h * dice.between(0.08f, 0.35f),
                        cr = b.h * dice.between(0.03f, 0.05f);
            // The puffs are joined before filling so the translucent white is laid once; separate
            // fills would show denser patches where they overlap.
            cv.fill(Shape::circle(cx, cy, cr)
                        .unite(Shape::circle(cx + cr * 1.2f, cy - cr * 0.4f, cr * 1.3f))
                        .unite(Shape::circle(cx + cr * 2.6f, cy, cr))
                        .unite(Shape::roundRect(cx, cy - cr * 0.2f, cr * 2.6f, cr * 1.2f, cr * 0.6f)),
                    withAlpha(kWhite, 0.9f));
        }
    }
    const Color4B far = night ? Color4B(0x2a, 0x3d, 0x55, 255) : Color4B(0x9c, 0xc9, 0x9b, 255);
    const Color4B near = night ? Color4B(0x1f, 0x3a, 0x33, 255) : Color4B(0x6d, 0xb3, 0x4e, 255);
    cv.fill(ridge(b, 0.58f, 0.05f, 3, dice.next() * 6), far);
    // A little town on the far hills: houses with pitched roofs, windows lit at night.
    for (float x = b.w * 0.02f; x < b.w; x += b.w * dice.between(0.05f, 0.09f)) {
        // A skipped slot still advances x in the loop's step, which leaves a gap of varying width
        // between houses.
        if (dice.next() < 0.35f)
            continue;
        const float w = b.w * 0.028f, h = b.h * dice.between(0.035f, 0.06f), y = b.h * 0.62f - h;
        const Color4B wall =
            night ? Color4B(0x3b, 0x44, 0x5e, 255) : mix(Color4B(0xf3, 0xe2, 0xb8, 255), kWhite, dice.next());
        cv.fill(Shape::roundRect(x, y, w, h, 0), wall);
        cv.fill(Shape::polygon({{x - w * 0.15f, y}, {x + w * 1.15f, y}, {x + w / 2, y - h * 0.6f}}),
                night ? Color4B(0x2a, 0x2e, 0x44, 255) : Color4B(0xc0, 0x4a, 0x3a, 255));
        cv.fill(Shape::roundRect(x + w * 0.35f, y + h * 0.3f, w * 0.3f, h * 0.3f, 0),
                night ? Color4B(0xff, 0xd8, 0x6a, 255) : Color4B(0x6a, 0x8a, 0xb0, 255));
    }
    cv.fill(ridge(b, 0.7f, 0.04f, 4, dice.next() * 6), lighten(near, 0.08f), near, b.h * 0.6f, b.h);
    // Round trees along the near hills.
    for (float x = b.w * 0.03f; x < b.w; x += b.w * dice.between(0.04f, 0.08f)) {
        const float y = b.h * dice.between(0.74f, 0.86f), r = b.h * dice.between(0.025f, 0.04f);
        cv.fill(Shape::roundRect(x - r * 0.15f, y, r * 0.3f, r * 1.2f, 0),
                night ? Color4B(0x2a, 0x1e, 0x18, 255) : Color4B(0x7a, 0x50, 0x2c, 255));
        cv.fill(Shape::circle(x, y, r), lighten(darken(near, 0.15f), 0.1f), darken(near, 0.3f), y - r, y + r);
    }
    // The front ridge comes last to cover the feet of the lowest trees: a trunk can reach 0.86 +
    // 1.2 * 0.04 = 0.908 of the height, and this ridge can rise to 0.8775.
    cv.fill(ridge(b, 0.9f, 0.015f, 5, dice.next() * 6), lighten(near, 0.12f), near, b.h * 0.85f, b.h);
}

// Grass from above: a field of two greens with tufts and now and then a flower.
void grass(Canvas& cv, const Box& b, Color4B c, Dice& dice) {
    // Paints from the canvas origin and uses only the width and height of `b`, which lets plot()
    // reuse it on a separate canvas.
    cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), lighten(c, 0.05f), darken(c, 0.05f), 0, b.h);
    // Counts follow the area while sizes stay in pixels, so a larger picture gets more detail, not
    // bigger detail. A 300 by 300 field gets 50 patches, 64 tufts and 10 flowers; below 9000
    // square pixels there are no flowers.
    for (int i = 0; i < int(b.w * b.h / 1800); ++i) {
        const float x = dice.next() * b.w, y = dice.next() * b.h, r = dice.between(10.f, 30.f);
        cv.fill(Shape::ellipse(x, y, r, r * 0.6f),
                withAlpha(dice.next() < 0.5f ? darken(c, 0.1f) : lighten(c, 0.1f), 0.5f));
    }
    for (int i = 0; i < int(b.w * b.h / 1400); ++i) {
        const float x = dice.next() * b.w, y = dice.next() * b.h, h = dice.between(3.f, 6.f);
        const Color4B blade = darken(c, 0.22f);
        cv.fill(Shape::segment(x, y, x - h * 0.4f, y - h, 0.7f)
                    .unite(Shape::segment(x, y, x + h * 0.4f, y - h, 0.7f)),
                blade);
    }
    const Color4B petals[] = {{0xff, 0xff, 0xff, 255}, {0xff, 0xd2, 0x3f, 255}, {0xff, 0x8f, 0xc0, 255}};
    for (int i = 0; i < int(b.w * b.h / 9000); ++i) {
        const float x = dice.next() * b.w, y = dice.next() * b.h, r = dice.between(1.8f, 3.f);
        const Color4B pc = petals[i % 3];
        for (int k = 0; k < 5; ++k) {
            // A fifth of a full turn in radians, which spaces the five petals evenly.
            const float a = k * 1.2566f;
            cv.fill(Shape::circle(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.7f), pc);
        }
        cv.fill(Shape::circle(x, y, r * 0.6f), Color4B(0xf3, 0x9c, 0x12, 255));
    }
}

// A road from above running top to bottom (a wide one runs left to right): asphalt between light
// kerbs, a dashed centre line.
void road(Canvas& cv, const Box& b, Color4B c, bool across, Dice& dice) {
    const float len = across ? b.w : b.h, wide = across ? b.h : b.w;
    // Lets the rest of the function think in distance along and across the road; only this helper
    // swaps the axes. The direction comes from `across`, not from the proportions of the box.
    auto R = [&](float along, float side, float l, float s) {
        return across ? Shape::roundRect(along, side, l, s, 0) : Shape::roundRect(side, along, s, l, 0);
    };
    cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), c);
    for (int i = 0; i < int(b.w * b.h / 300); ++i)
        cv.fill(Shape::circle(dice.next() * b.w, dice.next() * b.h, dice.between(0.5f, 1.2f)),
                dice.next() < 0.5f ? darken(c, 0.15f) : lighten(c, 0.12f));
    const float kerb = std::max(2.f, wide * 0.12f);
    cv.fill(R(0, 0, len, kerb), Color4B(0xd9, 0xd4, 0xc7, 255));
    cv.fill(R(0, wide - kerb, len, kerb), Color4B(0xd9, 0xd4, 0xc7, 255));
    cv.fill(R(0, kerb, len, std::max(1.f, kerb * 0.2f)), darken(c, 0.3f));
    cv.fill(R(0, wide - kerb * 1.2f, len, std::max(1.f, kerb * 0.2f)), darken(c, 0.3f));
    // Half a gap comes before the first dash. For a road 40 wide and 640 long the step is max(60,
    // 80) = 80 and the dash 40, so dashes start at 20 and the eighth ends at 620, leaving 20 free
    // at either end.
    const float lw = std::max(1.5f, wide * 0.05f), step = std::max(wide * 1.5f, len / 8), dash = step * 0.5f;
    for (float a = (step - dash) / 2; a < len; a += step)
        cv.fill(R(a, wide / 2 - lw / 2, dash, lw), Color4B(0xf6, 0xd0, 0x3c, 255));
}

// A plot: a patch of lawn with a picket border, or once built on, the packed earth of its lot.
void plot(Canvas& cv, const Box& b, Color4B c, bool built, Dice& dice) {
    const Shape lot = Shape::roundRect(b.w * 0.04f, b.h * 0.04f, b.w * 0.92f, b.h * 0.92f, b.side() * 0.08f);
    if (built) {
        cv.fill(lot, lighten(c, 0.08f), darken(c, 0.08f), 0, b.h);
        for (int i = 0; i < 90; ++i)
            cv.fill(Shape::circle(b.w * dice.between(0.08f, 0.92f), b.h * dice.between(0.08f, 0.92f),
                                  dice.between(1.f, 3.f)),
                    dice.next() < 0.6f ? darken(c, 0.2f) : lighten(c, 0.15f));
    } else {
        // Grass fills a whole rectangle, so it is painted on its own canvas and clipped to the
        // rounded lot there; clipping `cv` instead would also cut what it already holds.
        Canvas patch(int(b.w), int(b.h));
        grass(patch, b, c, dice);
        patch.clip(lot);
        cv.paint(patch.image(), 0, 0, b.w, b.h);
    }
    // Drawn last so the border lies over the edge of the earth or lawn.
    cv.fill(lot.rim(std::max(2.f, b.side() * 0.025f)),
            built ? darken(c, 0.3f) : Color4B(0xf7, 0xf3, 0xe8, 255));
}

}  // namespace

bool VillageArt::knows(const std::string& shape) {
    return shape == "panorama" || shape == "panorama-night" || shape == "grass" || shape == "road" ||
           shape == "road-across" || shape == "plot" || shape == "plot-built";
}

// Call it for shapes that knows() accepts: any other name falls through to an unbuilt plot. A new
// shape needs a branch here as well as its name in knows().
void VillageArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds();
    Dice dice(e.name);
    Canvas& cv = p.canvas();
    const Color4B c = p.base();
    const std::string& s = e.shape;
    if (s == "panorama" || s == "panorama-night")
        panorama(cv, b, c, s == "panorama-night", dice);
    else if (s == "grass")
        grass(cv, b, c, dice);
    else if (s == "road" || s == "road-across")
        road(cv, b, c, s == "road-across", dice);
    else
        plot(cv, b, c, s == "plot-built", dice);
}

}  // namespace art
