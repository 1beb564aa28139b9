#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Color.h"

namespace art {

// The colours of one section of the app (parent screens, child screens, bank, ...).
struct Palette {
    engine::Color4B face{0x26, 0xa9, 0xd2, 255};     // a control's face when the entry names no colour
    engine::Color4B ink{255, 255, 255, 255};         // captions and code-drawn symbols on a face
    engine::Color4B surface{0xfb, 0xfa, 0xf7, 255};  // panels, bubbles and rows that carry text
    engine::Color4B edge{0xc9, 0xcd, 0xd2, 255};     // the quiet outline of a surface
    engine::Color4B accent{0xff, 0xd2, 0x3f, 255};   // the ring of a selected control
    engine::Color4B scenery{0x9c, 0xc9, 0x9b, 255};  // the base tone of scenery
};

// The house style, read from the "style" object of art.json: every number a drawing uses that a
// designer would want to tune lives here, not in the drawing code.
struct ArtStyle {
    float cornerRadius = 0.22f;   // of the shorter side of a face
    float surfaceRadius = 0.08f;  // of the shorter side of a panel, bubble or page
    float outline = 0.035f;       // outline width, of the shorter side
    float shadowOffset = 0.05f;   // drop shadow below a face, of its height
    float shadowAlpha = 0.30f;
    float highlight = 0.28f;        // strength of the inner highlight along a face's top
    float gradient = 0.16f;         // how much lighter the top of a face is than its bottom
    float pressedDarken = 0.28f;    // a pressed face is this much darker
    float inactiveGrey = 0.80f;     // how much an inactive picture loses its colour
    float pictogramScale = 0.62f;   // a pictogram's size on a face, of the face's shorter side
    float surfaceGradient = 0.03f;  // surfaces that carry text are nearly flat
    float sceneryContrast = 0.18f;  // scenery varies its base tone by at most this much
    std::string captionFont = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf";
    std::string emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    int emojiPointSize = 109;  // the only bitmap size the colour emoji font has
    std::map<std::string, Palette> palettes;

    // Missing keys keep their defaults; a section without a palette uses "app".
    static ArtStyle fromJson(const nlohmann::json& style);
    const Palette& palette(const std::string& section) const;
};

// "#rrggbb" or "#rrggbbaa" (or an [r, g, b, a] array); the fallback for anything else.
engine::Color4B parseColor(const nlohmann::json& j, engine::Color4B fallback);

}  // namespace art
