/*
 * Two-component vector arithmetic for positions and directions. The operators work per component
 * and return new values, apart from the compound ones, which change the vector in place; the
 * measuring methods build on them.
 */
#pragma once
#include <cmath>

namespace engine {

// A point or vector in points; y grows upwards (origin at the lower-left).
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison; use fuzzyEquals() for computed values that may differ by rounding.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; compare it with a squared limit.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The zero vector has no direction and comes back as zero instead of being divided by 0. For
    // (3, 4) the length is 5 and the result (0.6, 0.8).
    Vec2 normalized() const {
        float l = length();
        return l > 0.f ? Vec2{x / l, y / l} : Vec2{};
    }
    // Tested per axis, not by distance: (0, 0) and (1, 1) match with eps 1 though they lie about
    // 1.41 apart.
    bool fuzzyEquals(const Vec2& o, float eps) const {
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }

    static constexpr Vec2 zero() { return {0.f, 0.f}; }
    static constexpr Vec2 anchorMiddle() { return {0.5f, 0.5f}; }
};

inline constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

}  // namespace engine
