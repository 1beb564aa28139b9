/*
 * Draws the shared parts of a picture onto one canvas sized from the entry. A control such as
 * ButtonArt calls face() first and passes the box it returns to content(), because a pressed face
 * sits lower and its content must move with it. Fills are layered from back to front, so their
 * order decides what stays visible. Sizes scale with the box, with pixel floors that keep thin
 * parts visible in small pictures.
 */
#include "tools/art/ArtPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Caption.h"
#include "tools/art/Symbol.h"

using engine::Color4B;

namespace art {

// The entry, the style and the pictogram source are held by reference, and palette_ refers to a
// palette inside the style, so all of them must outlive the painter.
ArtPainter::ArtPainter(const ArtEntry& entry, const ArtStyle& style, Pictogram& pictograms)
    : entry_(entry),
      style_(style),
      palette_(style.palette(entry.section)),
      pictograms_(pictograms),
      canvas_(entry.width, entry.height) {}

Color4B ArtPainter::base() const {
    return entry_.color ? *entry_.color : palette_.face;
}

Color4B ArtPainter::inkOn(Color4B face) const {
    if (luminance(face) < 0.72f)
        return palette_.ink;
    return Color4B(0x2b, 0x33, 0x3b, 255);
}

Shape ArtPainter::outline(const std::string& shape, const Box& b) const {
    if (shape == "circle" || shape == "ring" || shape == "disc")
        return Shape::ellipse(b.cx(), b.cy(), b.w / 2, b.h / 2);
    if (shape == "pill")
        return Shape::roundRect(b.x, b.y, b.w, b.h, b.side() / 2);
    if (shape == "rect")
        return Shape::roundRect(b.x, b.y, b.w, b.h, std::min(2.f, b.side() * 0.04f));
    // Any other name, the empty one included, ends as a rounded rectangle: a side of 50 at the
    // default 0.22 gives a corner radius of 11.
    return Shape::roundRect(b.x, b.y, b.w, b.h, b.side() * style_.cornerRadius);
}

Box ArtPainter::face(const std::string& shape, Color4B color, const Box& room, bool pressed) {
    const float drop = std::max(1.f, room.h * style_.shadowOffset);
    const float line = std::max(1.f, room.side() * style_.outline);
    // Space for the shadow is kept inside the room. For 100 by 100 and the default style, drop is
    // 5 and the face is 98 by 93 at y 1; pressed, it moves to y 6 and ends at 99, still within the
    // room.
    Box f{room.x + 1, room.y + 1, room.w - 2, room.h - 2 - drop};
    if (pressed) {
        f.y += drop;
        color = darken(color, style_.pressedDarken);
    }
    const Shape s = outline(shape, f);
    if (!pressed)
        canvas_.shadow(s.offset(0, drop).grow(-drop * 0.3f), drop,
                       withAlpha(Color4B(0, 0, 0, 255), style_.shadowAlpha));
    canvas_.fill(s, darken(color, 0.28f));  // the outline
    const Shape inner = s.grow(-line);
    canvas_.fill(inner, lighten(color, style_.gradient), darken(color, style_.gradient * 0.5f), f.y,
                 f.y + f.h);
    if (pressed) {
        // Pressed in: a shade along the top instead of a highlight.
        canvas_.fill(inner.intersect(inner.offset(0, drop).grow(0).subtract(inner.offset(0, drop * 1.6f))),
                     withAlpha(Color4B(0, 0, 0, 255), 0.22f));
    } else if (style_.highlight > 0) {
        const Shape band = inner.grow(-line).intersect(Shape::roundRect(f.x, f.y, f.w, f.h * 0.45f, 0));
        canvas_.fill(band, withAlpha(Color4B(255, 255, 255, 255), style_.highlight),
                     withAlpha(Color4B(255, 255, 255, 255), 0.f), f.y, f.y + f.h * 0.45f);
    }
    return f;
}

void ArtPainter::pictogram(const Box& b, float opacity) {
    if (!entry_.pictogram.empty()) {
        engine::Image glyph = pictograms_.render(entry_.pictogram);
        if (glyph.empty())
            return;
        // The smaller ratio keeps the glyph's proportions: 136 by 128 in a 68 by 68 box gives 0.5,
        // so it is painted 68 by 64, centred.
        const float k = std::min(b.w / glyph.getWidth(), b.h / glyph.getHeight());
        const float w = glyph.getWidth() * k, h = glyph.getHeight() * k;
        canvas_.paint(glyph, b.cx() - w / 2, b.cy() - h / 2, w, h, opacity);
    } else if (!entry_.symbol.empty()) {
        Symbol::draw(canvas_, entry_.symbol, b.cx(), b.cy(), b.side(), withAlpha(palette_.ink, opacity));
    }
}

void ArtPainter::content(const Box& b, Color4B ink) {
    const bool mark = !entry_.pictogram.empty() || !entry_.symbol.empty();
    const bool words = !entry_.caption.empty();
    const float pad = std::max(2.f, b.side() * 0.12f);
    const Box room = b.inset(pad);
    Box markBox = room, textBox = room;
    if (mark && words) {
        if (room.w > room.h * 1.6f) {
            // Wide: the mark on the left, the words beside it.
            markBox = {room.x, room.y, room.h, room.h};
            textBox = {room.x + room.h + pad * 0.5f, room.y, room.w - room.h - pad * 0.5f, room.h};
        } else {
            // Stacked: the mark gets 62% of the height and the words 36%, with a 2% gap between
            // them.
            markBox = {room.x, room.y, room.w, room.h * 0.62f};
            textBox = {room.x, room.y + room.h * 0.64f, room.w, room.h * 0.36f};
        }
    }
    if (mark) {
        // Padding of 12% at both edges leaves 76% of the shorter side, so dividing by 0.76 makes
        // pictogramScale relative to the whole box: a square of 100 leaves 76, and 0.62 / 0.76 *
        // 76 is 62. Beside a caption the mark fills its own part instead.
        const float s = (words ? 1.f : style_.pictogramScale / 0.76f) * std::min(markBox.w, markBox.h);
        const Box sq{markBox.cx() - s / 2, markBox.cy() - s / 2, s, s};
        if (!entry_.pictogram.empty())
            pictogram(sq);
        else
            Symbol::draw(canvas_, entry_.symbol, sq.cx(), sq.cy(), s, ink);
        if (entry_.slash) {
            const float w = std::max(1.5f, s * 0.07f);
            const Shape bar =
                Shape::segment(sq.x + s * 0.12f, sq.y + s * 0.12f, sq.x + s * 0.88f, sq.y + s * 0.88f, w);
            // The wider white stroke goes first, so the red one stands out from the mark beneath.
            canvas_.fill(bar.grow(w * 0.5f), Color4B(255, 255, 255, 230));
            canvas_.fill(bar, Color4B(0xd0, 0x21, 0x2a, 255));
        }
    }
    if (words) {
        engine::Image text =
            Caption::render(style_.captionFont, entry_.caption, int(textBox.w), int(textBox.h));
        if (!text.empty()) {
            const int x = int(std::lround(textBox.cx() - text.getWidth() / 2.f));
            const int y = int(std::lround(textBox.cy() - text.getHeight() / 2.f));
            // The shade contrasts with the ink and lies at least one pixel lower; it is painted
            // first so that the ink covers it.
            const Color4B shade = luminance(ink) > 0.5f ? Color4B(0, 0, 0, 90) : Color4B(255, 255, 255, 90);
            canvas_.paintMask(text, x, y + std::max(1, int(text.getHeight() / 24)), shade);
            canvas_.paintMask(text, x, y, ink);
        }
    }
}

void ArtPainter::surface(const std::string& shapeName, Color4B color, const Box& b, bool raised) {
    // Text surfaces keep gentler corners than controls, so their margins stay usable.
    auto outline = [&](const std::string& shape, const Box& box) {
        // The lambda hides the member of the same name. surfaceRadius applies to the exact name
        // "round"; other names, the empty one included, get the member's shapes.
        return shape == "round"
                   ? Shape::roundRect(box.x, box.y, box.w, box.h, box.side() * style_.surfaceRadius)
                   : this->outline(shape, box);
    };
    const std::string& shape = shapeName;
    Box f = b;
    if (raised) {
        // Kept between 1 and 6 pixels: a side of 200 gives 4, while 500 would give 10 and is cut
        // to 6. The box then shrinks by it to leave room for the shadow.
        const float drop = std::max(1.f, std::min(6.f, b.side() * 0.02f));
        f = {b.x + drop, b.y + drop * 0.5f, b.w - 2 * drop, b.h - 2 * drop};
        canvas_.shadow(outline(shape, f).offset(0, drop * 0.6f), drop, Color4B(0, 0, 0, 50));
    }
    const Shape s = outline(shape, f);
    const float line = std::max(1.f, std::min(3.f, f.side() * 0.012f));
    canvas_.fill(s, luminance(color) > 0.5f ? darken(color, 0.16f) : lighten(color, 0.18f));
    canvas_.fill(s.grow(-line), lighten(color, style_.surfaceGradient), darken(color, style_.surfaceGradient),
                 f.y, f.y + f.h);
}

}  // namespace art
