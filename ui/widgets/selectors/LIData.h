#pragma once
#include <string>

// One icon of a labelled-icon grid, copied whole wherever it goes.
struct LIData {
    std::string label;  // shown under the icon; also the icon's key and the grid's selection
    std::string icon;   // a sprite-frame name (or a picture file for the file form of the grid)
    int tag = 0;        // the group a filter shows
};
