#pragma once
#include <memory>
#include <string>

#include "engine/base/Size.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Picture helpers the selectors, the games wheel and the panels share: fixed art that is missing shows as an
// empty sprite (the engine logs the name), so layouts still work.
class WidgetArt {
  public:
    // The app's one panel: the rounded slate sheet of the slide-in overlays, under the confirmations
    // and the step panels.
    static constexpr const char* kPanelSheet = "DropDownPanelBG.png";

    // The panel sheet stretched to `size`, its lower-left corner at its position (an empty sprite of
    // that size when the picture is missing).
    static std::shared_ptr<engine::Sprite> panelSheet(const engine::Size& size);
    static std::shared_ptr<engine::Sprite> pictureOrEmpty(const std::string& file);
    // Uniformly, to `width` (a picture without size is left alone).
    static void scaleToWidth(engine::Node& node, float width);
    // Uniformly, to `height`.
    static void scaleToHeight(engine::Node& node, float height);
    // Separately in x and y, to exactly `size`.
    static void scaleToSize(engine::Node& node, const engine::Size& size);
};
