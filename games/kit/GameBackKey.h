#pragma once
#include <functional>

#include "engine/input/Event.h"

namespace engine {
class Node;
}

// The key listener of a game screen: bound to the screen with its scene-graph priority, so it hears
// the back key only while the screen is in the running scene, and handing each released key to the
// screen.
class GameBackKey {
  public:
    using Released = std::function<void(engine::KeyCode, engine::Event*)>;
    static void listen(engine::Node& screen, Released released);
};
