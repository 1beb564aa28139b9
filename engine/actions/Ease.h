#pragma once
#include <functional>
#include <memory>

#include "engine/scene/Action.h"

namespace engine {

// Runs an interval action on warped time: the inner action sees f(t) instead of t. Every curve here
// maps 0 to 0 and 1 to 1, so the inner action still ends exactly on its target.
class ActionEase : public ActionInterval {
  public:
    using Curve = std::function<float(float)>;

    ActionEase(std::shared_ptr<ActionInterval> inner, Curve curve);
    static std::shared_ptr<ActionEase> create(std::shared_ptr<ActionInterval> inner, Curve curve) {
        return std::make_shared<ActionEase>(std::move(inner), std::move(curve));
    }

    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  protected:
    std::shared_ptr<ActionInterval> inner_;
    Curve curve_;
};

// t^rate.
struct EaseIn {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<ActionInterval> inner, float rate);
};
// t^(1/rate).
struct EaseOut {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<ActionInterval> inner, float rate);
};
// Half of t^rate on each side of the middle.
struct EaseInOut {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<ActionInterval> inner, float rate);
};
struct EaseSineIn {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<ActionInterval> inner);
};
struct EaseSineOut {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<ActionInterval> inner);
};
struct EaseSineInOut {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<ActionInterval> inner);
};
// Overshoots a little before settling.
struct EaseBackOut {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<ActionInterval> inner);
};
struct EaseBounceOut {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<ActionInterval> inner);
};
struct EaseElasticOut {
    static std::shared_ptr<ActionEase> create(std::shared_ptr<ActionInterval> inner, float period = 0.3f);
};

namespace ease {
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float bounceOut(float t);
}  // namespace ease

}  // namespace engine
