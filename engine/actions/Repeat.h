#pragma once
#include <memory>

#include "engine/scene/Action.h"

namespace engine {

// Runs an action `times` times in a row; each round restarts it from the target's state then.
class Repeat : public ActionInterval {
  public:
    Repeat(std::shared_ptr<FiniteTimeAction> inner, unsigned times);
    static std::shared_ptr<Repeat> create(std::shared_ptr<FiniteTimeAction> inner, unsigned times) {
        return std::make_shared<Repeat>(std::move(inner), times);
    }

    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    std::shared_ptr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

// Runs an interval action over and over until stopped; time left over at the end of a round
// carries into the next.
class RepeatForever : public Action {
  public:
    explicit RepeatForever(std::shared_ptr<FiniteTimeAction> inner) : inner_(std::move(inner)) {}
    static std::shared_ptr<RepeatForever> create(std::shared_ptr<FiniteTimeAction> inner) {
        return std::make_shared<RepeatForever>(std::move(inner));
    }

    std::shared_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return !inner_; }
    void step(float dt) override;
    void update(float) override {}

  private:
    std::shared_ptr<FiniteTimeAction> inner_;
    double elapsed_ = 0.0;
};

}  // namespace engine
