#pragma once
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace engine {
class Node;
}

// The bar under a row of selector slots, centred on the row's centre line from its left end, with
// the tenth of it at either end that turns the row.
struct SelectorBar {
    engine::Size size;       // the bar's box
    engine::Rect leftZone;   // in the row's space
    engine::Rect rightZone;  // in the row's space

    // Adds the picture `file`, scaled to `size`, to `row` at z-order `z`.
    static SelectorBar add(engine::Node& row, const std::string& file, const engine::Size& size, int z);
};
