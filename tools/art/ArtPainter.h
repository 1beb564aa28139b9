#pragma once
#include <string>

#include "tools/art/ArtEntry.h"
#include "tools/art/ArtStyle.h"
#include "tools/art/Canvas.h"
#include "tools/art/Pictogram.h"

namespace art {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
    float side() const { return std::min(w, h); }
    Box inset(float by) const { return {x + by, y + by, w - 2 * by, h - 2 * by}; }
};

// What every kind of picture draws with: the entry, the style and its palette, the pictogram font
// and the canvas, with the house's common strokes (a face, its content, a quiet surface).
class ArtPainter {
  public:
    ArtPainter(const ArtEntry& entry, const ArtStyle& style, Pictogram& pictograms);

    const ArtEntry& entry() const { return entry_; }
    const ArtStyle& style() const { return style_; }
    const Palette& palette() const { return palette_; }
    Canvas& canvas() { return canvas_; }
    Box bounds() const { return {0, 0, float(entry_.width), float(entry_.height)}; }
    // The entry's own colour, else the palette's face colour.
    engine::Color4B base() const;
    // Ink that reads on a colour: the palette's ink on dark faces, a dark ink on light ones.
    engine::Color4B inkOn(engine::Color4B face) const;

    // The outline of a face shape ("round" by default, "circle", "pill", "rect") in a box.
    Shape outline(const std::string& shape, const Box& box) const;
    // A raised face: drop shadow, top-lit gradient, outline and an inner highlight. A pressed face
    // is darker and sits lower, without its shadow. Returns the box the face was drawn in.
    Box face(const std::string& shape, engine::Color4B color, const Box& room, bool pressed);
    // What the entry shows, centred in the box: its pictogram, code-drawn symbol and/or caption.
    void content(const Box& box, engine::Color4B ink);
    // Only the pictogram (or symbol), as large as the box allows.
    void pictogram(const Box& box, float opacity = 1.f);
    // A plain surface for text: near-flat fill, a thin edge, a soft shadow when raised.
    void surface(const std::string& shape, engine::Color4B color, const Box& box, bool raised);

    engine::Image take() { return canvas_.take(); }

  private:
    const ArtEntry& entry_;
    const ArtStyle& style_;
    const Palette& palette_;
    Pictogram& pictograms_;
    Canvas canvas_;
};

}  // namespace art
