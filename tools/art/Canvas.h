#pragma once
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/platform/Image.h"

namespace art {

// A region given by its signed distance: pixels inside the edge (negative outside), plus a box
// that holds it, so filling touches only the pixels that can be inside.
struct Shape {
    std::function<float(float x, float y)> depth;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static Shape roundRect(float x, float y, float w, float h, float radius);
    static Shape ellipse(float cx, float cy, float rx, float ry);
    static Shape circle(float cx, float cy, float r) { return ellipse(cx, cy, r, r); }
    // A thick line with round ends.
    static Shape segment(float ax, float ay, float bx, float by, float halfWidth);
    // A convex or concave polygon (even-odd), corners in order.
    static Shape polygon(std::vector<std::pair<float, float>> points);
    Shape unite(const Shape& o) const;
    Shape subtract(const Shape& o) const;
    Shape intersect(const Shape& o) const;
    Shape offset(float dx, float dy) const;
    // The band of the given width just inside the edge.
    Shape rim(float width) const;
    // Grown (positive) or shrunk (negative) by a number of pixels.
    Shape grow(float by) const;
};

// Colour helpers: mixing in straight RGB, alpha kept from the first colour.
engine::Color4B mix(engine::Color4B a, engine::Color4B b, float t);
engine::Color4B lighten(engine::Color4B c, float t);
engine::Color4B darken(engine::Color4B c, float t);
engine::Color4B withAlpha(engine::Color4B c, float alpha);
engine::Color4B greyed(engine::Color4B c, float amount);
float luminance(engine::Color4B c);

// An RGBA picture being drawn: shapes filled with anti-aliased edges and vertical gradients, and
// pictures pasted scaled. Everything composites source-over in straight alpha.
class Canvas {
  public:
    Canvas(int width, int height);
    explicit Canvas(engine::Image image) : image_(std::move(image)) {}

    int width() const { return image_.getWidth(); }
    int height() const { return image_.getHeight(); }
    const engine::Image& image() const { return image_; }
    engine::Image take() { return std::move(image_); }

    void fill(const Shape& s, engine::Color4B c) { fill(s, c, c, s.y0, s.y1); }
    // Top colour at y = from, bottom colour at y = to.
    void fill(const Shape& s, engine::Color4B top, engine::Color4B bottom, float from, float to);
    // A soft copy of the shape: full strength inside, fading out over `blur` pixels outside.
    void shadow(const Shape& s, float blur, engine::Color4B c);
    // Pastes a picture scaled into the given box (area-averaged when shrinking), with an opacity.
    void paint(const engine::Image& src, float x, float y, float w, float h, float opacity = 1.f);
    // Pastes a coverage mask (white with alpha, as text renders) in one colour.
    void paintMask(const engine::Image& mask, int x, int y, engine::Color4B c);
    // Multiplies the alpha of every pixel (inactive content).
    void fade(float opacity);
    // Replaces every pixel's colour by a grey of the same lightness, by an amount.
    void desaturate(float amount);

    // Keeps only what lies inside the shape (edges anti-aliased), clearing the rest.
    void clip(const Shape& s);

    void blend(int x, int y, engine::Color4B c, float coverage);

  private:
    engine::Image image_;
};

// A picture scaled to a size, area-averaged in premultiplied alpha so edges do not darken.
engine::Image scaleImage(const engine::Image& src, int w, int h);

}  // namespace art
