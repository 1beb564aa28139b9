#pragma once
#include <functional>
#include <string>

namespace engine {
class Node;
}

// One row of the settings menu: its text (also the node name of its text and icon entries), the icon's
// sprite frames at rest and pressed, and what a tap calls with the tapped entry.
struct SettingsMenuItem {
    std::string label;
    std::string image;
    std::string selectedImage;
    std::function<void(engine::Node*)> callback;
};
