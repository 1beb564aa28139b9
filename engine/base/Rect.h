/*
 * Rectangle arithmetic on a corner and a size; the far edges are computed on each call, and the
 * tests and the union build on them. Edges belong to the rectangle in both tests.
 */
#pragma once
#include <algorithm>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// An axis-aligned rectangle given by its lower-left corner and size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // With a zero size only the origin itself is inside; with a negative width or height no point
    // is.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // True unless a gap separates the two on some axis. Touching counts: x ranges 0 to 10 and 10
    // to 15 meet, since 10 < 10 is false.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // The smallest rectangle around both. An empty one still counts: joining zero() stretches the
    // result to the origin.
    Rect unionWithRect(const Rect& r) const {
        float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
        float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

    static constexpr Rect zero() { return {}; }
};

}  // namespace engine
