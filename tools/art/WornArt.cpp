/*
 * Draws wearable items from the front: headgear, torsos, a cape, boots and a cotton tail. A caller
 * can test a name with known(), get a box of fitting proportions from shelfBox() and pass a box to
 * draw(), which picks the painter for the entry's garment. The painters place everything as
 * fractions of that box, so one drawing serves any size, but a box of other proportions stretches
 * it. Most parts go through piece() for outline and shading, and torsos and capes add pattern() on
 * top before their trimmings.
 */
#include "tools/art/WornArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/art/Caption.h"

using engine::Color4B;

namespace art {

namespace {

// Keep these names in step with the branches of draw(). The size is fixed too: raising it without
// adding a name would leave a null pointer at the end for known() to compare with.
constexpr std::array<const char*, 8> kGarments = {"helmet", "furhat", "ears",  "shirt",
                                                  "suit",   "cape",   "boots", "puff"};

const Color4B kWhite(0xfb, 0xf8, 0xf2, 255), kBlack(0x2a, 0x26, 0x24, 255);

// A filled piece with a darker outline and a top-lit gradient.
void piece(Canvas& cv, const Shape& s, Color4B c, float line) {
    // The outline is the full shape in a dark tone, left showing when the shrunken shape is
    // painted over it. It therefore lies inside the shape and adds nothing to its size. The
    // gradient spans the bounds of the full shape, so a joined shape is shaded as one body.
    cv.fill(s, darken(c, 0.45f));
    cv.fill(s.grow(-line), lighten(c, 0.14f), darken(c, 0.1f), s.y0, s.y1);
}

// The body of a shirt, suit or coat seen from the front: shoulders, sleeves out to the sides and a
// straight hem.
Shape torso(const Box& b, bool longSleeves) {
    // The points run clockwise from the left of the neck. In a box 100 by 100 a long right sleeve
    // ends between (100, 80) and (84, 90), and a short one between (100, 50) and (84, 60). The
    // neck is 0.28 of the width, which the jersey collar in drawTorso() relies on.
    const float cx = b.cx();
    const float cuff = longSleeves ? 0.8f : 0.5f;
    return Shape::polygon({{cx - 0.14f * b.w, b.y},
                           {cx + 0.14f * b.w, b.y},
                           {b.x + 0.8f * b.w, b.y + 0.06f * b.h},
                           {b.x + b.w, b.y + cuff * b.h},
                           {b.x + 0.84f * b.w, b.y + (cuff + 0.1f) * b.h},
                           {b.x + 0.8f * b.w, b.y + b.h},
                           {b.x + 0.2f * b.w, b.y + b.h},
                           {b.x + 0.16f * b.w, b.y + (cuff + 0.1f) * b.h},
                           {b.x, b.y + cuff * b.h},
                           {b.x + 0.2f * b.w, b.y + 0.06f * b.h}});
}

// Patches of a pattern over a piece, kept inside it.
void pattern(Canvas& cv, const std::string& name, const Shape& body, const Box& b, Color4B c, float line) {
    // Clipping to the body less its outline lets patches be laid out roughly and run over the edge
    // without covering the dark line. Details filled straight on `cv` are not clipped and have to
    // sit well within the body. An empty or unlisted pattern name paints nothing.
    auto inside = [&](const Shape& s, Color4B colour) { cv.fill(s.intersect(body.grow(-line)), colour); };
    if (name == "calico") {
        // A calico's coat: white with large orange and black patches.
        const Color4B orange(0xe8, 0x89, 0x2b, 255);
        inside(Shape::ellipse(b.x + 0.28f * b.w, b.y + 0.3f * b.h, 0.2f * b.w, 0.22f * b.h), orange);
        inside(Shape::ellipse(b.x + 0.72f * b.w, b.y + 0.72f * b.h, 0.17f * b.w, 0.24f * b.h), orange);
        inside(Shape::ellipse(b.x + 0.62f * b.w, b.y + 0.22f * b.h, 0.12f * b.w, 0.14f * b.h), kBlack);
        inside(Shape::ellipse(b.x + 0.3f * b.w, b.y + 0.8f * b.h, 0.14f * b.w, 0.14f * b.h), kBlack);
        inside(Shape::ellipse(b.x + 0.9f * b.w, b.y + 0.4f * b.h, 0.1f * b.w, 0.14f * b.h), kBlack);
    } else if (name == "santa") {
        // White fur down the front, along the hem and at the cuffs; a black belt with a gold buckle.
        inside(Shape::roundRect(b.cx() - 0.06f * b.w, b.y, 0.12f * b.w, b.h, 0), kWhite);
        // The belt must follow the white front, which it crosses. It spans 0.56 to 0.70 of the
        // height, so its middle is the 0.63 on which both parts of the buckle are centred; move
        // the three together.
        inside(Shape::roundRect(b.x, b.y + 0.84f * b.h, b.w, 0.16f * b.h, 0), kWhite);
        inside(Shape::roundRect(b.x, b.y + 0.56f * b.h, b.w, 0.14f * b.h, 0), kBlack);
        const float s = 0.16f * b.h;
        cv.fill(Shape::roundRect(b.cx() - s, b.y + 0.63f * b.h - s / 2, 2 * s, s, s * 0.15f),
                Color4B(0xf2, 0xc1, 0x2e, 255));
        // A smaller black box on the gold one turns it into an open frame with the belt showing
        // through.
        cv.fill(Shape::roundRect(b.cx() - s * 0.55f, b.y + 0.63f * b.h - s * 0.22f, 1.1f * s, 0.44f * s, 0),
                kBlack);
        // On a torso the outer 12 percent at either side holds nothing but sleeve. Starting at
        // 0.45 of the height leaves the upper part of the sleeve in the garment's own colour.
        for (float x : {0.0f, 0.88f})
            inside(Shape::roundRect(b.x + x * b.w, b.y, 0.12f * b.w, b.h, 0)
                       .intersect(Shape::roundRect(b.x, b.y + 0.45f * b.h, b.w, 0.55f * b.h, 0)),
                   kWhite);
    } else if (name == "pumpkin") {
        // A pumpkin's ribs, a carved face lit from inside and a green stalk collar.
        for (float f : {0.3f, 0.42f, 0.58f, 0.7f})
            inside(Shape::segment(b.x + f * b.w, b.y + 0.1f * b.h, b.x + f * b.w, b.y + b.h, line * 0.8f),
                   darken(c, 0.22f));
        const Color4B glow(0xff, 0xe0, 0x5a, 255);
        for (float x : {0.36f, 0.64f})
            cv.fill(Shape::polygon({{b.x + (x - 0.07f) * b.w, b.y + 0.42f * b.h},
                                    {b.x + (x + 0.07f) * b.w, b.y + 0.42f * b.h},
                                    {b.x + x * b.w, b.y + 0.24f * b.h}}),
                    glow);
        // The upper lip runs left to right, its height switching between 0.66 and 0.60 to form
        // teeth: x goes 0.32, 0.38, 0.44 and on to 0.68.
        std::vector<std::pair<float, float>> mouth;
        for (int i = 0; i <= 6; ++i)
            mouth.push_back({b.x + (0.32f + 0.06f * i) * b.w, b.y + (i % 2 ? 0.6f : 0.66f) * b.h});
        // The lower lip runs back from right to left, so the outline closes without crossing
        // itself.
        for (int i = 6; i >= 0; --i) mouth.push_back({b.x + (0.32f + 0.06f * i) * b.w, b.y + 0.8f * b.h});
        cv.fill(Shape::polygon(mouth), glow);
        cv.fill(Shape::polygon(
                    {{b.cx() - 0.16f * b.w, b.y}, {b.cx() + 0.16f * b.w, b.y}, {b.cx(), b.y + 0.18f * b.h}}),
                Color4B(0x3f, 0x8f, 0x3a, 255));
    } else if (name == "robot") {
        // Metal plates: a seam, rivets and a chest panel with three lights.
        inside(Shape::roundRect(b.x, b.y + 0.52f * b.h, b.w, line, 0), darken(c, 0.35f));
        for (float x : {0.26f, 0.74f})
            for (float y : {0.16f, 0.86f})
                cv.fill(Shape::circle(b.x + x * b.w, b.y + y * b.h, 0.035f * b.side()), darken(c, 0.4f));
        // The lights are placed relative to this box, so moving or resizing the panel carries them
        // along. It ends at 0.46 of the height, above the seam at 0.52.
        const Box panel{b.cx() - 0.2f * b.w, b.y + 0.18f * b.h, 0.4f * b.w, 0.28f * b.h};
        cv.fill(Shape::roundRect(panel.x, panel.y, panel.w, panel.h, 0.15f * panel.h),
                Color4B(0x23, 0x2b, 0x33, 255));
        const Color4B lights[] = {{0xe5, 0x39, 0x35, 255}, {0xfd, 0xd8, 0x35, 255}, {0x43, 0xa0, 0x47, 255}};
        for (int i = 0; i < 3; ++i)
            cv.fill(Shape::circle(panel.x + panel.w * (0.22f + 0.28f * i), panel.cy(), 0.3f * panel.h),
                    lights[i]);
    } else if (name == "panda") {
        // A white front; black arms and a black band round the shoulders, as a panda wears them.
        inside(Shape::roundRect(b.x, b.y, 0.3f * b.w, b.h, 0)
                   .unite(Shape::roundRect(b.x + 0.7f * b.w, b.y, 0.3f * b.w, b.h, 0))
                   .unite(Shape::roundRect(b.x, b.y, b.w, 0.14f * b.h, 0)),
               kBlack);
    }
}

void drawTorso(ArtPainter& p, const Box& b, bool longSleeves) {
    const ArtEntry& e = p.entry();
    Canvas& cv = p.canvas();
    const float line = std::max(1.5f, b.side() * 0.04f);
    // An entry without a colour of its own takes the palette's face colour.
    const Color4B c = e.color ? *e.color : p.palette().face;
    const Shape body = torso(b, longSleeves);
    const bool calico = e.pattern == "calico", panda = e.pattern == "panda";
    // These two coats start from white, yet `c` stays in use below for the inside of the collar
    // and the shadow of the caption.
    piece(cv, body, calico || panda ? kWhite : c, line);
    pattern(cv, e.pattern, body, b, c, line);
    // The collar and bands come after the pattern so that they stay visible on a patterned jersey.
    if (!longSleeves) {
        // A jersey: a white V collar and white bands round the sleeves.
        cv.fill(Shape::polygon(
                    {{b.cx() - 0.14f * b.w, b.y}, {b.cx(), b.y + 0.26f * b.h}, {b.cx() + 0.14f * b.w, b.y}}),
                kWhite);
        // The smaller dark V is the neck opening; what remains of the larger white one around it
        // reads as the collar.
        cv.fill(Shape::polygon(
                    {{b.cx() - 0.08f * b.w, b.y}, {b.cx(), b.y + 0.15f * b.h}, {b.cx() + 0.08f * b.w, b.y}}),
                darken(c, 0.3f));
        for (float side : {-1.f, 1.f}) {
            const float x0 = b.cx() + side * 0.42f * b.w, x1 = b.cx() + side * 0.5f * b.w;
            // The band's outer end runs past the sloping sleeve, so it is cut to the body.
            cv.fill(Shape::segment(x0, b.y + 0.43f * b.h, x1, b.y + 0.33f * b.h, line).intersect(body),
                    kWhite);
        }
    }
    const Box chest{b.cx() - 0.22f * b.w, b.y + 0.22f * b.h, 0.44f * b.w, 0.6f * b.h};
    // A caption takes precedence over a pictogram. If the caption renders to an empty image the
    // chest stays bare, since the pictogram is tried only when there is no caption text at all.
    if (!e.caption.empty()) {
        engine::Image text = Caption::render(p.style().captionFont, e.caption, int(chest.w), int(chest.h));
        if (!text.empty()) {
            const int x = int(std::lround(chest.cx() - text.getWidth() / 2.f));
            const int y = int(std::lround(chest.cy() - text.getHeight() / 2.f));
            // The dark copy goes first, one pixel right and down, so the white letters keep an
            // edge even on a white coat.
            cv.paintMask(text, x + 1, y + 1, darken(c, 0.5f));
            cv.paintMask(text, x, y, kWhite);
        }
    } else if (!e.pictogram.empty()) {
        const float s = std::min(chest.w, chest.h) * 0.9f;
        p.pictogram({chest.cx() - s / 2, chest.cy() - s / 2, s, s});
    }
}

void drawHelmet(ArtPainter& p, const Box& b, Color4B c) {
    // A football helmet from the front: the shell with a stripe over its crown, the ear holes and a
    // grey face mask of bars.
    Canvas& cv = p.canvas();
    const float line = std::max(1.5f, b.side() * 0.04f);
    // The ellipse alone would reach from 0.02 to 1.22 of the height; cutting it at 0.86 gives the
    // shell a flat lower edge inside the box.
    const Shape shell = Shape::ellipse(b.cx(), b.y + 0.62f * b.h, 0.46f * b.w, 0.6f * b.h)
                            .intersect(Shape::roundRect(b.x, b.y, b.w, 0.86f * b.h, 0));
    piece(cv, shell, c, line);
    cv.fill(Shape::roundRect(b.cx() - 0.06f * b.w, b.y, 0.12f * b.w, b.h, 0).intersect(shell.grow(-line)),
            kWhite);
    for (float side : {-1.f, 1.f})
        cv.fill(Shape::circle(b.cx() + side * 0.34f * b.w, b.y + 0.66f * b.h, 0.05f * b.w), darken(c, 0.5f));
    cv.fill(Shape::ellipse(b.cx() - 0.16f * b.w, b.y + 0.24f * b.h, 0.1f * b.w, 0.08f * b.h),
            withAlpha(Color4B(255, 255, 255, 255), 0.45f));
    const Color4B bar(0x9a, 0xa0, 0xa6, 255);
    const float t = std::max(1.2f, b.side() * 0.035f);
    // The upper bar crosses the shell at 0.80 and the lower one hangs below its cut edge at 0.95,
    // with two slightly converging struts tying them together.
    cv.fill(Shape::segment(b.x + 0.2f * b.w, b.y + 0.8f * b.h, b.x + 0.8f * b.w, b.y + 0.8f * b.h, t)
                .unite(Shape::segment(b.x + 0.28f * b.w, b.y + 0.95f * b.h, b.x + 0.72f * b.w,
                                      b.y + 0.95f * b.h, t))
                .unite(Shape::segment(b.cx() - 0.12f * b.w, b.y + 0.8f * b.h, b.cx() - 0.1f * b.w,
                                      b.y + 0.96f * b.h, t))
                .unite(Shape::segment(b.cx() + 0.12f * b.w, b.y + 0.8f * b.h, b.cx() + 0.1f * b.w,
                                      b.y + 0.96f * b.h, t)),
            bar);
}

void drawFurHat(ArtPainter& p, const Box& b, Color4B c) {
    // A fur hat with its flaps down: a cloth crown, a band of fur, a flap over each ear and a star.
    Canvas& cv = p.canvas();
    const float line = std::max(1.5f, b.side() * 0.04f);
    const Color4B fur(0xd9, 0xc3, 0xa0, 255);
    piece(cv, Shape::roundRect(b.x + 0.16f * b.w, b.y + 0.04f * b.h, 0.68f * b.w, 0.62f * b.h, 0.28f * b.h),
          c, line);
    // The flaps start at 0.5 of the height, behind the band that is painted after them, so their
    // upper ends and the bottom of the crown are hidden.
    for (float side : {0.f, 1.f})
        piece(
            cv,
            Shape::roundRect(b.x + side * 0.8f * b.w, b.y + 0.5f * b.h, 0.2f * b.w, 0.5f * b.h, 0.08f * b.w),
            fur, line);
    // Tufts are added along the top before the band is drawn, so one outline follows the whole
    // scalloped edge instead of ringing each tuft. They sit 0.126 of the width apart and are 0.14
    // wide, so neighbours overlap without gaps.
    Shape band = Shape::roundRect(b.x + 0.08f * b.w, b.y + 0.5f * b.h, 0.84f * b.w, 0.24f * b.h, 0.1f * b.h);
    for (int i = 0; i < 7; ++i)
        band = band.unite(Shape::circle(b.x + (0.12f + 0.126f * i) * b.w, b.y + 0.5f * b.h, 0.07f * b.w));
    piece(cv, band, fur, line);
    const float r = 0.11f * b.h, cx = b.cx(), cy = b.y + 0.58f * b.h;
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < 10; ++i) {
        // Ten points, a tenth of a turn apart, alternate between the full radius and 0.45 of it.
        // At i = 0 the sine is 0 and the cosine 1, which puts the first tip straight up.
        const float a = float(i) * 0.6283f, rr = i % 2 ? r * 0.45f : r;
        star.push_back({cx + std::sin(a) * rr, cy - std::cos(a) * rr});
    }
    cv.fill(Shape::polygon(star), Color4B(0xd6, 0x2d, 0x2d, 255));
}

void drawEars(ArtPainter& p, const Box& b, Color4B c) {
    // Two tall bunny ears, pink inside, on a headband.
    Canvas& cv = p.canvas();
    const float line = std::max(1.5f, b.side() * 0.04f);
    for (float side : {-1.f, 1.f}) {
        const float x = b.cx() + side * 0.2f * b.w;
        // The ears stay white whatever the entry's colour, which goes to the headband alone. They
        // reach down to 0.84 of the height, and the band, painted afterwards from 0.80, hides
        // their lower ends.
        piece(cv, Shape::ellipse(x, b.y + 0.42f * b.h, 0.13f * b.w, 0.42f * b.h), kWhite, line);
        cv.fill(Shape::ellipse(x, b.y + 0.46f * b.h, 0.06f * b.w, 0.3f * b.h),
                Color4B(0xf4, 0xa6, 0xc0, 255));
    }
    piece(cv, Shape::roundRect(b.x + 0.12f * b.w, b.y + 0.8f * b.h, 0.76f * b.w, 0.18f * b.h, 0.09f * b.h), c,
          line);
}

void drawCape(ArtPainter& p, const Box& b) {
    // A cape from the shoulders, flaring to a scalloped hem, in its colour or pattern, with a badge.
    const ArtEntry& e = p.entry();
    Canvas& cv = p.canvas();
    const float line = std::max(1.5f, b.side() * 0.03f);
    const Color4B c = e.color ? *e.color : p.palette().face;
    Shape cape = Shape::polygon({{b.cx() - 0.22f * b.w, b.y},
                                 {b.cx() + 0.22f * b.w, b.y},
                                 {b.x + 0.98f * b.w, b.y + 0.92f * b.h},
                                 {b.x + 0.02f * b.w, b.y + 0.92f * b.h}});
    // The five scallops are centred at 0.12, 0.31, 0.50, 0.69 and 0.88 of the width. With a radius
    // of 0.1 they just overlap, and the outer two end at 0.02 and 0.98, level with the hem's
    // corners.
    for (int i = 0; i < 5; ++i)
        cape = cape.unite(Shape::circle(b.x + (0.12f + 0.19f * i) * b.w, b.y + 0.9f * b.h, 0.1f * b.w));
    const bool calico = e.pattern == "calico";
    // Only calico swaps the base for white; a panda cape keeps its own colour between the black
    // areas.
    piece(cv, cape, calico ? kWhite : c, line);
    pattern(cv, e.pattern, cape, b, c, line);
    // The collar is painted over the pattern to finish the top edge. The cape takes a pictogram as
    // its badge and does not read the caption.
    cv.fill(Shape::roundRect(b.cx() - 0.26f * b.w, b.y, 0.52f * b.w, 0.08f * b.h, 0.04f * b.h),
            darken(c, 0.3f));
    if (!e.pictogram.empty()) {
        const float s = 0.34f * b.side();
        p.pictogram({b.cx() - s / 2, b.y + 0.45f * b.h - s / 2, s, s});
    }
}

void drawBoots(ArtPainter& p, const Box& b, Color4B c) {
    // A pair of puffy boots, toes outwards, ringed like quilting.
    Canvas& cv = p.canvas();
    const float line = std::max(1.5f, b.side() * 0.05f);
    for (float side : {-1.f, 1.f}) {
        const float cx = b.cx() + side * 0.24f * b.w, w = 0.28f * b.w;
        const Shape shaft = Shape::roundRect(cx - w / 2, b.y, w, 0.8f * b.h, 0.25f * w);
        // Multiplying by `side` shifts the toe away from the middle, so the two boots mirror each
        // other.
        const Shape toe =
            Shape::ellipse(cx + side * 0.06f * b.w, b.y + 0.78f * b.h, 0.19f * b.w, 0.22f * b.h);
        // Joined before drawing, so no outline runs between shaft and toe.
        const Shape boot = shaft.unite(toe);
        piece(cv, boot, c, line);
        // Each ring is a straight bar cut to the boot less its outline, which keeps the dark edge
        // unbroken.
        for (float f : {0.25f, 0.5f})
            cv.fill(Shape::roundRect(cx - w / 2, b.y + f * b.h, w, line, 0).intersect(boot.grow(-line)),
                    darken(c, 0.25f));
        cv.fill(Shape::roundRect(cx - 0.1f * b.w, b.y + 0.93f * b.h, 0.2f * b.w + side * 0.1f * b.w,
                                 0.07f * b.h, 0)
                    .intersect(boot),
                darken(c, 0.5f));
    }
}

void drawPuff(ArtPainter& p, const Box& b) {
    // A round cotton tail: a cluster of soft white tufts.
    Canvas& cv = p.canvas();
    // The tail is sized from `side()` alone, so it stays round in any box. Its tufts reach 1.62 *
    // r from the centre, about 0.42 of that side.
    const float r = 0.26f * b.side();
    Shape puff = Shape::circle(b.cx(), b.cy(), r * 1.2f);
    for (int i = 0; i < 8; ++i) {
        // An eighth of a turn per tuft. Neighbouring centres are about 0.77 * r apart and the
        // tufts 1.24 * r wide, so they merge into one lumpy edge.
        const float a = float(i) * 0.785f;
        puff = puff.unite(Shape::circle(b.cx() + std::sin(a) * r, b.cy() - std::cos(a) * r, r * 0.62f));
    }
    cv.fill(puff, Color4B(0xb8, 0xb4, 0xae, 255));
    // Works like piece() but with fixed greys and white, as the tail ignores the entry's colour.
    // The gradient spans 1.7 * r either way, just past the tufts.
    cv.fill(puff.grow(-std::max(1.5f, 0.03f * b.side())), Color4B(255, 255, 255, 255),
            Color4B(0xe4, 0xe0, 0xda, 255), b.cy() - 1.7f * r, b.cy() + 1.7f * r);
}

}  // namespace

// Compares the text of the names, so a match has to be exact, including case.
bool WornArt::known(const std::string& garment) {
    return std::find_if(kGarments.begin(), kGarments.end(), [&](const char* g) { return garment == g; }) !=
           kGarments.end();
}

// Finds the largest box of the garment's proportions that fits the room and centres it. In a room
// 100 by 100, boots get 100 by 66.7, starting 16.7 down, and a cape gets 75 by 100. Helmet, fur
// hat and any name not listed use 1.35.
Box WornArt::shelfBox(const std::string& garment, const Box& room) {
    // Width over height of each garment standing alone.
    const float aspect = garment == "ears"                         ? 0.8f
                         : garment == "cape"                       ? 0.75f
                         : garment == "boots"                      ? 1.5f
                         : garment == "puff"                       ? 1.f
                         : garment == "shirt" || garment == "suit" ? 0.8f
                                                                   : 1.35f;
    const float w = std::min(room.w, room.h * aspect), h = w / aspect;
    return {room.cx() - w / 2, room.cy() - h / 2, w, h};
}

// Draws into `b` as given, without fitting it first, and paints nothing for a garment it has no
// branch for. Torsos and capes are not handed `c` because they look the colour up themselves.
void WornArt::draw(ArtPainter& p, const Box& b) {
    const ArtEntry& e = p.entry();
    const Color4B c = e.color ? *e.color : p.palette().face;
    const std::string& g = e.garment;
    if (g == "helmet")
        drawHelmet(p, b, c);
    else if (g == "furhat")
        drawFurHat(p, b, c);
    else if (g == "ears")
        drawEars(p, b, c);
    else if (g == "shirt" || g == "suit")
        drawTorso(p, b, g == "suit");
    else if (g == "cape")
        drawCape(p, b);
    else if (g == "boots")
        drawBoots(p, b, c);
    else if (g == "puff")
        drawPuff(p, b);
}

}  // namespace art
