#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Color.h"

namespace art {

// One picture or sheet frame of art.json: its file name and size, the kind of picture it is and
// what it shows.
struct ArtEntry {
    std::string name;
    int width = 64, height = 64;
    std::string kind;     // button, icon, badge, panel, bubble, field, row, bar, frame, scenery,
                          // avatar, character, item, coin, effect, page
    std::string section;  // the palette: app, parent, child, bank, chores, goals, lessons, games
    std::optional<engine::Color4B> color;  // the entry's own colour, else the palette's
    std::string caption;                   // words drawn on it, in the art's own font
    std::string text;                      // a page's body: sentences drawn under its caption
    std::vector<uint32_t> pictogram;       // code points of a colour emoji
    std::string shape;                     // a face or outline shape, or a symbol drawn by code
    std::string symbol;                    // arrow-left, check, cross, plus, minus, bars, ...
    std::string state;                     // normal, pressed, selected, active, inactive, full, empty
    std::string garment;  // a worn piece drawn by code: helmet, furhat, ears, shirt, suit, cape, boots, puff
    std::string pattern;  // a garment's pattern: calico, santa, pumpkin, robot, panda
    float turn = 0;       // a spinning frame's turn, 0 to 1: the picture seen that far round its upright axis
    bool still =
        false;  // an animated figure that keeps its outline (worn pieces line up): only its face moves
    bool slash = false;    // a red stroke across the pictogram: "off"
    bool rotated = false;  // stored a quarter turn clockwise in its sheet

    // Reads one entry; a malformed field (a code point that is not hex, a size that is not two
    // numbers) gives nullopt and the reason.
    static std::optional<ArtEntry> fromJson(const nlohmann::json& j, std::string* error);
};

// "1F437" or "U+1F437 FE0F" (space separated) into code points; false when a part is not hex.
bool parseCodePoints(const std::string& text, std::vector<uint32_t>& out);

}  // namespace art
