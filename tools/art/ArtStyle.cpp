/*
 * Builds the style from JSON laid over built-in defaults, so a partial style object is enough.
 * Each palette also starts from the built-in colours, and parseColor returns the given fallback
 * for a value it cannot read. palette() then looks up a section by name and turns to "app" when
 * the name is unknown.
 */
#include "tools/art/ArtStyle.h"

#include <algorithm>
#include <cstdlib>

using engine::Color4B;
using nlohmann::json;

namespace art {

Color4B parseColor(const json& j, Color4B fallback) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#')
            s.erase(0, 1);
        if ((s.size() == 6 || s.size() == 8) &&
            s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
            unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
            // "#26a9d2" gives 38, 169 and 210 with alpha 255; with eight digits each colour sits
            // one byte higher and alpha is the lowest byte.
            if (s.size() == 6)
                return Color4B((v >> 16) & 255, (v >> 8) & 255, v & 255, 255);
            return Color4B((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255, v & 255);
        }
    } else if (j.is_array() && j.size() >= 3) {
        // A missing or non-numeric channel takes d, and numbers are clamped: [300, -5, 10] gives
        // 255, 0, 10 and alpha 255.
        auto c = [&](size_t i, int d) {
            return static_cast<uint8_t>(
                std::clamp(i < j.size() && j[i].is_number() ? j[i].get<int>() : d, 0, 255));
        };
        return Color4B(c(0, 0), c(1, 0), c(2, 0), c(3, 255));
    }
    return fallback;
}

ArtStyle ArtStyle::fromJson(const json& j) {
    ArtStyle s;
    if (!j.is_object())
        return s;
    auto num = [&](const char* key, float& v) {
        if (auto it = j.find(key); it != j.end() && it->is_number())
            v = it->get<float>();
    };
    num("cornerRadius", s.cornerRadius);
    num("surfaceRadius", s.surfaceRadius);
    num("outline", s.outline);
    num("shadowOffset", s.shadowOffset);
    num("shadowAlpha", s.shadowAlpha);
    num("highlight", s.highlight);
    num("gradient", s.gradient);
    num("pressedDarken", s.pressedDarken);
    num("inactiveGrey", s.inactiveGrey);
    num("pictogramScale", s.pictogramScale);
    num("surfaceGradient", s.surfaceGradient);
    num("sceneryContrast", s.sceneryContrast);
    s.captionFont = j.value("captionFont", s.captionFont);
    s.emojiFont = j.value("emojiFont", s.emojiFont);
    s.emojiPointSize = j.value("emojiPointSize", s.emojiPointSize);
    if (auto p = j.find("palettes"); p != j.end() && p->is_object()) {
        for (const auto& [name, v] : p->items()) {
            Palette pal;
            // An absent key passes null, which parseColor answers with the fallback, so the colour
            // stays the built-in one and is not taken from "app".
            pal.face = parseColor(v.value("face", json()), pal.face);
            pal.ink = parseColor(v.value("ink", json()), pal.ink);
            pal.surface = parseColor(v.value("surface", json()), pal.surface);
            pal.edge = parseColor(v.value("edge", json()), pal.edge);
            pal.accent = parseColor(v.value("accent", json()), pal.accent);
            pal.scenery = parseColor(v.value("scenery", json()), pal.scenery);
            s.palettes[name] = pal;
        }
    }
    // palette() falls back through at(), which throws on a missing key, so a style object that
    // defines no "app" gets one here.
    if (!s.palettes.count("app"))
        s.palettes["app"] = Palette{};
    return s;
}

// The result refers into palettes, so it is valid only while the style and that map entry live.
const Palette& ArtStyle::palette(const std::string& section) const {
    auto it = palettes.find(section);
    return it != palettes.end() ? it->second : palettes.at("app");
}

}  // namespace art
