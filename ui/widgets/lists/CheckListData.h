#pragma once
#include <string>
#include <vector>

// One row of a check list: an identity, the column keys with one value each (same order, same
// length), and the sprite-frame names of small icons shown after the last column.
struct CheckListData {
    std::string id;
    std::vector<std::string> fieldKeys;
    std::vector<std::string> fieldValues;
    std::vector<std::string> iconFrames;  // frames of "ChoresUISpriteSheet.plist"; usually none
};
