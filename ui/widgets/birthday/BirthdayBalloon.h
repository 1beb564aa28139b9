#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Animation;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

// One balloon of the birthday greeting: it cycles through the six balloon colours in its own
// random order and pops when touched. The holder places, shows and moves it.
class BirthdayBalloon : public engine::Node {
  public:
    static constexpr const char* kSheet = "Balloons.plist";
    static constexpr float kFrameSeconds = 0.45f;

    static std::shared_ptr<BirthdayBalloon> create(float height);
    ~BirthdayBalloon() override;
    using Node::init;
    virtual bool init(float height);

    bool onTouchBegan(engine::Touch* touch);
    // The pop, as a schedule target.
    void playExplodeBalloon(float dt = 0);

    float getHeight() const { return height_; }
    // The colours (0 to 5) in the order the balloon shows them.
    const std::vector<int>& getColourOrder() const { return order_; }
    engine::Sprite* getSprite() const { return sprite_.get(); }

  private:
    void addEvents();

    float height_ = 0;
    std::vector<int> order_;
    std::shared_ptr<engine::Animation> colourCycle_;
    std::shared_ptr<engine::Sprite> sprite_;
};
