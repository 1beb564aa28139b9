/*
 * Paints a backdrop across the entry's bounds, picking the picture by the entry's shape name.
 * Shapes that ShapeArt draws are taken first, then ground materials, then the scenes built here,
 * and any other name ends as a plain gradient. Each scene is laid down from back to front, so the
 * order of its fills decides what covers what. Varied sizes and places come from dice built from
 * the entry's name, and the style's scenery contrast sets the strength of many of the tints.
 */
#include "tools/art/SceneryArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/art/Dice.h"
#include "tools/art/GroundArt.h"
#include "tools/art/ShapeArt.h"

using engine::Color4B;

namespace art {

namespace {

// Hills: the area under a sum of two slow waves, from `top` (fraction of the height) down.
Shape hills(const Box& b, float top, float amp, float phase) {
    // Depth is positive inside the hill and negative above the ridge. The two waves together reach
    // at most 0.8 of amp from top, so the box that starts at top - amp holds the whole ridge: top
    // 0.35 with amp 0.16 keeps it between 0.222 and 0.478 of the height.
    Shape s;
    s.x0 = b.x;
    s.x1 = b.x + b.w;
    s.y0 = b.y + b.h * (top - amp);
    s.y1 = b.y + b.h;
    // The values are captured by copy because the function is used after this call has returned.
    s.depth = [=](float x, float y) {
        const float u = (x - b.x) / b.w * 6.2832f;
        const float ridge =
            b.y +
            b.h * (top + amp * 0.5f * (std::sin(u * 1.3f + phase) + 0.6f * std::sin(u * 2.7f + phase * 2)));
        // The added pixel keeps the depth at 1 on the bottom edge, so the hill does not thin out
        // there.
        return std::min(y - ridge, b.y + b.h + 1 - y);
    };
    return s;
}

}  // namespace

namespace {

// Strips that stand in front of the sky fade out at their two ends instead of stopping square.
void softenEnds(Canvas& cv, float share) {
    // At least one column is faded, which also keeps the division by ramp below valid. The share
    // has to stay under a half, or the two ramps would overlap and scale some columns twice.
    const int w = cv.width(), ramp = std::max(1, int(w * share));
    engine::Image img = cv.take();
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < ramp; ++x) {
            // Sampled at the column's middle: with a ramp of 10 the outermost column keeps 0.05 of
            // its alpha and the tenth 0.95. Only alpha changes, so the colour holds while it
            // fades.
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
    // Each next() below stands in an initialiser or a call of its own, which fixes the order of
    // the draws. Two of them among the arguments of one call would have no fixed order.
    Dice dice(e.name);
    const std::string& shape = e.shape;
    // This comes before the branches below, so a name known to ShapeArt never reaches them.
    if (ShapeArt::draw(p))
        return;
    if (GroundArt::isMaterial(shape)) {
        // A cut through the ground, darker with depth so the blocks in front stand out.
        GroundArt::drawTexture(cv, b, shape, darken(c, 0.15f), e.name);
        cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), withAlpha(Color4B(0, 0, 0, 255), 0.f),
                withAlpha(Color4B(0, 0, 0, 255), 0.35f), 0, b.h);
        return;
    }
    if (shape == "office") {
        // A detective's office: striped wallpaper over wood panelling, a window on the town, a framed
        // certificate and a plank floor.
        const Color4B wood(0x6b, 0x45, 0x26, 255);
        cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), lighten(c, 0.1f), darken(c, 0.1f), 0, b.h);
        // Stripes are half as wide as their spacing. They run down to 0.62 of the height, a little
        // past the panelling's top at 0.6, so no bare wall shows between them.
        for (float x = 0; x < b.w; x += b.w / 12)
            cv.fill(Shape::roundRect(x, 0, b.w / 24, b.h * 0.62f, 0), withAlpha(darken(c, 0.12f), 0.35f));
        const Box win{b.w * 0.58f, b.h * 0.1f, b.w * 0.32f, b.h * 0.22f};
        cv.fill(Shape::roundRect(win.x - 8, win.y - 8, win.w + 16, win.h + 16, 4), wood);
        cv.fill(Shape::roundRect(win.x, win.y, win.w, win.h, 0), Color4B(0x2c, 0x3e, 0x6e, 255),
                Color4B(0x7a, 0x5c, 0x9e, 255), win.y, win.y + win.h);
        cv.fill(Shape::circle(win.x + win.w * 0.75f, win.y + win.h * 0.25f, win.h * 0.1f),
                Color4B(0xfb, 0xf1, 0xc0, 255));
        // House fronts fill the window from left to right. A draw of 0.5 gives a house 0.17 of the
        // window's width, and the last one is cut at the right edge so it does not spill over the
        // frame.
        float x = win.x;
        while (x < win.x + win.w) {
            const float w = win.w * (0.12f + 0.1f * dice.next()),
                        top = win.y + win.h * (0.45f + 0.35f * dice.next());
            cv.fill(Shape::roundRect(x, top, std::min(w, win.x + win.w - x), win.y + win.h - top, 0),
                    Color4B(0x1b, 0x22, 0x3a, 255));
            x += w;
        }
        // The glazing bars come after the town so that they cross in front of it.
        cv.fill(Shape::roundRect(win.cx() - 3, win.y, 6, win.h, 0)
                    .unite(Shape::roundRect(win.x, win.cy() - 3, win.w, 6, 0)),
                wood);
        const Box frame{b.w * 0.1f, b.h * 0.14f, b.w * 0.26f, b.h * 0.16f};
        cv.fill(Shape::roundRect(frame.x, frame.y, frame.w, frame.h, 3), Color4B(0xc9, 0x9a, 0x3a, 255));
        cv.fill(Shape::roundRect(frame.x + 7, frame.y + 7, frame.w - 14, frame.h - 14, 0),
                Color4B(0xfd, 0xf6, 0xe3, 255));
        for (int i = 0; i < 3; ++i)
            cv.fill(Shape::roundRect(frame.x + 16, frame.y + 18 + i * 14, frame.w - 32 - i * 12, 4, 2),
                    Color4B(0x8a, 0x7a, 0x6a, 255));
        cv.fill(Shape::circle(frame.x + frame.w - 22, frame.y + frame.h - 20, 9),
                Color4B(0xd0, 0x21, 0x2a, 255));
        cv.fill(Shape::roundRect(0, b.h * 0.6f, b.w, b.h * 0.26f, 0), lighten(wood, 0.1f), wood, b.h * 0.6f,
                b.h * 0.86f);
        cv.fill(Shape::roundRect(0, b.h * 0.6f, b.w, 8, 0), darken(wood, 0.3f));
        // Four panels start at 0.04, 0.29, 0.54 and 0.79 of the width and are 0.17 wide, so the
        // last ends at 0.96 and both side margins match.
        for (float px = b.w * 0.04f; px < b.w; px += b.w / 4)
            cv.fill(Shape::roundRect(px, b.h * 0.64f, b.w / 4 - b.w * 0.08f, b.h * 0.18f, 4).rim(3),
                    darken(wood, 0.25f));
        cv.fill(Shape::roundRect(0, b.h * 0.86f, b.w, b.h * 0.14f, 0), Color4B(0x9a, 0x6a, 0x3c, 255),
                Color4B(0x7a, 0x50, 0x2c, 255), b.h * 0.86f, b.h);
        // The floor is 0.14 of the height and the lines lie 0.035 apart, which makes four planks.
        for (float fy = b.h * 0.86f; fy < b.h; fy += b.h * 0.035f)
            cv.fill(Shape::roundRect(0, fy, b.w, 2, 0), Color4B(0x5a, 0x3a, 0x1e, 255));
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
            // One pixel less in width leaves a thin gap between neighbours; one more in height
            // carries the wall past the bottom edge.
            cv.fill(Shape::roundRect(x, top, w - 1, b.h - top + 1, 0), tone);
            // Windows start at 0.2 and 0.52 of the house's width; the next would be at 0.84,
            // beyond the 0.75 limit, so there are two columns. Each place takes a draw whether lit
            // or not, so changing this grid also changes the houses that follow.
            for (float wy = top + b.h * 0.08f; wy < b.h - b.h * 0.1f; wy += b.h * 0.14f)
                for (float wx = x + w * 0.2f; wx < x + w * 0.75f; wx += w * 0.32f)
                    if (dice.next() < 0.45f)
                        cv.fill(Shape::roundRect(wx, wy, w * 0.16f, b.h * 0.06f, 0), lighten(tone, k * 0.8f));
            x += w;
        }
        // Fading works on the finished pixels, so it has to follow the last house.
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
        // The phase moves the waves sideways, and each row takes its own draw so the two ridges
        // differ. The nearer row is painted second and covers the foot of the back one.
        cv.fill(hills(b, ground ? 0.22f : 0.35f, 0.16f, dice.next() * 6.f), lighten(c, k * 0.5f), c, 0, b.h);
        cv.fill(hills(b, ground ? 0.5f : 0.6f, 0.12f, dice.next() * 6.f), c, darken(c, k * 0.6f), 0, b.h);
        // Only "hills" fades at its ends; "ground" keeps them square.
        if (!ground)
            softenEnds(cv, 0.08f);
        return;
    }
    if (shape == "wood") {
        // Planks: a flat tone with faint grain lines.
        cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), lighten(c, k * 0.4f), darken(c, k * 0.4f), 0, b.h);
        // Planks are a third of the height, held between 6 and 24 pixels: a height of 60 gives
        // lines at 20 and 40, while 300 uses steps of 24. Lines start one step down, so none lies
        // on the top edge.
        const float step = std::max(6.f, std::min(b.h / 3, 24.f));
        for (float y = step; y < b.h; y += step)
            cv.fill(Shape::roundRect(0, y, b.w, std::max(1.f, step * 0.06f), 0), darken(c, k));
        return;
    }
    // A plain backdrop: a quiet vertical gradient of its colour.
    cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), lighten(c, k * 0.5f), darken(c, k * 0.5f), 0, b.h);
}

}  // namespace art
