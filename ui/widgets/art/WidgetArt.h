#pragma once
#include <memory>

#include "engine/base/Size.h"

namespace engine {
class Sprite;
}  // namespace engine

// The panel art the overlays share (pictures are made and sized through core/NodeTools).
class WidgetArt {
  public:
    // The app's one panel: the rounded slate sheet of the slide-in overlays, under the confirmations
    // and the step panels.
    static constexpr const char* kPanelSheet = "DropDownPanelBG.png";

    // The panel sheet stretched to `size`, its lower-left corner at its position (an empty sprite of
    // that size when the picture is missing).
    static std::shared_ptr<engine::Sprite> panelSheet(const engine::Size& size);
};
