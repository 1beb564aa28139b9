#pragma once
#include <memory>

#include "engine/actions/Animation.h"
#include "engine/scene/Action.h"

namespace engine {

class Sprite;

// Plays a frame animation on a sprite: frame i of a pass shows from i × delay; the last frame stays
// at the end unless the animation restores the original one. On a node that is not a sprite it only
// takes its time.
class Animate : public ActionInterval {
  public:
    explicit Animate(std::shared_ptr<Animation> animation);
    static std::shared_ptr<Animate> create(std::shared_ptr<Animation> animation) {
        return std::make_shared<Animate>(std::move(animation));
    }

    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const std::shared_ptr<Animation>& getAnimation() const { return animation_; }

  private:
    std::shared_ptr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    SpriteFramePtr original_;
    long shown_ = -1;
};

}  // namespace engine
