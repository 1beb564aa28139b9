#pragma once
#include <string>

#include "engine/base/Color.h"

// What a details box shows: a title over a band in the colour, a body that may hold line breaks,
// and one button in the colour that closes the box.
struct InfoPopUpData {
    std::string title;
    std::string body;
    std::string buttonText;
    engine::Color3B color{0, 0, 0};
};
