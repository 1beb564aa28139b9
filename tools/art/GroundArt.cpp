/*
 * Paints patches of ground from a material name, a colour and a seed. drawTexture does the main
 * work: it lays a shaded base, then adds that material's details, sized by one design unit and
 * mostly counted by area, with later fills covering earlier ones. drawBlock paints this straight
 * onto the picture and adds a bevel, while drawDrift paints it on a separate canvas, clips it to a
 * hump and copies it over. The random choices in a texture share one Dice, so adding, removing or
 * moving a draw changes what follows.
 */
#include "tools/art/GroundArt.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Dice.h"

using engine::Color4B;

namespace art {

namespace {

constexpr float kTau = 6.2831853f;

// A wavy line across the box at height y: many short segments along a sine.
Shape wave(const Box& b, float y, float amp, float period, float phase, float half) {
    Shape s;
    // Aims at 4 pixels a segment but never fewer than 8 segments: a box 128 wide gets 32, one 20
    // wide gets 8 of 2.5 pixels.
    const int steps = std::max(8, int(b.w / 4));
    // The start is the same sine at x = b.x, where only the phase is left.
    float px = b.x, py = y + amp * std::sin(phase);
    for (int i = 1; i <= steps; ++i) {
        const float x = b.x + b.w * i / steps;
        const float yy = y + amp * std::sin((x - b.x) / period * kTau + phase);
        const Shape piece = Shape::segment(px, py, x, yy, half);
        // The first piece replaces the empty shape, so nothing is united with a default Shape.
        s = i == 1 ? piece : s.unite(piece);
        px = x;
        py = yy;
    }
    return s;
}

// A jagged crack from (x, y) wandering downwards-sideways in a few steps.
Shape crack(Dice& dice, float x, float y, float length, float half, int steps) {
    Shape s;
    // Radians, with y growing downwards: any angle from 0.3 to 2.8 has a positive sine, so the
    // crack sets out downwards, leaning right or left. The turns below add up and may bend it
    // further.
    float angle = dice.between(0.3f, 2.8f);
    for (int i = 0; i < steps; ++i) {
        angle += dice.between(-0.7f, 0.7f);
        const float step = length / steps;
        const float nx = x + std::cos(angle) * step, ny = y + std::sin(angle) * step;
        // Each piece is thinner than the last: with 5 steps the half width goes from 100% down to
        // 60%.
        const Shape piece = Shape::segment(x, y, nx, ny, half * (1.f - 0.5f * i / steps));
        s = i == 0 ? piece : s.unite(piece);
        x = nx;
        y = ny;
    }
    return s;
}

// Centres stay inside the box, though a speck at the edge may reach over it. About 65 in 100 take
// the dark colour.
void specks(Canvas& cv, Dice& dice, const Box& b, int count, float size, Color4B dark, Color4B light) {
    for (int i = 0; i < count; ++i) {
        const float x = b.x + dice.next() * b.w, y = b.y + dice.next() * b.h;
        const float r = size * dice.between(0.5f, 1.3f);
        cv.fill(Shape::ellipse(x, y, r, r * dice.between(0.6f, 1.f)), dice.next() < 0.65f ? dark : light);
    }
}

// The shadow goes first, shifted down and right, and the glint sits up and left, so the light
// comes from the top left as it does on the bevel of a block.
void pebble(Canvas& cv, float x, float y, float r, Color4B c) {
    const Shape s = Shape::ellipse(x, y, r, r * 0.72f);
    cv.fill(s.offset(r * 0.12f, r * 0.18f), withAlpha(Color4B(0, 0, 0, 255), 0.3f));
    cv.fill(s, lighten(c, 0.15f), darken(c, 0.2f), y - r, y + r);
    cv.fill(Shape::ellipse(x - r * 0.3f, y - r * 0.3f, r * 0.3f, r * 0.18f),
            withAlpha(Color4B(255, 255, 255, 255), 0.45f));
}

void sparkle(Canvas& cv, float x, float y, float r, Color4B c) {
    cv.fill(
        Shape::segment(x - r, y, x + r, y, r * 0.18f).unite(Shape::segment(x, y - r, x, y + r, r * 0.18f)),
        c);
    // The dot's radius of 0.28 r is more than the arms' half width of 0.18 r, so it swells the
    // crossing into a bright core.
    cv.fill(Shape::circle(x, y, r * 0.28f), c);
}

}  // namespace

// Keep this list in step with the branches of drawTexture, which does not check the name itself: a
// name it has no branch for gets the plain base gradient and no details.
bool GroundArt::isMaterial(const std::string& shape) {
    return shape == "dirt" || shape == "sand" || shape == "snow" || shape == "lava" || shape == "stone";
}

void GroundArt::drawTexture(Canvas& cv, const Box& b, const std::string& m, Color4B c,
                            const std::string& seed) {
    Dice dice(seed);
    // One pixel of a block's design: blocks and tiles scale the design with their size; a backdrop
    // keeps it near a block's grain instead of blowing it up.
    const float side = std::min(b.w, b.h);
    // A side of 64 gives 0.5, 128 gives 1 and 256 gives 2; anything larger drops to a fixed 1.5.
    const float u = side <= 256 ? side / 128.f : 1.5f;
    // The box's size in design squares of 128 by 128 units, used to scale the counts below. A
    // square block up to 256 gives 1 whatever its size; a 1024 by 512 backdrop gives about 14.2,
    // so dirt gets 568 crumbs instead of 40.
    const float area = b.w * b.h / (128.f * 128.f * u * u);
    cv.fill(Shape::roundRect(b.x, b.y, b.w, b.h, 0), lighten(c, 0.08f), darken(c, 0.12f), b.y, b.y + b.h);
    if (m == "dirt") {
        // Layers of darker soil, crumbs, a root and a few pebbles.
        for (int i = 0; i < 2; ++i)
            cv.fill(wave(b, b.y + b.h * dice.between(0.25f, 0.8f), 3 * u, b.w * dice.between(0.5f, 1.f),
                         dice.next() * kTau, 3.5f * u),
                    withAlpha(darken(c, 0.25f), 0.5f));
        specks(cv, dice, b, int(40 * area), 2.2f * u, darken(c, 0.32f), lighten(c, 0.18f));
        const float rx = b.x + b.w * dice.between(0.2f, 0.8f);
        // The root is a crack in a pale colour: 40 units long, in 5 bends.
        cv.fill(crack(dice, rx, b.y + b.h * dice.between(0.05f, 0.4f), 40 * u, 2.f * u, 5),
                Color4B(0xc9, 0xa0, 0x6c, 220));
        for (int i = 0, n = std::max(2, int(3 * area)); i < n; ++i)
            pebble(cv, b.x + b.w * dice.between(0.15f, 0.85f), b.y + b.h * dice.between(0.15f, 0.85f),
                   dice.between(6.f, 11.f) * u, Color4B(0x9a, 0x92, 0x88, 255));
    } else if (m == "sand") {
        // Wind ripples, light over dark, fine grains and now and then a shell.
        const float step = b.h / std::max(3.f, std::round(4 * b.h / (128 * u)));
        const float phase = dice.next() * kTau;
        // Ripples start 0.6 of a step down. At 128 high there are 4, at 19.2, 51.2, 83.2 and 115.2
        // from the top.
        for (float y = b.y + step * 0.6f; y < b.y + b.h; y += step) {
            // The dark line lies 2 units below the light one and shares its phase, so the two run
            // parallel and read as a ridge with its shadow. The y term shifts the wave a little
            // from row to row.
            cv.fill(wave(b, y + 2 * u, 4 * u, 60 * u, phase + y * 0.02f, 2.f * u), darken(c, 0.16f));
            cv.fill(wave(b, y, 4 * u, 60 * u, phase + y * 0.02f, 1.6f * u), lighten(c, 0.22f));
        }
        specks(cv, dice, b, int(70 * area), 1.1f * u, darken(c, 0.25f), lighten(c, 0.3f));
        if (dice.next() < 0.6f) {
            const float x = b.x + b.w * dice.between(0.25f, 0.75f), y = b.y + b.h * dice.between(0.3f, 0.75f);
            // The box ends 4 units below the centre and the ellipse 7, so the shell gets a flat
            // foot. The three ribs fan out from just above it.
            const Shape shell = Shape::ellipse(x, y, 9 * u, 7 * u)
                                    .intersect(Shape::roundRect(x - 10 * u, y - 8 * u, 20 * u, 12 * u, 0));
            cv.fill(shell, Color4B(0xfb, 0xd9, 0xc8, 255));
            for (float k : {-0.6f, 0.f, 0.6f})
                cv.fill(Shape::segment(x, y + 3 * u, x + k * 8 * u, y - 5 * u, 0.8f * u),
                        Color4B(0xd8, 0x9a, 0x80, 255));
        }
    } else if (m == "snow") {
        // Packed snow with blue hollows, a few ice crystals and glints.
        for (int i = 0; i < int(5 * area) + 3; ++i) {
            const float x = b.x + b.w * dice.next(), y = b.y + b.h * dice.next();
            const float r = dice.between(10.f, 22.f) * u;
            cv.fill(Shape::ellipse(x, y, r, r * 0.45f), withAlpha(Color4B(0x9c, 0xbf, 0xdc, 255), 0.35f));
            // The paler ellipse is flatter and sits higher, leaving the blue showing mostly along
            // the lower side.
            cv.fill(Shape::ellipse(x, y - r * 0.18f, r * 0.9f, r * 0.3f), withAlpha(lighten(c, 0.6f), 0.6f));
        }
        for (int i = 0; i < std::max(1, int(2 * area)); ++i) {
            const float x = b.x + b.w * dice.between(0.2f, 0.8f), y = b.y + b.h * dice.between(0.25f, 0.8f);
            const float r = dice.between(7.f, 11.f) * u;
            Shape flake;
            // Three arms through the centre, 60 degrees apart, make six points. They are united
            // before the fill because the colour is translucent and would build up where they
            // cross.
            for (int k = 0; k < 3; ++k) {
                const float a = k * kTau / 6;
                const Shape arm = Shape::segment(x - std::cos(a) * r, y - std::sin(a) * r,
                                                 x + std::cos(a) * r, y + std::sin(a) * r, 0.9f * u);
                flake = k == 0 ? arm : flake.unite(arm);
            }
            cv.fill(flake, Color4B(0x7f, 0xb2, 0xd9, 230));
        }
        for (int i = 0; i < int(6 * area) + 2; ++i)
            sparkle(cv, b.x + b.w * dice.next(), b.y + b.h * dice.next(), dice.between(2.f, 4.f) * u,
                    Color4B(255, 255, 255, 240));
    } else if (m == "stone") {
        // Hard rock: rounded boulders packed together with dark gaps, too tough to dig.
        cv.fill(Shape::roundRect(b.x, b.y, b.w, b.h, 0), darken(c, 0.45f));
        const int rows = std::max(3, int(std::round(3 * b.h / (128 * u))));
        const float rh = b.h / rows;
        for (int r = 0; r < rows; ++r) {
            // Odd rows start half a row height further left, so the gaps do not line up from row
            // to row.
            float x = b.x - (r % 2) * rh * 0.5f;
            while (x < b.x + b.w) {
                const float w = rh * dice.between(0.9f, 1.5f);
                // Pulling each boulder in by 1.5 units on every side leaves 3 units of the dark
                // fill between neighbours.
                const Shape rock = Shape::roundRect(x + 1.5f * u, b.y + r * rh + 1.5f * u, w - 3 * u,
                                                    rh - 3 * u, rh * dice.between(0.25f, 0.45f));
                const Color4B tone = mix(c, lighten(c, 0.2f), dice.next());
                cv.fill(rock, lighten(tone, 0.12f), darken(tone, 0.18f), rock.y0, rock.y1);
                // Taking away a copy moved up and left leaves a sliver at the lower right for
                // shade; the opposite move below leaves the lit sliver at the upper left.
                cv.fill(rock.subtract(rock.offset(-2 * u, -2.5f * u)),
                        withAlpha(Color4B(0, 0, 0, 255), 0.25f));
                cv.fill(rock.subtract(rock.offset(2 * u, 2.5f * u)),
                        withAlpha(Color4B(255, 255, 255, 255), 0.25f));
                x += w;
            }
        }
        specks(cv, dice, b, int(20 * area), 1.2f * u, darken(c, 0.3f), lighten(c, 0.3f));
    } else if (m == "lava") {
        // Dark rock split by glowing cracks, with embers.
        specks(cv, dice, b, int(30 * area), 3.f * u, darken(c, 0.35f), lighten(c, 0.15f));
        for (int i = 0, n = std::max(2, int(3 * area)); i < n; ++i) {
            // Cracks begin in the upper part of the box because they set out downwards.
            const float x = b.x + b.w * dice.between(0.1f, 0.9f), y = b.y + b.h * dice.between(0.05f, 0.6f);
            const Shape glow = crack(dice, x, y, dice.between(45.f, 70.f) * u, 5.5f * u, 6);
            cv.fill(glow, withAlpha(Color4B(0xff, 0x5a, 0x1a, 255), 0.45f));
            // Each layer is narrower than the one beneath: from a half width of 5.5 units at the
            // start, orange keeps 2.9 and yellow 1.3. As the crack thins, the yellow core gives
            // out before the tip.
            cv.fill(glow.grow(-2.6f * u), Color4B(0xff, 0x8c, 0x1a, 255));
            cv.fill(glow.grow(-4.2f * u), Color4B(0xff, 0xe0, 0x5a, 255));
        }
        for (int i = 0; i < int(5 * area) + 2; ++i)
            cv.fill(
                Shape::circle(b.x + b.w * dice.next(), b.y + b.h * dice.next(), dice.between(1.f, 2.2f) * u),
                Color4B(0xff, 0xb0, 0x30, 230));
    }
}

void GroundArt::drawDrift(ArtPainter& p, const std::string& m) {
    const Box b = p.bounds();
    const Color4B c = p.base();
    // A separate canvas, so that the clip cuts the texture alone and leaves the picture untouched.
    Canvas soil(int(b.w), int(b.h));
    drawTexture(soil, b, m, c, p.entry().name);
    // The main hump is centred on the bottom edge and rises to 5% from the top; a lower one on the
    // left makes it uneven. Heights count from the canvas corner, as does the paint at 0, 0 below.
    const Shape hump = Shape::ellipse(b.cx(), b.h, b.w * 0.5f, b.h * 0.95f)
                           .unite(Shape::ellipse(b.w * 0.3f, b.h * 0.85f, b.w * 0.3f, b.h * 0.6f));
    soil.clip(hump);
    Canvas& cv = p.canvas();
    // Painted before the soil so that just an edge shows. Growing by 1 and moving down by 1 cancel
    // out at the crest, leaving the dark line on the flanks.
    cv.fill(hump.offset(0, 1).grow(1), darken(c, 0.35f));
    cv.paint(soil.image(), 0, 0, b.w, b.h);
    // Lit along its crest.
    cv.fill(hump.subtract(hump.offset(0, b.h * 0.12f)), withAlpha(Color4B(255, 255, 255, 255), 0.35f));
}

void GroundArt::drawBlock(ArtPainter& p, const std::string& m) {
    Canvas& cv = p.canvas();
    const Box b = p.bounds();
    const Color4B c = p.base();
    drawTexture(cv, b, m, c, p.entry().name);
    // 7% of the side, so about 9 pixels at 128, and never under 2.
    const float bevel = std::max(2.f, b.side() * 0.07f);
    if (m == "snow") {
        // A soft cap of fresh snow along the top.
        Dice dice(p.entry().name + "cap");
        // The rectangle fills the space above the wave's centre line, so the cap has no gaps at
        // the top. Its lower edge waves between about 1.95 and 2.65 bevels down, or 17 to 24
        // pixels at 128.
        cv.fill(wave(b, b.y + bevel * 1.2f, bevel * 0.35f, b.w * 0.5f, dice.next() * kTau, bevel * 1.1f)
                    .unite(Shape::roundRect(b.x, b.y, b.w, bevel * 1.2f, 0)),
                Color4B(255, 255, 255, 255), Color4B(0xf2, 0xf8, 0xfd, 255), b.y, b.y + bevel * 2.4f);
    }
    // The bevel: lit along the top and left, in shade along the bottom and right.
    const float w = b.w, h = b.h;
    // The four strips meet along the corner diagonals without overlapping, so their translucent
    // colours do not add up there. They come after the snow cap and so shade it too.
    cv.fill(Shape::polygon({{0, 0}, {w, 0}, {w - bevel, bevel}, {bevel, bevel}}),
            withAlpha(Color4B(255, 255, 255, 255), 0.28f));
    cv.fill(Shape::polygon({{0, 0}, {bevel, bevel}, {bevel, h - bevel}, {0, h}}),
            withAlpha(Color4B(255, 255, 255, 255), 0.16f));
    cv.fill(Shape::polygon({{w, 0}, {w, h}, {w - bevel, h - bevel}, {w - bevel, bevel}}),
            withAlpha(Color4B(0, 0, 0, 255), 0.22f));
    cv.fill(Shape::polygon({{0, h}, {bevel, h - bevel}, {w - bevel, h - bevel}, {w, h}}),
            withAlpha(Color4B(0, 0, 0, 255), 0.34f));
    // The outline goes last, over the outer edge of the bevel.
    cv.fill(Shape::roundRect(0, 0, w, h, 0).rim(std::max(1.f, b.side() * 0.012f)), darken(c, 0.5f));
}

}  // namespace art
