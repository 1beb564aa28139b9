/*
 * Small eight-bit colour values, opaque white by default, that can be built and compared at
 * compile time. A colour passes between the two types by gaining an alpha or dropping it.
 */
#pragma once
#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Explicit, so a three-channel colour never becomes a four-channel one unnoticed; without pa
    // the result is opaque.
    constexpr explicit Color4B(const Color3B& c, uint8_t pa = 255) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
    constexpr Color3B rgb() const { return {r, g, b}; }

    static constexpr Color4B white() { return {255, 255, 255, 255}; }
    static constexpr Color4B black() { return {0, 0, 0, 255}; }
    // Black with alpha 0: it differs from black() in alpha alone, and operator== counts that as
    // different.
    static constexpr Color4B transparent() { return {0, 0, 0, 0}; }
};

}  // namespace engine
