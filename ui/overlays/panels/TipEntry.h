#pragma once
#include <string>

// One entry of the help panel: a paragraph and the sprite frame shown to its left ("None": no icon).
struct TipEntry {
    std::string text;
    std::string icon = "None";
};
