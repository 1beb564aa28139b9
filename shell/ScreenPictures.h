#pragma once
#include <string>
#include <vector>

// The sprite sheets and single pictures a screen's builder loads, so they can be decoded before it runs.
struct ScreenPictures {
    std::vector<std::string> sheets;
    std::vector<std::string> pictures;
    ScreenPictures& add(const ScreenPictures& more) {
        sheets.insert(sheets.end(), more.sheets.begin(), more.sheets.end());
        pictures.insert(pictures.end(), more.pictures.begin(), more.pictures.end());
        return *this;
    }
};
