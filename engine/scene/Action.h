#pragma once
#include <memory>

namespace engine {

class Node;

// Progress (0..1) of `elapsed` within `duration`, with the completion margin applied.
double progressOf(double elapsed, double duration);

// The base of every action. An action is started on one target by Node::runAction, stepped once a
// tick by the action manager until it is done, then stopped and dropped.
class Action {
  public:
    static constexpr int kInvalidTag = -1;

    virtual ~Action() = default;
    Action() = default;
    Action(const Action&) = default;
    Action& operator=(const Action&) = delete;

    // A fresh, unstarted copy (for running the same action on another node).
    virtual std::shared_ptr<Action> clone() const = 0;

    virtual void startWithTarget(Node* target) {
        target_ = target;
        originalTarget_ = target;
    }
    // After stop the action has no target; composites check this to stop stepping their children.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    // One tick of dt seconds.
    virtual void step(float dt) = 0;
    // Sets the target to its state at progress t in [0, 1].
    virtual void update(float t) = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a fixed duration in seconds.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d > 0.f ? d : 0.f; }
    std::shared_ptr<FiniteTimeAction> cloneFinite() const {
        return std::static_pointer_cast<FiniteTimeAction>(clone());
    }

  protected:
    float duration_ = 0.f;
};

// A finite action stepped by elapsed time: each tick adds dt and sets progress elapsed / duration.
// It is done once the elapsed time reaches the duration (a zero duration: at its first tick), and
// its last update is exactly update(1).
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

    // Elapsed time within this margin of the duration counts as complete (frame times are sums of
    // floats).
    static constexpr double kTimeTolerance = 1e-4;

  protected:
    double elapsed_ = 0.0;
    bool done_ = false;
};

// An action that does its work in one step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

  protected:
    bool done_ = false;
};

}  // namespace engine
