#include "tools/art/CharacterArt.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Caption.h"
#include "tools/art/CreatureArt.h"

using engine::Color4B;

namespace art {

namespace {

const Color4B kEyeInk(0x3a, 0x24, 0x2c, 255);

void eye(Canvas& cv, float x, float y, float r, bool closed, bool half = false) {
    if (closed) {
        cv.fill(Shape::segment(x - r, y, x, y + r * 0.5f, r * 0.3f)
                    .unite(Shape::segment(x, y + r * 0.5f, x + r, y, r * 0.3f)),
                kEyeInk);
        return;
    }
    if (half) {
        // Half way through a blink: the lid lowered over the eye.
        cv.fill(Shape::ellipse(x, y + r * 0.4f, r * 0.8f, r * 0.45f), kEyeInk);
        return;
    }
    cv.fill(Shape::ellipse(x, y, r * 0.8f, r), kEyeInk);
    cv.fill(Shape::circle(x + r * 0.28f, y - r * 0.35f, r * 0.3f), Color4B(255, 255, 255, 230));
}

void smile(Canvas& cv, float cx, float y, float half, float width) {
    Shape s = Shape::segment(cx - half, y, cx - half * 0.4f, y + half * 0.4f, width);
    s = s.unite(Shape::segment(cx - half * 0.4f, y + half * 0.4f, cx + half * 0.4f, y + half * 0.4f, width));
    s = s.unite(Shape::segment(cx + half * 0.4f, y + half * 0.4f, cx + half, y, width));
    cv.fill(s, kEyeInk);
}

}  // namespace

Shape CharacterArt::frontPig(const Box& b) {
    const Shape head =
        Shape::ellipse(b.x + 0.5f * b.w, b.y + 0.56f * b.h, 0.5f * b.w - 1.f, 0.44f * b.h - 1.f);
    const Shape leftEar = Shape::ellipse(b.x + 0.24f * b.w, b.y + 0.17f * b.h, 0.15f * b.w, 0.16f * b.h);
    const Shape rightEar = Shape::ellipse(b.x + 0.76f * b.w, b.y + 0.17f * b.h, 0.15f * b.w, 0.16f * b.h);
    return head.unite(leftEar).unite(rightEar);
}

Shape CharacterArt::sidePig(const Box& b, float stride, bool leap) {
    auto X = [&](float f) { return b.x + f * b.w; };
    auto Y = [&](float f) { return b.y + f * b.h; };
    Shape s = Shape::ellipse(X(0.46f), Y(0.5f), 0.36f * b.w, 0.34f * b.h);
    s = s.unite(Shape::ellipse(X(0.73f), Y(0.44f), 0.17f * b.w, 0.28f * b.h));
    s = s.unite(Shape::roundRect(X(0.82f), Y(0.36f), 0.16f * b.w, 0.24f * b.h, 0.06f * b.h));
    // A pointed ear with soft corners.
    s = s.unite(Shape::polygon({{X(0.645f), Y(0.26f)}, {X(0.685f), Y(0.06f)}, {X(0.77f), Y(0.22f)}})
                    .grow(0.025f * b.h));
    if (stride == 0 && !leap) {
        for (float lx : {0.22f, 0.34f, 0.55f, 0.67f})
            s = s.unite(Shape::roundRect(X(lx), Y(0.6f), 0.085f * b.w, 0.38f * b.h, 0.03f * b.w));
    } else {
        // Each leg swings from its hip; the near and far leg of a pair a little apart.
        const float legs[4][2] = {{0.26f, 1.f}, {0.38f, 0.6f}, {0.59f, -1.f}, {0.71f, -0.6f}};
        for (int i = 0; i < 4; ++i) {
            const float hx = legs[i][0], swing = leap ? (i < 2 ? -0.75f : 0.75f) : 0.5f * stride * legs[i][1];
            const float len = 0.34f;
            const float fx = hx + std::sin(swing) * len * b.h / b.w, fy = 0.62f + std::cos(swing) * len;
            s = s.unite(Shape::segment(X(hx), Y(0.62f), X(fx), Y(fy), 0.05f * b.w));
        }
    }
    // A curly tail at the back.
    s = s.unite(Shape::segment(X(0.11f), Y(0.46f), X(0.05f), Y(0.42f), 0.018f * b.w));
    s = s.unite(Shape::segment(X(0.05f), Y(0.42f), X(0.035f), Y(0.34f), 0.018f * b.w));
    s = s.unite(Shape::segment(X(0.035f), Y(0.34f), X(0.075f), Y(0.3f), 0.018f * b.w));
    s = s.unite(Shape::segment(X(0.075f), Y(0.3f), X(0.09f), Y(0.36f), 0.018f * b.w));
    return s;
}

void CharacterArt::backPig(Canvas& cv, const Box& b, Color4B c, float lift, bool hurt) {
    auto X = [&](float f) { return b.x + f * b.w; };
    // Room above for the ears at the top of a bound.
    auto Y = [&](float f) { return b.y + (0.07f + 0.9f * f) * b.h; };
    const float line = std::max(1.5f, b.side() * 0.025f);
    const Color4B edge = darken(c, 0.35f), hoof = darken(c, 0.5f);
    auto part = [&](const Shape& s, Color4B col) {
        cv.fill(s.grow(line * 0.5f), edge);
        cv.fill(s.grow(-line * 0.5f), lighten(col, 0.12f), darken(col, 0.08f), s.y0, s.y1);
    };
    const float up = 0.1f * lift;  // how far the body has risen off the track
    const float squash = 1.f - 0.12f * (1.f - lift);
    // Hind legs: bent and spread on the ground, pushing off and then tucked under in the air.
    for (int side : {-1, 1}) {
        const float hx = 0.5f + side * 0.16f, hy = 0.7f - up;
        const float fx = 0.5f + side * (0.24f - 0.1f * lift), fy = 0.96f - up * 0.6f - 0.1f * lift * lift;
        part(Shape::segment(X(hx), Y(hy), X(fx), Y(fy), 0.07f * b.w), c);
        cv.fill(Shape::ellipse(X(fx), Y(fy) + 0.02f * b.h, 0.07f * b.w, 0.035f * b.h), hoof);
    }
    // The front legs show between them, reaching forward (up the track) as it lands.
    for (int side : {-1, 1}) {
        const float fx = 0.5f + side * 0.07f, fy = 0.9f - up - 0.08f * lift;
        part(Shape::segment(X(0.5f + side * 0.07f), Y(0.7f - up), X(fx), Y(fy), 0.05f * b.w),
             darken(c, 0.12f));
    }
    const Shape body = Shape::ellipse(X(0.5f), Y(0.58f - up), 0.35f * b.w, 0.3f * b.h * squash);
    part(body, c);
    // The back of the head over the shoulders, with the coin slot that makes it a piggy bank.
    part(Shape::ellipse(X(0.5f), Y(0.3f - up), 0.25f * b.w, 0.19f * b.h), c);
    cv.fill(Shape::roundRect(X(0.43f), Y(0.2f - up), 0.14f * b.w, 0.035f * b.h, 0.018f * b.h),
            darken(c, 0.5f));
    // Ears fly up as it rises and flop out as it lands.
    for (int side : {-1, 1}) {
        const float bx = 0.5f + side * 0.16f, by = 0.2f - up;
        const float tx = 0.5f + side * (0.36f - 0.1f * lift), ty = 0.14f - up - 0.05f * lift;
        const Shape ear =
            Shape::polygon({{X(bx - 0.08f), Y(by + 0.04f)}, {X(bx + 0.08f), Y(by + 0.04f)}, {X(tx), Y(ty)}})
                .grow(0.02f * b.h);
        part(ear, c);
        cv.fill(Shape::polygon({{X(bx - 0.04f), Y(by + 0.02f)},
                                {X(bx + 0.04f), Y(by + 0.02f)},
                                {X(bx + (tx - bx) * 0.7f), Y(by + (ty - by) * 0.7f)}}),
                darken(c, 0.15f));
    }
    // The curly tail springs up as it bounds.
    const float tx = 0.5f, ty = 0.62f - up, r = 0.05f * b.w;
    const float spring = 1.f + 0.4f * lift;
    Shape tail = Shape::segment(X(tx), Y(ty), X(tx) + r, Y(ty) - r * spring, 0.018f * b.w);
    tail = tail.unite(
        Shape::segment(X(tx) + r, Y(ty) - r * spring, X(tx), Y(ty) - 2 * r * spring, 0.018f * b.w));
    tail = tail.unite(
        Shape::segment(X(tx), Y(ty) - 2 * r * spring, X(tx) - r * 0.7f, Y(ty) - r * spring, 0.018f * b.w));
    cv.fill(tail.grow(line * 0.5f), edge);
    cv.fill(tail, lighten(c, 0.1f));
    if (hurt) {
        // Knocked about: stars spin round its head.
        for (int i = 0; i < 3; ++i) {
            const float a = i * 2.094f, sx = X(0.5f + 0.32f * std::cos(a)),
                        sy = Y(0.1f + 0.06f * std::sin(a));
            const float sr = 0.05f * b.w;
            cv.fill(Shape::polygon({{sx, sy - sr},
                                    {sx + sr * 0.3f, sy - sr * 0.3f},
                                    {sx + sr, sy},
                                    {sx + sr * 0.3f, sy + sr * 0.3f},
                                    {sx, sy + sr},
                                    {sx - sr * 0.3f, sy + sr * 0.3f},
                                    {sx - sr, sy},
                                    {sx - sr * 0.3f, sy - sr * 0.3f}}),
                    Color4B(0xff, 0xd2, 0x3f, 255));
        }
    }
}

namespace {

// The goal's empty pig reads like a measuring jug: a dashed line and its share at a quarter, half and
// three quarters of the way up. The filled pig grows from the middle of the picture's foot, so its top
// passes each line just as the savings reach that share.
void drawLevelMarks(Canvas& cv, const ArtStyle& style, const Shape& pig, const Box& b, Color4B ink) {
    float top = b.h;
    for (int y = 0; y < int(b.h) && top == b.h; ++y)
        for (int x = 0; x < int(b.w); x += 2)
            if (pig.depth(x + 0.5f, y + 0.5f) > 0) {
                top = float(y);
                break;
            }
    const Shape inside = pig.grow(-std::max(3.f, b.side() * 0.05f));
    const float dash = std::max(4.f, b.w * 0.03f), width = std::max(1.f, b.h * 0.012f);
    const char* shares[] = {"25%", "50%", "75%"};
    for (int i = 0; i < 3; ++i) {
        const float y = b.h - (b.h - top) * 0.25f * float(i + 1);
        for (float x = 0; x < b.w; x += 2 * dash)
            cv.fill(Shape::roundRect(x, y - width / 2, dash, width, 0).intersect(inside), ink);
        engine::Image text =
            Caption::render(style.captionFont, shares[i], int(b.w * 0.14f), int(b.h * 0.08f));
        if (!text.empty())
            cv.paintMask(text, int(b.w * 0.5f - text.getWidth() / 2.f), int(y - width - text.getHeight()),
                         ink);
    }
}

}  // namespace

void CharacterArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    Canvas& cv = p.canvas();
    const Box b = p.bounds();
    const Color4B c = p.base();
    const bool closed = e.state == "blink";
    const float line = std::max(1.5f, b.side() * 0.025f);
    if (CreatureArt::knows(e.shape)) {
        CreatureArt::draw(p);
        return;
    }
    if (e.shape == "pig-fill" || e.shape == "pig-side-fill") {
        // The filling: the same silhouette, plain, so a tint or a pie cut of it fits the outline.
        cv.fill(e.shape == "pig-fill" ? frontPig(b) : sidePig(b), c);
        return;
    }
    if (e.shape == "pig-outline" || e.shape == "pig-side-outline") {
        const Shape s = e.shape == "pig-outline" ? frontPig(b) : sidePig(b);
        cv.fill(s, darken(c, 0.3f));
        cv.fill(s.grow(-line * 1.3f), c);
        if (e.shape == "pig-side-outline")
            drawLevelMarks(cv, p.style(), s, b, darken(c, 0.45f));
        return;
    }
    if (e.shape == "pig") {
        const Shape s = frontPig(b);
        cv.fill(s, darken(c, 0.3f));
        cv.fill(s.grow(-line), lighten(c, 0.12f), darken(c, 0.06f), 0, b.h);
        const Color4B inner = darken(c, 0.14f);
        cv.fill(Shape::ellipse(b.w * 0.24f, b.h * 0.18f, b.w * 0.08f, b.h * 0.09f), inner);
        cv.fill(Shape::ellipse(b.w * 0.76f, b.h * 0.18f, b.w * 0.08f, b.h * 0.09f), inner);
        cv.fill(Shape::ellipse(b.w * 0.22f, b.h * 0.66f, b.w * 0.08f, b.h * 0.05f),
                withAlpha(Color4B(0xff, 0x7a, 0x9a, 255), 0.45f));
        cv.fill(Shape::ellipse(b.w * 0.78f, b.h * 0.66f, b.w * 0.08f, b.h * 0.05f),
                withAlpha(Color4B(0xff, 0x7a, 0x9a, 255), 0.45f));
        eye(cv, b.w * 0.35f, b.h * 0.47f, b.side() * 0.055f, closed, e.state == "half");
        eye(cv, b.w * 0.65f, b.h * 0.47f, b.side() * 0.055f, closed, e.state == "half");
        const Shape snout = Shape::ellipse(b.w * 0.5f, b.h * 0.65f, b.w * 0.17f, b.h * 0.1f);
        cv.fill(snout, darken(c, 0.3f));
        cv.fill(snout.grow(-line * 0.8f), darken(c, 0.08f), darken(c, 0.16f), b.h * 0.55f, b.h * 0.75f);
        cv.fill(Shape::ellipse(b.w * 0.44f, b.h * 0.65f, b.w * 0.03f, b.h * 0.04f), kEyeInk);
        cv.fill(Shape::ellipse(b.w * 0.56f, b.h * 0.65f, b.w * 0.03f, b.h * 0.04f), kEyeInk);
        // Through a cycle the mouth opens and closes (talking, chewing); closed it is a smile.
        const float open = std::sin(e.turn * 3.14159265f);
        if (open > 0.05f)
            cv.fill(Shape::ellipse(b.w * 0.5f, b.h * 0.82f, b.w * 0.07f, b.h * 0.05f * open), kEyeInk);
        else
            smile(cv, b.w * 0.5f, b.h * 0.8f, b.w * 0.09f, std::max(1.f, b.side() * 0.014f));
        return;
    }
    if (e.shape == "pig-back") {
        // Frames 0 to 5 of a bound are turns 0 to 5/6.
        backPig(cv, b, c, std::clamp(e.turn * 1.2f, 0.f, 1.f), e.state == "blink");
        return;
    }
    if (e.shape == "pig-side") {
        const Shape s =
            sidePig(b, e.turn == 0 ? 0.f : std::sin(e.turn * 6.2831853f) * 1.4f, e.state == "jump");
        cv.fill(s, darken(c, 0.3f));
        cv.fill(s.grow(-line), lighten(c, 0.12f), darken(c, 0.08f), 0, b.h);
        // The coin slot on its back makes it a piggy bank.
        cv.fill(Shape::roundRect(b.w * 0.38f, b.h * 0.2f, b.w * 0.14f, b.h * 0.05f, b.h * 0.025f),
                darken(c, 0.45f));
        cv.fill(Shape::ellipse(b.w * 0.9f, b.h * 0.48f, b.w * 0.07f, b.h * 0.11f), darken(c, 0.12f));
        cv.fill(Shape::ellipse(b.w * 0.885f, b.h * 0.45f, b.w * 0.012f, b.h * 0.03f), kEyeInk);
        cv.fill(Shape::ellipse(b.w * 0.925f, b.h * 0.45f, b.w * 0.012f, b.h * 0.03f), kEyeInk);
        eye(cv, b.w * 0.76f, b.h * 0.34f, b.side() * 0.06f, closed);
        cv.fill(Shape::ellipse(b.w * 0.74f, b.h * 0.54f, b.w * 0.04f, b.h * 0.04f),
                withAlpha(Color4B(0xff, 0x7a, 0x9a, 255), 0.5f));
        return;
    }
    if (!e.pictogram.empty()) {
        p.pictogram(b.inset(b.side() * 0.04f));
        return;
    }
    // A plain body with eyes, in the character's colour.
    const Shape body = Shape::roundRect(b.w * 0.1f, b.h * 0.12f, b.w * 0.8f, b.h * 0.84f, b.side() * 0.35f);
    cv.fill(body, darken(c, 0.25f));
    cv.fill(body.grow(-line), lighten(c, 0.12f), darken(c, 0.08f), 0, b.h);
    eye(cv, b.w * 0.38f, b.h * 0.4f, b.side() * 0.07f, closed);
    eye(cv, b.w * 0.62f, b.h * 0.4f, b.side() * 0.07f, closed);
}

}  // namespace art
