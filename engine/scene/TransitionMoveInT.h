#pragma once
#include <memory>

#include "engine/scene/TransitionScene.h"

namespace engine {

// The new scene slides in from the top over the old one.
class TransitionMoveInT : public TransitionScene {
  public:
    static std::shared_ptr<TransitionMoveInT> create(float duration, const std::shared_ptr<Scene>& scene);

  protected:
    void drawScenes(DrawContext& ctx, const AffineTransform& parentToWorld, float progress) override;
};

}  // namespace engine
