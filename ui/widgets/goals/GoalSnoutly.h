#pragma once
#include <memory>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The goal mascot: the mascot's outline with a filled body growing inside it from its lower edge in
// proportion to the percent (0 to 100; below 0 shows as 0), blinking: eyes open 2.15 s, closed
// 0.25 s, held as they are while a screen transition runs. Its origin is the centre of its area.
class GoalSnoutly : public engine::Node {
  public:
    static constexpr const char* kSheet = "GoalSnoutly.plist";
    static constexpr const char* kOutlineFrame = "Goal_SnoutlyOutline.png";
    static constexpr const char* kBodyFrame = "Goal_Snoutly.png";
    static constexpr const char* kBlinkFrame = "Goal_SnoutlyBlink.png";
    static constexpr float kClosedSeconds = 0.25f;
    static constexpr float kOpenSeconds = 2.15f;
    static constexpr float kGrowSeconds = 0.25f;

    static std::shared_ptr<GoalSnoutly> create(float percent);
    using Node::init;
    virtual bool init(float percent);
    void update(float dt) override;
    void setContentSize(const engine::Size& size) override;

    virtual void updateView(float dt = 0.f);
    virtual void setPercent(float percent);

    float getPercent() const { return percent_; }
    bool getIsBlinking() const { return blinking_; }
    float getBlinkTimer() const { return blinkTimer_; }
    engine::Sprite* getOutline() const { return outline_.get(); }
    engine::Sprite* getBody() const { return body_.get(); }

  private:
    float percent_ = 0;
    float blinkTimer_ = 0;
    bool blinking_ = false;
    bool ready_ = false;
    std::shared_ptr<engine::Sprite> outline_;
    std::shared_ptr<engine::Sprite> body_;
};
