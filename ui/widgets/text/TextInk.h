#pragma once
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

// Whether large white text reads below 3:1 on this colour, so dark letters should go there instead.
inline bool whiteIsFaintOn(const engine::Color3B& c) {
    auto linear = [](uint8_t v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    return 1.05 / (luminance + 0.05) < 3.0;
}
