#pragma once
#include <memory>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

class DDSnoutly;
namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

// The runner's on-screen stick at the lower left: the knob follows the finger within its square,
// and each frame while it is held its sideways offset moves the runner, no further than one step
// past the lane band's ends. Engine thread only.
class JoyStick : public engine::Node {
  public:
    static std::shared_ptr<JoyStick> create(const std::shared_ptr<DDSnoutly>& runner);
    using engine::Node::init;
    virtual bool init(const std::shared_ptr<DDSnoutly>& runner);

    void update(float dt) override;
    // Moves the runner sideways by 1.5 × offset in 0.05 s; at a band end pushing outwards, it stays there.
    void moveSnoutly(float offset);

    engine::Sprite* getKnob() const { return knob_.get(); }
    const engine::Rect& getArea() const { return area_; }
    const engine::Rect& getInnerArea() const { return innerArea_; }
    const engine::Vec2& getKnobRest() const { return knobRest_; }

  private:
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);

    engine::Size winSize_;
    std::shared_ptr<DDSnoutly> runner_;
    std::shared_ptr<engine::Sprite> knob_;
    engine::Rect area_;
    engine::Rect innerArea_;
    engine::Vec2 knobRest_;
};
