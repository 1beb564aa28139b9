#pragma once
#include <functional>
#include <memory>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

// The candy factory's first-visit lesson: a hand that carries a finger from the middle of the
// screen to the asked-for coin and back, an arrow at the replay button, and an okay button that
// hands the overlay to its close callback and hides it.
class CFTutorialOverlay : public engine::Node {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr const char* kHandKey = "animateHand";
    static constexpr const char* kStarKey = "starVisiblilityAnimation";

    static std::shared_ptr<CFTutorialOverlay> create(const engine::Vec2& target,
                                                     const engine::Vec2& arrowPoint, Callback onClose);
    using Node::init;
    virtual bool init(const engine::Vec2& target, const engine::Vec2& arrowPoint, Callback onClose);

    void generateArrow();
    void generateHand();
    void generateButton();
    void animateHand(float dt = 0);
    void starVisiblilityAnimation(float dt = 0);
    void animateArrow(float dt = 0);
    void removeOverlay(engine::Node* sender);

    engine::Node* getButton() const { return button_; }

  private:
    engine::Size win_;
    engine::Size design_;
    engine::Vec2 target_;
    engine::Vec2 arrowPoint_;
    Callback onClose_;
    bool starShown_ = false;
    engine::Node* button_ = nullptr;
};
