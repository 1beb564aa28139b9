#pragma once
#include <memory>
#include <string>

#include "engine/base/Size.h"

namespace engine {
class ColorLayer;
class Node;
}  // namespace engine

// What the two slide-out menus share: the panel picture with the app logo on top and the shadow that
// covers the window while a menu is out. The menu's origin is the panel's centre.
class SlideOutPanel {
  public:
    // Panel (0.75 of the design box, named "bg") and logo (half the panel wide, named `logoName` when
    // not empty); the menu's content size becomes the panel's. Returns the panel size.
    static engine::Size build(engine::Node& menu, const std::string& logoName);
    // The panel's size at the window's size (what build gives).
    static engine::Size panelSize();
    // The hidden black shadow, the window's size, added to the menu at z 0.
    static std::shared_ptr<engine::ColorLayer> addShadow(engine::Node& menu);
    // Moves the shadow's corner onto the window's origin.
    static void coverWindow(engine::Node& menu, engine::ColorLayer& shadow);
};
