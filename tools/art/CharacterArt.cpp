#include "tools/art/CharacterArt.h"

#include <algorithm>
#include <cmath>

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

Shape CharacterArt::sidePig(const Box& b) {
    auto X = [&](float f) { return b.x + f * b.w; };
    auto Y = [&](float f) { return b.y + f * b.h; };
    Shape s = Shape::ellipse(X(0.46f), Y(0.5f), 0.36f * b.w, 0.34f * b.h);
    s = s.unite(Shape::ellipse(X(0.73f), Y(0.44f), 0.17f * b.w, 0.28f * b.h));
    s = s.unite(Shape::roundRect(X(0.82f), Y(0.36f), 0.16f * b.w, 0.24f * b.h, 0.06f * b.h));
    // A pointed ear with soft corners.
    s = s.unite(Shape::polygon({{X(0.645f), Y(0.26f)}, {X(0.685f), Y(0.06f)}, {X(0.77f), Y(0.22f)}})
                    .grow(0.025f * b.h));
    for (float lx : {0.22f, 0.34f, 0.55f, 0.67f})
        s = s.unite(Shape::roundRect(X(lx), Y(0.6f), 0.085f * b.w, 0.38f * b.h, 0.03f * b.w));
    // A curly tail at the back.
    s = s.unite(Shape::segment(X(0.11f), Y(0.46f), X(0.05f), Y(0.42f), 0.018f * b.w));
    s = s.unite(Shape::segment(X(0.05f), Y(0.42f), X(0.035f), Y(0.34f), 0.018f * b.w));
    s = s.unite(Shape::segment(X(0.035f), Y(0.34f), X(0.075f), Y(0.3f), 0.018f * b.w));
    s = s.unite(Shape::segment(X(0.075f), Y(0.3f), X(0.09f), Y(0.36f), 0.018f * b.w));
    return s;
}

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
    if (e.shape == "pig-side") {
        const Shape s = sidePig(b);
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
