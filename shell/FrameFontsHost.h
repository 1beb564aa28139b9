#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Label.h"

// How the scene switch learns the texts the screen frame (and what shows over any screen) lays out
// without including it: the frame registers its list here at start-up, and every switch opens those
// fonts on the workers before it builds its screen.
class FrameFontsHost {
  public:
    // For a screen with the frame, or one that draws none (a game's own).
    using List = std::function<std::vector<engine::Label::TextSpec>(bool framed)>;
    static void install(List list);
    // None when nothing is registered.
    static std::vector<engine::Label::TextSpec> texts(bool framed);
};
