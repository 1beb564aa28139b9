#pragma once
#include <memory>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

// The runner's points meter: a coin and two bars of 150 points each with their numbers, and a
// floating "+5" / "-10" text for each change. Engine thread only.
class SnoutlyPointsMeter : public engine::Node {
  public:
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kOverlayName = "Overlay";

    static std::shared_ptr<SnoutlyPointsMeter> create(int points, const engine::Size& size);
    virtual bool init(int points, const engine::Size& size);

    // Shows the new total and, with the change text on, floats the difference.
    void changeAmount(int total);
    void setCurrentPoints();
    int getCurrentPoints() const { return static_cast<int>(currentPoints_); }
    void playChangeAnimation(int delta);
    void setChangeTextEnabled(bool enabled) { changeTextEnabled_ = enabled; }
    bool getChangeTextEnabled() const { return changeTextEnabled_; }

    engine::ProgressTimer* getFirstFill() const { return firstFill_.get(); }
    engine::ProgressTimer* getSecondFill() const { return secondFill_.get(); }
    engine::Label* getFirstLabel() const { return firstLabel_.get(); }
    engine::Label* getSecondLabel() const { return secondLabel_.get(); }
    engine::Label* getChangeLabel() const { return changeLabel_.get(); }

  private:
    using engine::Node::init;

    int pointsPerBar_ = 150;
    bool changeTextEnabled_ = true;
    float currentPoints_ = 0.f;
    std::shared_ptr<engine::ProgressTimer> firstFill_;
    std::shared_ptr<engine::Label> firstLabel_;
    std::shared_ptr<engine::ProgressTimer> secondFill_;
    std::shared_ptr<engine::Label> secondLabel_;
    std::shared_ptr<engine::Label> changeLabel_;
};
