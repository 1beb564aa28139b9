#pragma once
#include <algorithm>
#include <cmath>

#include "engine/base/Color.h"
#include "engine/scene/Label.h"

// The app's dark text colour: used where white letters would be faint on a light panel, sky or
// button.
inline constexpr engine::Color4B kDarkTextInk{38, 50, 56, 255};

// Dark letters need no shadow or outline to stand off a light background.
inline void inkDark(engine::Label& label) {
    label.setTextColor(kDarkTextInk);
    label.disableShadow();
    label.disableOutline();
}

// The contrast ratio of two colours (1 to 21), from their relative luminance.
inline double contrastRatio(const engine::Color3B& a, const engine::Color3B& b) {
    auto linear = [](uint8_t v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    auto luminance = [&](const engine::Color3B& c) {
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Whether large white text reads below 3:1 on this colour, so dark letters should go there instead.
inline bool whiteIsFaintOn(const engine::Color3B& c) {
    return contrastRatio(engine::Color3B(255, 255, 255), c) < 3.0;
}
