/*
 * Checks and keeps what every transition needs, its target scene and its duration, and turns
 * elapsed time into the progress that `visit` passes to `drawScenes`.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, const std::shared_ptr<Scene>& scene) {
    if (!scene) {
        log("Transition: no scene to switch to");
        return false;
    }
    if (std::dynamic_pointer_cast<TransitionScene>(scene)) {
        log("Transition: a transition cannot switch to another transition");
        return false;
    }
    in_ = scene;
    duration_ = std::max(0.f, duration);
    return true;
}

float TransitionScene::getProgress() const {
    // A zero duration, which negative ones become in `initWithDuration`, counts as finished at
    // once and must not reach the division.
    if (duration_ <= 0.f)
        return 1.f;
    return std::clamp(elapsed_ / duration_, 0.f, 1.f);
}

void TransitionScene::visit(DrawContext& ctx, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    drawScenes(ctx, parentToWorld, getProgress());
}

}  // namespace engine
