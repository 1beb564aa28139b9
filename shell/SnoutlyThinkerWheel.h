/*
 * Declares the wheel node, which owns its two sprites and the mascot's frame animation and is
 * sized when it is created.
 */
#pragma once
#include <memory>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Animation;
class Sprite;
}  // namespace engine

// The busy overlay's wheel: the mascot running in a wheel that turns against the clock.
class SnoutlyThinkerWheel : public engine::Node {
  public:
    static std::shared_ptr<SnoutlyThinkerWheel> create(const engine::Size& size);
    ~SnoutlyThinkerWheel() override;
    virtual bool init(const engine::Size& size);

    void playAnimation();
    void stopAnimation();

    engine::Sprite* getWheelSprite() const { return wheelSprite_.get(); }
    engine::Sprite* getMascotSprite() const { return mascotSprite_.get(); }

    static constexpr float kTurnTime = 0.25f;
    // The mascot's cycle has four frames, so one round takes 0.6 s.
    static constexpr float kFrameDelay = 0.15f;

  private:
    // Read at each playAnimation, while frameDelay_ is read once, when init builds the animation.
    float turnTime_ = kTurnTime;
    float frameDelay_ = kFrameDelay;
    std::shared_ptr<engine::Sprite> wheelSprite_;
    std::shared_ptr<engine::Sprite> mascotSprite_;
    std::shared_ptr<engine::Animation> mascotAnimation_;
};
