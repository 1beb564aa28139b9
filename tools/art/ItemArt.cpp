#include "tools/art/ItemArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/Caption.h"
#include "tools/art/GroundArt.h"
#include "tools/art/ShapeArt.h"
#include "tools/art/WornArt.h"

using engine::Color4B;

namespace art {

namespace {

// Where each worn part lies on the front-facing mascot (head from 12% to the bottom, ears on top).
Box wornZone(const std::string& shape, const Box& b) {
    struct Zone {
        const char* name;
        float x, y, w, h;
    };
    static const Zone zones[] = {
        {"worn-hat", 0.18f, 0.f, 0.64f, 0.34f},  {"worn-eyes", 0.16f, 0.34f, 0.68f, 0.26f},
        {"worn-coat", 0.2f, 0.74f, 0.6f, 0.26f}, {"worn-feet", 0.05f, 0.84f, 0.9f, 0.16f},
        {"worn-tail", 0.7f, 0.6f, 0.3f, 0.3f},   {"worn-back", 0.f, 0.3f, 1.f, 0.7f}};
    for (const Zone& z : zones)
        if (shape == z.name)
            return {b.x + z.x * b.w, b.y + z.y * b.h, z.w * b.w, z.h * b.h};
    return {};
}

}  // namespace

void ItemArt::draw(ArtPainter& p) {
    const ArtEntry& e = p.entry();
    const Box b = p.bounds();
    const Color4B c = p.base();
    Canvas& cv = p.canvas();
    const std::string& shape = e.shape;
    if (const Box zone = wornZone(shape, b); zone.w > 0) {
        // A piece the mascot wears: drawn where that part of the mascot sits in a picture of the
        // mascot's own size, since worn pictures are centred on the figure.
        if (!e.garment.empty())
            WornArt::draw(p, zone);
        else
            p.pictogram(zone);
        return;
    }
    if (!e.garment.empty()) {
        // The same piece on the store's shelf, filling its picture.
        WornArt::draw(p, WornArt::shelfBox(e.garment, b.inset(b.side() * 0.06f)));
        return;
    }
    if (ShapeArt::draw(p))
        return;
    if (GroundArt::isMaterial(shape)) {
        GroundArt::drawBlock(p, shape);
        return;
    }
    if (shape == "dune-sand" || shape == "dune-snow") {
        GroundArt::drawDrift(p, shape.substr(5));
        return;
    }
    if (shape == "claw") {
        // The mole's arm reaching in from the left: a furry brown arm, a pink paw and three long
        // pale claws pointing right.
        const Color4B fur = c, paw(0xf4, 0x9a, 0xb0, 255), nail(0xf7, 0xf1, 0xe8, 255);
        const float line = std::max(1.5f, b.h * 0.04f);
        const Shape arm = Shape::roundRect(-b.h * 0.3f, b.h * 0.28f, b.w * 0.55f, b.h * 0.44f, b.h * 0.2f);
        cv.fill(arm.grow(line), darken(fur, 0.45f));
        cv.fill(arm, lighten(fur, 0.12f), darken(fur, 0.1f), 0, b.h);
        for (float x = b.w * 0.05f; x < b.w * 0.45f; x += b.w * 0.08f)
            cv.fill(Shape::segment(x, b.h * 0.32f, x + b.w * 0.03f, b.h * 0.4f, line * 0.5f),
                    darken(fur, 0.25f));
        for (float y : {0.3f, 0.5f, 0.7f}) {
            const Shape claw = Shape::polygon({{b.w * 0.6f, b.h * (y - 0.08f)},
                                               {b.w * 0.97f, b.h * (y + 0.02f)},
                                               {b.w * 0.6f, b.h * (y + 0.08f)}});
            cv.fill(claw.grow(line * 0.6f), darken(nail, 0.45f));
            cv.fill(claw, nail, darken(nail, 0.12f), 0, b.h);
        }
        const Shape palm = Shape::ellipse(b.w * 0.55f, b.h * 0.5f, b.w * 0.12f, b.h * 0.34f);
        cv.fill(palm.grow(line), darken(paw, 0.45f));
        cv.fill(palm, lighten(paw, 0.1f), darken(paw, 0.1f), 0, b.h);
        return;
    }
    if (shape == "scale") {
        // The scale under a slider: one notch and value per stop (the caption's words, in order),
        // spread over the slider's track, which runs 1/1.05 of the picture's width.
        std::vector<std::string> stops;
        for (size_t at = 0; at < e.caption.size();) {
            const size_t end = std::min(e.caption.find(' ', at), e.caption.size());
            if (end > at)
                stops.push_back(e.caption.substr(at, end - at));
            at = end + 1;
        }
        const Shape band = Shape::roundRect(0, 0, b.w, b.h, b.h * 0.3f);
        cv.fill(band, lighten(c, 0.1f), darken(c, 0.1f), 0, b.h);
        cv.fill(band.rim(std::max(1.f, b.h * 0.05f)), darken(c, 0.3f));
        const float inset = b.w * (1 - 1 / 1.05f) / 2;
        const Color4B ink = p.inkOn(c);
        for (size_t i = 0; i < stops.size(); ++i) {
            const float x = stops.size() == 1 ? b.cx() : inset + (b.w - 2 * inset) * i / (stops.size() - 1);
            cv.fill(Shape::polygon({{x - b.h * 0.2f, 0}, {x + b.h * 0.2f, 0}, {x, b.h * 0.22f}}),
                    darken(c, 0.4f));
            engine::Image text =
                Caption::render(p.style().captionFont, stops[i], int(b.h * 1.6f), int(b.h * 0.7f));
            if (text.empty())
                continue;
            const float tx = std::clamp(x - text.getWidth() / 2.f, 2.f, b.w - 2 - text.getWidth());
            cv.paintMask(text, int(std::lround(tx)), int(std::lround(b.h * 0.6f - text.getHeight() / 2.f)),
                         ink);
        }
        return;
    }
    if (shape == "card") {
        // A store card: a light face for the picture under a dark band that carries the item's
        // name in white across the top eighth.
        const Box f = b.inset(1);
        const Shape s = p.outline("round", f);
        const float line = std::max(1.f, b.side() * 0.025f);
        cv.fill(s, darken(c, 0.35f));
        cv.fill(s.grow(-line), lighten(c, 0.1f), darken(c, 0.06f), 0, b.h);
        const Color4B band(0x7a, 0x3e, 0x5c, 255);
        cv.fill(s.grow(-line).intersect(Shape::roundRect(0, 0, b.w, b.h * 0.245f, 0)), lighten(band, 0.1f),
                band, 0, b.h * 0.245f);
        return;
    }
    if (shape == "desk") {
        // A wooden desk seen from the front: its top, two drawer stacks with brass knobs, and a lamp
        // and papers on top.
        const float top = b.h * 0.3f;
        cv.fill(Shape::roundRect(b.w * 0.06f, top + b.h * 0.08f, b.w * 0.88f, b.h * 0.62f, 4),
                darken(c, 0.35f));
        cv.fill(Shape::roundRect(b.w * 0.08f, top + b.h * 0.1f, b.w * 0.84f, b.h * 0.58f, 3),
                lighten(c, 0.08f), darken(c, 0.1f), top, b.h);
        for (float x : {0.1f, 0.64f})
            for (int i = 0; i < 3; ++i) {
                const Box d{b.w * x, top + b.h * (0.13f + i * 0.18f), b.w * 0.26f, b.h * 0.15f};
                cv.fill(Shape::roundRect(d.x, d.y, d.w, d.h, 3), darken(c, 0.25f));
                cv.fill(Shape::roundRect(d.x + 2, d.y + 2, d.w - 4, d.h - 4, 2), lighten(c, 0.05f));
                cv.fill(Shape::circle(d.cx(), d.cy(), b.h * 0.022f), Color4B(0xd9, 0xa4, 0x3a, 255));
            }
        cv.fill(Shape::roundRect(0, top, b.w, b.h * 0.1f, 4), lighten(c, 0.2f), c, top, top + b.h * 0.1f);
        cv.fill(Shape::roundRect(b.w * 0.55f, top - b.h * 0.05f, b.w * 0.2f, b.h * 0.05f, 1),
                Color4B(0xfd, 0xf6, 0xe3, 255));
        cv.fill(Shape::roundRect(b.w * 0.57f, top - b.h * 0.08f, b.w * 0.18f, b.h * 0.04f, 1),
                Color4B(0xf0, 0xe8, 0xd0, 255));
        const Color4B lamp(0x2e, 0x7d, 0x32, 255);
        cv.fill(Shape::roundRect(b.w * 0.2f, top - b.h * 0.04f, b.w * 0.1f, b.h * 0.04f, 2),
                Color4B(0xc9, 0x9a, 0x3a, 255));
        cv.fill(Shape::segment(b.w * 0.25f, top - b.h * 0.03f, b.w * 0.25f, top - b.h * 0.2f, b.w * 0.008f),
                Color4B(0xc9, 0x9a, 0x3a, 255));
        cv.fill(Shape::polygon({{b.w * 0.17f, top - b.h * 0.14f},
                                {b.w * 0.33f, top - b.h * 0.14f},
                                {b.w * 0.29f, top - b.h * 0.26f},
                                {b.w * 0.21f, top - b.h * 0.26f}}),
                lighten(lamp, 0.2f), lamp, top - b.h * 0.26f, top - b.h * 0.14f);
        cv.fill(Shape::polygon({{b.w * 0.17f, top - b.h * 0.14f},
                                {b.w * 0.33f, top - b.h * 0.14f},
                                {b.w * 0.45f, top},
                                {b.w * 0.05f, top}}),
                withAlpha(Color4B(0xff, 0xf3, 0xb0, 255), 0.35f));
        return;
    }
    if (shape == "stamp") {
        // A rubber stamp standing upright: a round wooden knob on a turned neck, a wide block and the
        // red rubber face along its foot.
        const float line = std::max(2.f, b.side() * 0.02f);
        const Color4B wood = c, block(0x4a, 0x4e, 0x54, 255), rubber(0xc6, 0x28, 0x28, 255);
        const Shape knob = Shape::ellipse(b.cx(), b.h * 0.15f, b.w * 0.3f, b.h * 0.13f);
        const Shape neck = Shape::polygon({{b.cx() - b.w * 0.1f, b.h * 0.24f},
                                           {b.cx() + b.w * 0.1f, b.h * 0.24f},
                                           {b.cx() + b.w * 0.2f, b.h * 0.5f},
                                           {b.cx() - b.w * 0.2f, b.h * 0.5f}});
        const Shape collar =
            Shape::roundRect(b.w * 0.22f, b.h * 0.48f, b.w * 0.56f, b.h * 0.07f, b.h * 0.02f);
        const Shape base = Shape::roundRect(b.w * 0.05f, b.h * 0.55f, b.w * 0.9f, b.h * 0.3f, b.h * 0.025f);
        const Shape pad = Shape::roundRect(b.w * 0.03f, b.h * 0.85f, b.w * 0.94f, b.h * 0.12f, b.h * 0.015f);
        for (const auto& [part, colour] :
             {std::pair{pad, rubber}, std::pair{base, block}, std::pair{neck, wood}, std::pair{collar, block},
              std::pair{knob, wood}}) {
            cv.fill(part, darken(colour, 0.5f));
            cv.fill(part.grow(-line), lighten(colour, 0.18f), darken(colour, 0.12f), part.y0, part.y1);
        }
        // Turned wood catches the light down its left side.
        const Color4B shine = withAlpha(Color4B(255, 255, 255, 255), 0.35f);
        cv.fill(Shape::ellipse(b.cx() - b.w * 0.12f, b.h * 0.1f, b.w * 0.08f, b.h * 0.04f), shine);
        cv.fill(
            Shape::segment(b.cx() - b.w * 0.08f, b.h * 0.27f, b.cx() - b.w * 0.15f, b.h * 0.47f, b.w * 0.02f),
            shine);
        cv.fill(Shape::roundRect(b.w * 0.09f, b.h * 0.58f, b.w * 0.82f, b.h * 0.03f, b.h * 0.01f),
                withAlpha(Color4B(255, 255, 255, 255), 0.18f));
        // The rubber's raised letters, seen edge-on as ridges.
        for (float x = b.w * 0.1f; x < b.w * 0.9f; x += b.w * 0.09f)
            cv.fill(Shape::roundRect(x, b.h * 0.955f, b.w * 0.05f, b.h * 0.02f, 1), darken(rubber, 0.3f));
        return;
    }
    if (shape == "arrow") {
        // A bold arrow pointing right across the whole picture (flipped by the screen to point left).
        const float line = std::max(1.5f, b.side() * 0.06f);
        const Shape arrow =
            Shape::roundRect(b.w * 0.04f, b.h * 0.32f, b.w * 0.56f, b.h * 0.36f, b.h * 0.06f)
                .unite(Shape::polygon(
                    {{b.w * 0.5f, b.h * 0.04f}, {b.w * 0.97f, b.h * 0.5f}, {b.w * 0.5f, b.h * 0.96f}}));
        cv.fill(arrow.grow(line * 0.5f), darken(c, 0.6f));
        cv.fill(arrow.grow(-line * 0.5f), lighten(c, 0.35f), darken(c, 0.12f), 0, b.h);
        return;
    }
    if (shape == "wedge") {
        // One slice of a wheel: its point at the middle of the left edge, its arc on the right, as wide
        // as the picture is high.
        const Shape cone = Shape::polygon({{0, b.h / 2}, {b.w, 0}, {b.w, b.h}});
        const Shape s = cone.intersect(Shape::circle(0, b.h / 2, b.w - 1));
        cv.fill(s, c);
        cv.fill(s.rim(std::max(1.f, b.side() * 0.02f)), darken(c, 0.12f));
    } else if (shape == "clockface") {
        // Twelve hour marks around the rim; the quarters longer.
        const float r = b.side() / 2;
        for (int i = 0; i < 12; ++i) {
            const float a = i * 0.5236f;
            const float in = i % 3 == 0 ? 0.72f : 0.8f;
            cv.fill(Shape::segment(b.cx() + std::sin(a) * r * in, b.cy() - std::cos(a) * r * in,
                                   b.cx() + std::sin(a) * r * 0.9f, b.cy() - std::cos(a) * r * 0.9f,
                                   r * (i % 3 == 0 ? 0.04f : 0.025f)),
                    c);
        }
        cv.fill(Shape::circle(b.cx(), b.cy(), r * 0.06f), c);
    } else if (shape == "balloon") {
        const Shape body = Shape::ellipse(b.cx(), b.h * 0.4f, b.w * 0.42f, b.h * 0.38f);
        cv.fill(
            Shape::segment(b.cx(), b.h * 0.78f, b.cx() - b.w * 0.05f, b.h - 1, std::max(0.8f, b.w * 0.012f)),
            darken(c, 0.3f));
        cv.fill(Shape::polygon({{b.cx(), b.h * 0.76f},
                                {b.cx() - b.w * 0.06f, b.h * 0.82f},
                                {b.cx() + b.w * 0.06f, b.h * 0.82f}}),
                darken(c, 0.15f));
        cv.fill(body, lighten(c, 0.2f), darken(c, 0.15f), 0, b.h * 0.8f);
        cv.fill(Shape::ellipse(b.cx() - b.w * 0.15f, b.h * 0.24f, b.w * 0.08f, b.h * 0.1f),
                withAlpha(Color4B(255, 255, 255, 255), 0.5f));
    } else if (shape == "can") {
        // A bin: a tapering body with ribs, open at the top.
        const Shape body =
            Shape::polygon({{b.w * 0.08f, 0}, {b.w * 0.92f, 0}, {b.w * 0.82f, b.h}, {b.w * 0.18f, b.h}});
        cv.fill(body, darken(c, 0.2f));
        cv.fill(body.grow(-std::max(1.f, b.side() * 0.03f)), lighten(c, 0.1f), darken(c, 0.1f), 0, b.h);
        for (float f : {0.3f, 0.5f, 0.7f})
            cv.fill(Shape::segment(b.w * f, b.h * 0.12f, b.w * (0.5f + (f - 0.5f) * 0.8f), b.h * 0.88f,
                                   b.side() * 0.02f),
                    darken(c, 0.18f));
    } else if (shape == "crumple") {
        // A ball of paper: a lumpy disc with a few creases.
        const Shape s = Shape::circle(b.cx(), b.cy(), b.side() * 0.42f)
                            .unite(Shape::circle(b.w * 0.32f, b.h * 0.36f, b.side() * 0.22f))
                            .unite(Shape::circle(b.w * 0.68f, b.h * 0.62f, b.side() * 0.24f));
        cv.fill(s, darken(c, 0.25f));
        cv.fill(s.grow(-std::max(1.f, b.side() * 0.025f)), lighten(c, 0.1f), darken(c, 0.08f), 0, b.h);
        cv.fill(Shape::segment(b.w * 0.3f, b.h * 0.45f, b.w * 0.55f, b.h * 0.35f, b.side() * 0.012f),
                darken(c, 0.2f));
        cv.fill(Shape::segment(b.w * 0.45f, b.h * 0.7f, b.w * 0.7f, b.h * 0.48f, b.side() * 0.012f),
                darken(c, 0.2f));
    } else if (shape == "stand") {
        // A meter's stand, drawn stretched to the meter's width: a post in the middle on a low foot, the
        // rest clear so that the scenery shows beside it.
        const float post = 0.16f * b.w, foot = std::max(4.f, 0.05f * b.h);
        cv.fill(Shape::roundRect(0.5f * (b.w - post), 0, post, b.h - foot, 0), lighten(c, 0.1f),
                darken(c, 0.15f), 0, b.h);
        cv.fill(Shape::roundRect(0.2f * b.w, b.h - foot, 0.6f * b.w, foot, 0.5f * foot), darken(c, 0.2f));
    } else if (shape == "signature-line") {
        // Where a name is signed: a pale field with the line to sign on near its foot, so that the ink
        // of a signature shows over it.
        cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), withAlpha(lighten(c, 0.9f), 0.55f));
        const float line = std::max(2.f, b.h * 0.06f);
        cv.fill(Shape::roundRect(0.04f * b.w, 0.8f * b.h, 0.92f * b.w, line, 0), c);
    } else if (shape == "fade") {
        cv.fill(Shape::roundRect(0, 0, b.w, b.h, 0), c, withAlpha(c, 0), 0, b.h);
    } else if (shape == "ring") {
        cv.fill(p.outline("circle", b.inset(0.5f)).rim(std::max(2.f, b.side() * 0.08f)), lighten(c, 0.1f),
                darken(c, 0.1f), 0, b.h);
    } else if (!shape.empty() || e.pictogram.empty()) {
        const std::string face = shape.empty() ? "round" : (shape == "ellipse" ? "circle" : shape);
        const Shape s = p.outline(face, b.inset(0.5f));
        const float line = std::max(1.f, b.side() * 0.03f);
        if (b.side() >= 8) {
            cv.fill(s, darken(c, 0.22f));
            cv.fill(s.grow(-line), lighten(c, 0.12f), darken(c, 0.06f), 0, b.h);
        } else {
            cv.fill(s, c);
        }
    }
    if (!e.pictogram.empty() || !e.symbol.empty() || !e.caption.empty()) {
        if (shape.empty() && e.caption.empty())
            p.pictogram(b.inset(b.side() * 0.04f));
        else
            p.content(b, p.inkOn(c));
    }
    if (e.state == "inactive" || e.state == "empty") {
        cv.desaturate(p.style().inactiveGrey);
        cv.fade(0.6f);
    }
}

}  // namespace art
