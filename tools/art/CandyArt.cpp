#include "tools/art/CandyArt.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Dice.h"

using engine::Color4B;

namespace art {

namespace {

const Color4B kSteel(0xb8, 0xc2, 0xcc, 255);
const Color4B kBrass(0xe0, 0xb1, 0x3a, 255);
const Color4B kWhite(255, 255, 255, 255);

void outlined(Canvas& cv, const Shape& s, Color4B c, float line) {
    cv.fill(s.grow(line * 0.5f), darken(c, 0.45f));
    cv.fill(s.grow(-line * 0.5f), lighten(c, 0.14f), darken(c, 0.12f), s.y0, s.y1);
}

// The machine: a rounded body with a coin slot on top, pipes, gauges and lights, a chute below and
// a round glass window whose middle stays clear (what stands behind it shows through).
void machine(Canvas& cv, const Box& b, Color4B c) {
    const float line = std::max(2.f, b.side() * 0.012f);
    const float wx = b.w * 0.5f, wy = b.h * 0.6f, wr = std::min(b.w * 0.17f, b.h * 0.3f);
    // Pipes out to both sides and a chimney.
    for (int side : {-1, 1}) {
        const float x = side < 0 ? b.w * 0.02f : b.w * 0.86f;
        outlined(cv, Shape::roundRect(x, b.h * 0.42f, b.w * 0.12f, b.h * 0.08f, b.h * 0.03f), kSteel, line);
        outlined(cv,
                 Shape::roundRect(x + (side < 0 ? 0 : b.w * 0.06f), b.h * 0.42f, b.w * 0.06f, b.h * 0.5f,
                                  b.h * 0.03f),
                 kSteel, line);
    }
    outlined(cv, Shape::roundRect(b.w * 0.7f, b.h * 0.02f, b.w * 0.07f, b.h * 0.2f, 4), kSteel, line);
    const Shape body = Shape::roundRect(b.w * 0.12f, b.h * 0.14f, b.w * 0.76f, b.h * 0.8f, b.h * 0.12f);
    outlined(cv, body, c, line);
    // A cream band across the top with the coin slot and "¢".
    const Shape band = Shape::roundRect(b.w * 0.16f, b.h * 0.18f, b.w * 0.68f, b.h * 0.16f, b.h * 0.06f);
    outlined(cv, band, Color4B(0xff, 0xf1, 0xd6, 255), line);
    cv.fill(Shape::roundRect(b.w * 0.42f, b.h * 0.235f, b.w * 0.16f, b.h * 0.04f, b.h * 0.02f),
            Color4B(0x2b, 0x20, 0x24, 255));
    // Lights along the band.
    const Color4B lights[] = {{0xff, 0xd2, 0x3f, 255}, {0x4f, 0xc3, 0xf7, 255}, {0x7c, 0xd9, 0x6a, 255}};
    for (int i = 0; i < 6; ++i) {
        const float x = b.w * (0.21f + 0.05f * i + (i >= 3 ? 0.27f : 0));
        cv.fill(Shape::circle(x, b.h * 0.26f, b.h * 0.025f).grow(line * 0.4f), darken(lights[i % 3], 0.4f));
        cv.fill(Shape::circle(x, b.h * 0.26f, b.h * 0.025f), lights[i % 3]);
        cv.fill(Shape::circle(x - b.h * 0.008f, b.h * 0.25f, b.h * 0.008f), kWhite);
    }
    // Two gauges beside the window.
    for (float gx : {0.22f, 0.78f}) {
        const float x = b.w * gx, y = b.h * 0.5f, r = b.h * 0.07f;
        outlined(cv, Shape::circle(x, y, r), kBrass, line);
        cv.fill(Shape::circle(x, y, r * 0.75f), kWhite);
        cv.fill(Shape::segment(x, y, x + r * 0.5f * (gx < 0.5f ? 1 : -1), y - r * 0.45f, line * 0.6f),
                Color4B(0xd0, 0x21, 0x2a, 255));
    }
    // Rivets.
    for (float gx : {0.18f, 0.82f})
        for (float gy : {0.7f, 0.8f, 0.9f})
            cv.fill(Shape::circle(b.w * gx, b.h * gy, b.h * 0.012f), darken(c, 0.3f));
    // The chute at the bottom.
    outlined(cv, Shape::roundRect(b.w * 0.4f, b.h * 0.86f, b.w * 0.2f, b.h * 0.12f, 4), kSteel, line);
    cv.fill(Shape::roundRect(b.w * 0.43f, b.h * 0.9f, b.w * 0.14f, b.h * 0.06f, 3),
            Color4B(0x3a, 0x30, 0x34, 255));
    // The window: a brass ring around clear glass with a shine.
    const Shape ring = Shape::ellipse(wx, wy, wr * 1.2f, wr * 1.2f).subtract(Shape::ellipse(wx, wy, wr, wr));
    outlined(cv, ring, kBrass, line);
    engine::Image img = cv.take();
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x) {
            const float dx = x + 0.5f - wx, dy = y + 0.5f - wy;
            if (dx * dx + dy * dy < (wr - 0.5f) * (wr - 0.5f))
                img.setPixel(x, y, Color4B(0xe8, 0xf6, 0xff, 30));
        }
    cv = Canvas(std::move(img));
    cv.fill(Shape::ellipse(wx - wr * 0.4f, wy - wr * 0.45f, wr * 0.35f, wr * 0.16f),
            withAlpha(kWhite, 0.55f));
    for (int i = 0; i < 8; ++i) {
        const float a = i * 0.785f;
        cv.fill(Shape::circle(wx + std::cos(a) * wr * 1.1f, wy + std::sin(a) * wr * 1.1f, line * 0.8f),
                darken(kBrass, 0.35f));
    }
}

// A wobbly dome of green jelly on a plate, glossy, with bubbles caught inside.
void jelly(Canvas& cv, const Box& b, Color4B c, Dice& dice) {
    cv.fill(Shape::ellipse(b.cx(), b.h * 0.9f, b.w * 0.48f, b.h * 0.08f), Color4B(0xe6, 0xea, 0xee, 255));
    cv.fill(Shape::ellipse(b.cx(), b.h * 0.9f, b.w * 0.48f, b.h * 0.08f).rim(2),
            Color4B(0xa8, 0xb0, 0xb8, 255));
    const Shape dome = Shape::ellipse(b.cx(), b.h * 0.6f, b.w * 0.4f, b.h * 0.5f)
                           .intersect(Shape::roundRect(0, 0, b.w, b.h * 0.88f, 0))
                           .unite(Shape::ellipse(b.cx(), b.h * 0.86f, b.w * 0.4f, b.h * 0.05f));
    // See-through, so the coins caught in it show; only its outline is solid.
    cv.fill(dome, withAlpha(lighten(c, 0.25f), 0.55f), withAlpha(darken(c, 0.1f), 0.65f), b.h * 0.1f,
            b.h * 0.9f);
    cv.fill(dome.grow(1).rim(2), darken(c, 0.35f));
    // Ridges of the mould.
    for (float f : {-0.22f, 0.f, 0.22f})
        cv.fill(Shape::ellipse(b.cx() + f * b.w, b.h * 0.6f, b.w * 0.05f, b.h * 0.3f),
                withAlpha(darken(c, 0.15f), 0.35f));
    for (int i = 0; i < 7; ++i)
        cv.fill(Shape::circle(b.cx() + b.w * dice.between(-0.3f, 0.3f), b.h * dice.between(0.35f, 0.8f),
                              b.side() * dice.between(0.012f, 0.03f)),
                withAlpha(kWhite, 0.5f));
    cv.fill(Shape::ellipse(b.cx() - b.w * 0.18f, b.h * 0.32f, b.w * 0.08f, b.h * 0.12f),
            withAlpha(kWhite, 0.65f));
    cv.fill(Shape::circle(b.cx() - b.w * 0.08f, b.h * 0.22f, b.side() * 0.03f), withAlpha(kWhite, 0.7f));
}

// The coin grab's cabinet: a marquee of bulbs across the top, lit pillars at the sides, a striped
// back wall and a floor for the coins; the middle stays quiet for play.
void cabinet(Canvas& cv, const Box& b, Color4B c) {
    cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), lighten(c, 0.1f), darken(c, 0.05f), 0, b.h);
    for (float x = 0; x < b.w; x += b.w / 9)
        cv.fill(Shape::roundRect(x, 0, b.w / 18, b.h, 0), withAlpha(lighten(c, 0.35f), 0.35f));
    const Color4B frame(0xd0, 0x3a, 0x7a, 255);
    const float pillar = b.w * 0.06f;
    for (float x : {0.f, b.w - pillar}) {
        cv.fill(Shape::roundRect(x, 0, pillar, b.h, 0), lighten(frame, 0.1f), darken(frame, 0.15f), 0, b.h);
        for (float y = b.h * 0.16f; y < b.h * 0.9f; y += b.h * 0.06f) {
            cv.fill(Shape::circle(x + pillar / 2, y, pillar * 0.26f), Color4B(0xff, 0xe0, 0x6a, 255));
            cv.fill(Shape::circle(x + pillar / 2 - 1, y - 1, pillar * 0.1f), kWhite);
        }
    }
    cv.fill(Shape::roundRect(0, 0, b.w, b.h * 0.12f, 0), lighten(frame, 0.15f), darken(frame, 0.1f), 0,
            b.h * 0.12f);
    for (float x = b.w * 0.05f; x < b.w; x += b.w * 0.075f)
        cv.fill(Shape::circle(x, b.h * 0.105f, b.w * 0.014f), Color4B(0xff, 0xe0, 0x6a, 255));
    // Glass: a faint shine across the play area.
    cv.fill(Shape::polygon({{b.w * 0.2f, b.h * 0.12f},
                            {b.w * 0.32f, b.h * 0.12f},
                            {b.w * 0.12f, b.h * 0.5f},
                            {pillar, b.h * 0.5f}}),
            withAlpha(kWhite, 0.18f));
    cv.fill(Shape::roundRect(0, b.h * 0.9f, b.w, b.h * 0.1f, 0), Color4B(0x8a, 0x4a, 0x6a, 255),
            Color4B(0x5a, 0x2a, 0x44, 255), b.h * 0.9f, b.h);
    cv.fill(Shape::roundRect(0, b.h * 0.9f, b.w, b.h * 0.008f, 0), darken(frame, 0.4f));
}

// Candy factory walls: tiles in rows with a candy-stripe border along the floor.
void factory(Canvas& cv, const Box& b, Color4B c) {
    cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), lighten(c, 0.08f), darken(c, 0.05f), 0, b.h);
    const float t = b.w / 8;
    for (float y = 0; y < b.h * 0.85f; y += t)
        for (float x = (int(y / t) % 2) * t / 2 - t / 2; x < b.w; x += t)
            cv.fill(Shape::roundRect(x + 2, y + 2, t - 4, t - 4, 4), withAlpha(lighten(c, 0.3f), 0.4f));
    const float fy = b.h * 0.85f;
    cv.fill(Shape::roundRect(0, fy, b.w, b.h - fy, 0), Color4B(0xff, 0xff, 0xff, 255));
    for (float x = -b.h; x < b.w; x += t * 0.6f)
        cv.fill(Shape::polygon(
                    {{x, b.h}, {x + t * 0.3f, b.h}, {x + t * 0.3f + (b.h - fy), fy}, {x + (b.h - fy), fy}}),
                Color4B(0xff, 0x5f, 0xa2, 255));
}

// A white cartoon glove pointing up, its fingertip at the top middle.
void hand(Canvas& cv, const Box& b) {
    const float line = std::max(2.f, b.side() * 0.03f);
    const Color4B glove(0xfd, 0xfd, 0xfb, 255);
    auto X = [&](float f) { return b.w * f; };
    auto Y = [&](float f) { return b.h * f; };
    Shape s = Shape::roundRect(X(0.4f), Y(0.02f), X(0.2f), Y(0.55f), X(0.1f));        // the pointing finger
    s = s.unite(Shape::roundRect(X(0.22f), Y(0.42f), X(0.6f), Y(0.4f), X(0.16f)));    // the fist
    s = s.unite(Shape::roundRect(X(0.08f), Y(0.44f), X(0.24f), Y(0.14f), X(0.07f)));  // the thumb
    const Shape cuff = Shape::roundRect(X(0.26f), Y(0.8f), X(0.52f), Y(0.16f), X(0.05f));
    cv.fill(s.grow(line), Color4B(0x2b, 0x20, 0x24, 255));
    cv.fill(s, glove, Color4B(0xe4, 0xe6, 0xea, 255), 0, b.h);
    for (float y : {0.55f, 0.65f})
        cv.fill(Shape::segment(X(0.62f), Y(y), X(0.78f), Y(y), line * 0.4f), Color4B(0x2b, 0x20, 0x24, 255));
    cv.fill(cuff.grow(line), Color4B(0x2b, 0x20, 0x24, 255));
    cv.fill(cuff, glove);
}

}  // namespace

bool CandyArt::knows(const std::string& shape) {
    return shape == "candy-machine" || shape == "jelly" || shape == "grab-cabinet" ||
           shape == "factory-wall" || shape == "hand";
}

void CandyArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds();
    Dice dice(e.name);
    Canvas& cv = p.canvas();
    const Color4B c = p.base();
    if (e.shape == "candy-machine")
        machine(cv, b, c);
    else if (e.shape == "jelly")
        jelly(cv, b, c, dice);
    else if (e.shape == "grab-cabinet")
        cabinet(cv, b, c);
    else if (e.shape == "factory-wall")
        factory(cv, b, c);
    else
        hand(cv, b);
}

}  // namespace art
