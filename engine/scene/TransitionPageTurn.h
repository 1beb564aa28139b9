#pragma once
#include <memory>

#include "engine/scene/TransitionScene.h"

namespace engine {

// Page turn: forwards, the old scene's page turns away from its right edge and shows the new scene
// under it; backwards, the new scene's page turns in over the old one.
class TransitionPageTurn : public TransitionScene {
  public:
    static std::shared_ptr<TransitionPageTurn> create(float duration, const std::shared_ptr<Scene>& scene,
                                                      bool backwards);
    bool isBackwards() const { return backwards_; }

  protected:
    void drawScenes(DrawContext& ctx, const AffineTransform& parentToWorld, float progress) override;

  private:
    bool backwards_ = false;
};

}  // namespace engine
