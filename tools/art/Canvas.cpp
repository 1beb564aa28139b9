/*
 * Shapes here are functions, not pixels: each carries a depth callback that gives the signed
 * distance at any point, and a box that bounds the search. The combining methods wrap existing
 * callbacks in new ones, so a complex outline is evaluated only when a Canvas method samples it at
 * pixel centres. The canvas turns that distance into coverage or falloff and sends its drawing
 * through blend, which composites onto straight-alpha bytes. Clipping, fading and desaturating
 * instead rewrite the stored pixels, so they affect only what was drawn before them.
 */
#include "tools/art/Canvas.h"

#include <algorithm>
#include <cmath>

using engine::Color4B;
using engine::Image;

namespace art {

// The distance is measured to an inner rectangle shrunk by the radius, then the radius is added
// back, which rounds the corners. The radius is capped at half the shorter side so the inner half
// sizes do not go negative. For a 10 by 10 box with radius 2 the inner half size is 3: the centre
// gives 2 - 0 + 3 = 5, and a point 1 pixel from the right edge at mid height gives 2 - 1 = 1.
Shape Shape::roundRect(float x, float y, float w, float h, float radius) {
    const float r = std::clamp(radius, 0.f, std::min(w, h) / 2.f);
    Shape s;
    const float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
    s.depth = [=](float px, float py) {
        const float ax = std::abs(px - cx) - hx, ay = std::abs(py - cy) - hy;
        const float ox = std::max(ax, 0.f), oy = std::max(ay, 0.f);
        return r - std::sqrt(ox * ox + oy * oy) - std::min(std::max(ax, ay), 0.f);
    };
    s.x0 = x;
    s.y0 = y;
    s.x1 = x + w;
    s.y1 = y + h;
    return s;
}

// Exact for a circle, approximate otherwise, because the normalised distance is scaled by the
// shorter radius. With radii 20 and 10, a point 2 pixels inside the long end reads (1 - 0.9) * 10
// = 1. Both radii must be non-zero, as they are divisors.
Shape Shape::ellipse(float cx, float cy, float rx, float ry) {
    Shape s;
    s.depth = [=](float px, float py) {
        const float nx = (px - cx) / rx, ny = (py - cy) / ry;
        return (1.f - std::sqrt(nx * nx + ny * ny)) * std::min(rx, ry);
    };
    s.x0 = cx - rx;
    s.y0 = cy - ry;
    s.x1 = cx + rx;
    s.y1 = cy + ry;
    return s;
}

Shape Shape::segment(float ax, float ay, float bx, float by, float hw) {
    Shape s;
    s.depth = [=](float px, float py) {
        const float dx = bx - ax, dy = by - ay;
        const float len2 = dx * dx + dy * dy;
        // Projects the point on the line and clamps to the ends, which is what rounds them. A
        // zero-length segment uses t = 0 and becomes a disc of radius hw.
        float t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.f;
        t = std::clamp(t, 0.f, 1.f);
        const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
        return hw - std::sqrt(ex * ex + ey * ey);
    };
    s.x0 = std::min(ax, bx) - hw;
    s.y0 = std::min(ay, by) - hw;
    s.x1 = std::max(ax, bx) + hw;
    s.y1 = std::max(ay, by) + hw;
    return s;
}

Shape Shape::polygon(std::vector<std::pair<float, float>> pts) {
    Shape s;
    // The box starts inverted so the first corner sets all four sides.
    s.x0 = s.y0 = 1e9f;
    s.x1 = s.y1 = -1e9f;
    for (auto [x, y] : pts) {
        s.x0 = std::min(s.x0, x);
        s.y0 = std::min(s.y0, y);
        s.x1 = std::max(s.x1, x);
        s.y1 = std::max(s.y1, y);
    }
    s.depth = [pts](float px, float py) {
        float best = 1e9f;
        bool inside = false;
        // j trails i and starts at the last corner, so the closing edge is included without
        // repeating the first point in the list.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            const float dx = xj - xi, dy = yj - yi;
            const float len2 = dx * dx + dy * dy;
            float t = len2 > 0 ? ((px - xi) * dx + (py - yi) * dy) / len2 : 0.f;
            t = std::clamp(t, 0.f, 1.f);
            const float ex = px - (xi + t * dx), ey = py - (yi + t * dy);
            best = std::min(best, ex * ex + ey * ey);
            // Even-odd test: each edge crossed by a ray towards larger x flips the state.
            // Comparing one end strictly counts a shared corner once, and it also skips horizontal
            // edges, so yj - yi is not zero in the division.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                inside = !inside;
        }
        const float d = std::sqrt(best);
        return inside ? d : -d;
    };
    return s;
}

// The larger depth wins, so a point inside either shape is inside the result. The callbacks are
// captured by value, so the result stays usable after both operands are gone.
Shape Shape::unite(const Shape& o) const {
    Shape s;
    auto a = depth, b = o.depth;
    s.depth = [a, b](float x, float y) { return std::max(a(x, y), b(x, y)); };
    s.x0 = std::min(x0, o.x0);
    s.y0 = std::min(y0, o.y0);
    s.x1 = std::max(x1, o.x1);
    s.y1 = std::max(y1, o.y1);
    return s;
}

// Negating the other depth swaps its inside and outside. Cutting can only shrink the region, so
// the original box still holds it.
Shape Shape::subtract(const Shape& o) const {
    Shape s = *this;
    auto a = depth, b = o.depth;
    s.depth = [a, b](float x, float y) { return std::min(a(x, y), -b(x, y)); };
    return s;
}

// The box is the overlap of both boxes. For shapes that do not meet it may be inverted, and the
// depth is then negative throughout.
Shape Shape::intersect(const Shape& o) const {
    Shape s;
    auto a = depth, b = o.depth;
    s.depth = [a, b](float x, float y) { return std::min(a(x, y), b(x, y)); };
    s.x0 = std::max(x0, o.x0);
    s.y0 = std::max(y0, o.y0);
    s.x1 = std::min(x1, o.x1);
    s.y1 = std::min(y1, o.y1);
    return s;
}

Shape Shape::offset(float dx, float dy) const {
    Shape s = *this;
    auto a = depth;
    // Moving the shape forward means sampling the original at the point moved back.
    s.depth = [a, dx, dy](float x, float y) { return a(x - dx, y - dy); };
    s.x0 += dx;
    s.x1 += dx;
    s.y0 += dy;
    s.y1 += dy;
    return s;
}

Shape Shape::rim(float width) const {
    Shape s = *this;
    auto a = depth;
    s.depth = [a, width](float x, float y) {
        const float d = a(x, y);
        // Positive only between the edge and width inside it. With width 4, depths 1 and 3 both
        // give 1, while depth 5 gives -1 and is left out.
        return std::min(d, width - d);
    };
    return s;
}

Shape Shape::grow(float by) const {
    Shape s = *this;
    auto a = depth;
    s.depth = [a, by](float x, float y) { return a(x, y) + by; };
    s.x0 -= by;
    s.y0 -= by;
    s.x1 += by;
    s.y1 += by;
    return s;
}

Color4B mix(Color4B a, Color4B b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // The bytes are promoted to int before subtracting, so a falling channel works: 200 to 100 at
    // t = 0.25 gives 175.
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return Color4B(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), a.a);
}
Color4B lighten(Color4B c, float t) {
    return mix(c, Color4B(255, 255, 255, c.a), t);
}
Color4B darken(Color4B c, float t) {
    return mix(c, Color4B(0, 0, 0, c.a), t);
}
// Takes alpha as a 0 to 1 fraction and replaces the old value instead of scaling it: 0.45 becomes
// 115.
Color4B withAlpha(Color4B c, float alpha) {
    c.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255));
    return c;
}
float luminance(Color4B c) {
    return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.f;
}
Color4B greyed(Color4B c, float amount) {
    const uint8_t l = static_cast<uint8_t>(std::lround(luminance(c) * 255));
    return mix(c, Color4B(l, l, l, c.a), amount);
}

Canvas::Canvas(int width, int height) {
    image_.initWithColor(width, height, Color4B::transparent());
}

void Canvas::blend(int x, int y, Color4B c, float coverage) {
    if (coverage <= 0.f || x < 0 || y < 0 || x >= width() || y >= height())
        return;
    // The bounds check above must come first, since this address is computed without any further
    // check.
    uint8_t* p = image_.getData() + (size_t(y) * width() + x) * 4;
    const float sa = c.a / 255.f * std::min(coverage, 1.f);
    if (sa >= 1.f || p[3] == 0) {
        // Nothing below shows through: the source replaces the pixel.
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = static_cast<uint8_t>(sa * 255.f + 0.5f);
        return;
    }
    const float da = p[3] / 255.f;
    const float oa = sa + da * (1 - sa);
    if (oa <= 0.f)
        return;
    // Colours are stored unmultiplied, so each contribution is divided by the resulting alpha. A
    // half-opaque source over a half-opaque pixel gives oa = 0.75, with weights 2/3 for the source
    // and 1/3 for what lies below.
    const float ks = sa / oa, kd = da * (1 - sa) / oa;
    p[0] = static_cast<uint8_t>(c.r * ks + p[0] * kd + 0.5f);
    p[1] = static_cast<uint8_t>(c.g * ks + p[1] * kd + 0.5f);
    p[2] = static_cast<uint8_t>(c.b * ks + p[2] * kd + 0.5f);
    p[3] = static_cast<uint8_t>(oa * 255.f + 0.5f);
}

void Canvas::fill(const Shape& s, Color4B top, Color4B bottom, float from, float to) {
    // One extra pixel on each side leaves room for the soft edge, and clamping to the canvas lets
    // shapes hang over its borders.
    const int xa = std::max(0, int(std::floor(s.x0)) - 1), xb = std::min(width(), int(std::ceil(s.x1)) + 1);
    const int ya = std::max(0, int(std::floor(s.y0)) - 1), yb = std::min(height(), int(std::ceil(s.y1)) + 1);
    // At least 1, so equal from and to values do not divide by zero.
    const float span = std::max(1.f, to - from);
    for (int y = ya; y < yb; ++y) {
        const Color4B c = mix(top, bottom, (y + 0.5f - from) / span);
        Color4B cc = c;
        // mix keeps the alpha of its first colour, so the alpha gradient is worked out separately
        // here.
        cc.a = static_cast<uint8_t>(
            std::lround(top.a + (bottom.a - top.a) * std::clamp((y + 0.5f - from) / span, 0.f, 1.f)));
        for (int x = xa; x < xb; ++x) {
            // Sampled at the pixel centre: depth -0.5 gives no coverage, 0 gives half and 0.5 or
            // more gives full, a ramp one pixel wide.
            const float d = s.depth(x + 0.5f, y + 0.5f);
            if (d > -0.5f)
                blend(x, y, cc, std::min(1.f, d + 0.5f));
        }
    }
}

// Visits the whole canvas instead of the shape's box, because pixels outside the box are the ones
// to clear. Only alpha changes; the colour bytes stay.
void Canvas::clip(const Shape& s) {
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            uint8_t* px = image_.getData() + (size_t(y) * width() + x) * 4;
            if (px[3] == 0)
                continue;
            const float k = std::clamp(s.depth(x + 0.5f, y + 0.5f) + 0.5f, 0.f, 1.f);
            px[3] = static_cast<uint8_t>(px[3] * k + 0.5f);
        }
}

void Canvas::shadow(const Shape& s, float blur, Color4B c) {
    // Keeps the divisor below above zero when no blur is asked for.
    blur = std::max(blur, 0.5f);
    const int xa = std::max(0, int(s.x0 - blur) - 1), xb = std::min(width(), int(s.x1 + blur) + 2);
    const int ya = std::max(0, int(s.y0 - blur) - 1), yb = std::min(height(), int(s.y1 + blur) + 2);
    for (int y = ya; y < yb; ++y)
        for (int x = xa; x < xb; ++x) {
            const float d = s.depth(x + 0.5f, y + 0.5f);
            if (d <= -blur)
                continue;
            const float t = std::clamp((d + blur) / blur, 0.f, 1.f);
            // Smoothstep eases both ends of the fade: halfway out the strength is 0.5, and three
            // quarters out it is about 0.16.
            blend(x, y, c, t * t * (3 - 2 * t));
        }
}

Image scaleImage(const Image& src, int w, int h) {
    Image out;
    out.initWithColor(std::max(1, w), std::max(1, h), Color4B::transparent());
    if (src.empty())
        return out;
    // Source pixels per output pixel on each axis; above 1 means that axis shrinks.
    const float sx = float(src.getWidth()) / out.getWidth(), sy = float(src.getHeight()) / out.getHeight();
    const uint8_t* s = src.getData();
    const int sw = src.getWidth(), sh = src.getHeight();
    for (int y = 0; y < out.getHeight(); ++y) {
        for (int x = 0; x < out.getWidth(); ++x) {
            float acc[4] = {0, 0, 0, 0}, weight = 0;
            // Bilinear is used only if neither axis shrinks. A picture that grows one way and
            // shrinks the other takes the averaging branch, so no source pixels are skipped.
            if (sx <= 1.f && sy <= 1.f) {
                // Growing: bilinear between the four nearest source pixels.
                const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.f, sw - 1.f);
                const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.f, sh - 1.f);
                const int x0 = int(fx), y0 = int(fy), x1 = std::min(x0 + 1, sw - 1),
                          y1 = std::min(y0 + 1, sh - 1);
                const float tx = fx - x0, ty = fy - y0;
                const int xs[2] = {x0, x1}, ys[2] = {y0, y1};
                const float wx[2] = {1 - tx, tx}, wy[2] = {1 - ty, ty};
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i) {
                        const uint8_t* p = s + (size_t(ys[j]) * sw + xs[i]) * 4;
                        const float wgt = wx[i] * wy[j], a = p[3] / 255.f;
                        acc[0] += p[0] * a * wgt;
                        acc[1] += p[1] * a * wgt;
                        acc[2] += p[2] * a * wgt;
                        acc[3] += a * wgt;
                        weight += wgt;
                    }
            } else {
                // The output pixel's footprint in source coordinates. Going from 3 columns to 2,
                // the first output pixel covers 0 to 1.5, so column 0 weighs 1 and column 1 weighs
                // 0.5.
                const float fx0 = x * sx, fx1 = (x + 1) * sx, fy0 = y * sy, fy1 = (y + 1) * sy;
                for (int yy = int(fy0); yy < std::min(sh, int(std::ceil(fy1))); ++yy) {
                    const float wy = std::min(fy1, yy + 1.f) - std::max(fy0, float(yy));
                    for (int xx = int(fx0); xx < std::min(sw, int(std::ceil(fx1))); ++xx) {
                        const float wx = std::min(fx1, xx + 1.f) - std::max(fx0, float(xx));
                        const uint8_t* p = s + (size_t(yy) * sw + xx) * 4;
                        const float wgt = wx * wy, a = p[3] / 255.f;
                        acc[0] += p[0] * a * wgt;
                        acc[1] += p[1] * a * wgt;
                        acc[2] += p[2] * a * wgt;
                        acc[3] += a * wgt;
                        weight += wgt;
                    }
                }
            }
            if (weight <= 0 || acc[3] <= 0)
                continue;
            // Alpha is averaged over the whole footprint, but colour is divided by accumulated
            // alpha alone. One opaque red pixel and one transparent pixel of equal weight give
            // full red at alpha 128.
            const float a = acc[3] / weight;
            auto ch = [&](float v) {
                return static_cast<uint8_t>(std::clamp(std::lround(v / acc[3]), 0l, 255l));
            };
            out.setPixel(x, y,
                         Color4B(ch(acc[0]), ch(acc[1]), ch(acc[2]),
                                 static_cast<uint8_t>(std::clamp(std::lround(a * 255), 0l, 255l))));
        }
    }
    return out;
}

void Canvas::paint(const Image& src, float x, float y, float w, float h, float opacity) {
    // Size and position are rounded to whole pixels, with a minimum of 1 by 1, and a picture
    // already at that size is not resampled.
    const int iw = std::max(1, int(std::lround(w))), ih = std::max(1, int(std::lround(h)));
    const Image scaled = (iw == src.getWidth() && ih == src.getHeight()) ? src : scaleImage(src, iw, ih);
    const int ox = int(std::lround(x)), oy = int(std::lround(y));
    for (int yy = 0; yy < ih; ++yy)
        for (int xx = 0; xx < iw; ++xx) {
            const Color4B c = scaled.getPixel(xx, yy);
            if (c.a)
                blend(ox + xx, oy + yy, c, opacity);
        }
}

// Only the mask's alpha is read, and it multiplies the alpha of c, so a translucent colour stays
// translucent.
void Canvas::paintMask(const Image& mask, int x, int y, Color4B c) {
    for (int yy = 0; yy < mask.getHeight(); ++yy)
        for (int xx = 0; xx < mask.getWidth(); ++xx) {
            const uint8_t a = mask.getPixel(xx, yy).a;
            if (a)
                blend(x + xx, y + yy, c, a / 255.f);
        }
}

// Expects an opacity from 0 to 1, as the product is not clamped before it is narrowed to a byte.
// The index starts at 3 to step through alpha bytes alone.
void Canvas::fade(float opacity) {
    uint8_t* p = image_.getData();
    for (size_t i = 3; i < image_.getDataLen(); i += 4)
        p[i] = static_cast<uint8_t>(std::lround(p[i] * opacity));
}

void Canvas::desaturate(float amount) {
    uint8_t* p = image_.getData();
    for (size_t i = 0; i + 3 < image_.getDataLen(); i += 4) {
        // An amount of 0 leaves the colour as it was and 1 gives full grey; alpha is not written
        // back because greyed does not change it.
        const Color4B g = greyed(Color4B(p[i], p[i + 1], p[i + 2], p[i + 3]), amount);
        p[i] = g.r;
        p[i + 1] = g.g;
        p[i + 2] = g.b;
    }
}

}  // namespace art
