/*
 * A width and height pair with componentwise arithmetic, usable at compile time. Nothing is
 * clamped, so a subtraction can leave negative sides.
 */
#pragma once

namespace engine {

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    // One side without extent is enough: 10 by 0 is empty, and so is a negative side left by
    // operator-.
    constexpr bool empty() const { return width <= 0.f || height <= 0.f; }

    static constexpr Size zero() { return {0.f, 0.f}; }
};

}  // namespace engine
