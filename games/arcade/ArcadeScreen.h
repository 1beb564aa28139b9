#pragma once
#include <functional>
#include <memory>

#include "engine/input/Event.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
class Touch;
}

// What the candy factory's three screens share: a scene holding the screen, the swallowing touch
// listener and the key listener bound to the screen, and the pause menu's open-or-close.
class ArcadeScreen {
  public:
    struct Handlers {
        std::function<bool(engine::Touch*, engine::Event*)> began;
        std::function<void(engine::Touch*, engine::Event*)> moved;
        std::function<void(engine::Touch*, engine::Event*)> ended;
        std::function<void(engine::Touch*, engine::Event*)> cancelled;
        std::function<void(engine::KeyCode, engine::Event*)> keyReleased;
    };
    // A one-by-one listener that swallows the touches it takes, and a key listener, both with the
    // owner's scene-graph priority. Missing touch handlers do nothing.
    static void addEvents(engine::Node& owner, Handlers handlers);
};
