#pragma once
#include <memory>

#include "engine/scene/Scene.h"

namespace engine {

// What sceneHolding answers when the screen cannot be made.
enum class IfMissing { Null, EmptyScene };

// A new scene whose only child is a new screen of type T (T::create()); null when the scene cannot be
// made, and when the screen cannot either unless `missing` keeps the empty scene.
template <class T>
std::shared_ptr<Scene> sceneHolding(IfMissing missing = IfMissing::Null) {
    auto scene = Scene::create();
    auto screen = scene ? T::create() : nullptr;
    if (!scene || (!screen && missing == IfMissing::Null))
        return nullptr;
    if (screen)
        scene->addChild(screen);
    return scene;
}

}  // namespace engine
