#pragma once
#include <memory>

#include "engine/scene/Scene.h"

namespace engine {

// A scene that shows the switch from the running scene to a new one over a time. Hand it to
// Director::replaceScene: while it runs, the director's running scene is the transition, both
// scenes are in the stage (their schedules and actions go on), and no touch or key reaches
// anyone. When the time is up the new scene becomes the running scene and gets its "entering
// transition finished" call; the old scene exits, is cleaned up and let go.
class TransitionScene : public Scene {
  public:
    // The scene being switched to.
    const std::shared_ptr<Scene>& getInScene() const { return in_; }
    // The scene being left; set when the director starts the transition.
    const std::shared_ptr<Scene>& getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;

    void visit(DrawContext& ctx, const AffineTransform& parentToWorld) override;

  protected:
    bool initWithDuration(float duration, const std::shared_ptr<Scene>& scene);
    // Draws both scenes at `progress` (0..1) of the effect.
    virtual void drawScenes(DrawContext& ctx, const AffineTransform& parentToWorld, float progress) = 0;

  private:
    friend class Director;

    std::shared_ptr<Scene> in_;
    std::shared_ptr<Scene> out_;
    float duration_ = 0.f;
    float elapsed_ = 0.f;
};

}  // namespace engine
