#pragma once
#include <functional>
#include <string>

#include "engine/base/Color.h"

namespace engine {
class Node;
}

// One button of a control row: its label (also its key in the row), its two sprite frames, its tint
// (black for a plain labeled button) and the callback that gets the button.
struct ControlButtonData {
    std::string label;
    std::string image;
    std::string selectedImage;
    engine::Color3B color{0, 0, 0};
    std::function<void(engine::Node*)> callback;
};
