#pragma once
#include <memory>

#include "engine/base/Size.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene of every kind of drawable over the placeholder art, for the hosts' --demo switch: a way
// to look at the drawing before any screen exists, and a known picture for host tests. Its
// background is the colour kBackground and its lower-left 40x40 points are kCorner.
class DemoScene {
  public:
    static constexpr Color4B kBackground{27, 187, 194, 255};
    static constexpr Color4B kCorner{224, 32, 39, 255};
    static std::shared_ptr<Scene> create(const Size& size);
};

}  // namespace engine
