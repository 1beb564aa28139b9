#pragma once
#include <memory>

#include "engine/base/Size.h"

namespace engine {
class Scene;
}

// A page showing the game kit together, for headless screenshots and the frame benchmark: a
// dressed mascot, a points label at "MAX", a bank-stop label, the open in-game menu, a speech
// bubble with a long message, the tutorial arrow and hand.
class KitGallery {
  public:
    static constexpr const char* kName = "kit";
    static constexpr const char* kBubbleMessage =
        "Save a little from every coin you earn, and watch your piggy bank grow bigger every week!";

    // Builds the page for a window of the given size (the director's window size is set to it).
    static std::shared_ptr<engine::Scene> createScene(const engine::Size& window);
};
