#pragma once
#include <string>
#include <vector>

#include "engine/scene/Label.h"

// The sprite sheets and single pictures a screen's builder loads, and the fonts at the sizes it opens
// (each with a text it lays out in it, or none), so they are decoded and opened before it runs.
struct ScreenPictures {
    std::vector<std::string> sheets;
    std::vector<std::string> pictures;
    std::vector<engine::Label::TextSpec> texts;
    ScreenPictures& add(const ScreenPictures& more) {
        sheets.insert(sheets.end(), more.sheets.begin(), more.sheets.end());
        pictures.insert(pictures.end(), more.pictures.begin(), more.pictures.end());
        texts.insert(texts.end(), more.texts.begin(), more.texts.end());
        return *this;
    }
};
