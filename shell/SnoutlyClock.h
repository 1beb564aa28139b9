/*
 * A scene node that draws a clock from sprites and counts the steps its hands take, at a tick
 * interval given when it is created. The getters lend the hands as plain pointers, which stay
 * owned by the node.
 */
#pragma once
#include <memory>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The busy overlay's clock: the minute hand steps 6 degrees every tick interval, the hour hand 30
// degrees every 60 minute steps.
class SnoutlyClock : public engine::Node {
  public:
    static std::shared_ptr<SnoutlyClock> create(float interval);
    virtual bool init(float interval);

    void update(float dt) override;
    virtual void startAnimation();
    virtual void stopAnimation();
    virtual void tickMinute();
    virtual void tickHour();

    int getMinuteCount() const { return minuteCount_; }
    int getHourCount() const { return hourCount_; }
    float getTickInterval() const { return tickInterval_; }
    engine::Sprite* getMinuteHand() const { return minuteHand_.get(); }
    engine::Sprite* getHourHand() const { return hourHand_.get(); }

    static constexpr float kStartRotation = -90.f;

  private:
    void turnHand(engine::Sprite& hand, float target);

    float tickInterval_ = 0.5f;
    float elapsed_ = 0.f;
    int minuteCount_ = 0;
    int hourCount_ = 0;
    // Degrees per step: 60 minute steps of 6 make one full turn, and so do 12 hour steps of 30. At
    // the busy overlay's interval of 0.1 s, an hour step comes every 6 s.
    float minuteStep_ = 6.f;
    float hourStep_ = 30.f;
    std::shared_ptr<engine::Sprite> clockBackground_;
    std::shared_ptr<engine::Sprite> clockFace_;
    std::shared_ptr<engine::Sprite> minuteHand_;
    std::shared_ptr<engine::Sprite> hourHand_;
};
