#pragma once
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
