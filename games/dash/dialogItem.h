#pragma once
#include <functional>
#include <string>

namespace engine {
class Node;
}

// One picture button of a DialogBox: its resting and pressed sheet frames and what a tap does.
struct dialogItem {
    std::string unselectedImage;
    std::string selectedImage;
    std::function<void(engine::Node* sender)> callback;
};
