/*
 * Declares actions that act in a single update: callbacks, visibility changes, placing and
 * removal. Each holds just what its constructor was given and adds no run state to the base class,
 * so clone yields an equal action with the same tag. The create functions hand the action out as a
 * shared pointer.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/base/Vec2.h"
#include "engine/scene/Action.h"

namespace engine {

// One-step actions. Run alone they act at the next tick; in a sequence, when their turn comes.

class CallFunc : public ActionInstant {
  public:
    // An empty function is accepted; update then does nothing.
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    static std::shared_ptr<CallFunc> create(std::function<void()> fn) {
        return std::make_shared<CallFunc>(std::move(fn));
    }
    std::shared_ptr<Action> clone() const override;
    void update(float) override;

  private:
    // Copied into every clone: values captured by the function are duplicated, while pointers and
    // references in it still lead to the same objects.
    std::function<void()> fn_;
};

// Calls back with the node the action runs on.
class CallFuncN : public ActionInstant {
  public:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    static std::shared_ptr<CallFuncN> create(std::function<void(Node*)> fn) {
        return std::make_shared<CallFuncN>(std::move(fn));
    }
    std::shared_ptr<Action> clone() const override;
    void update(float) override;

  private:
    std::function<void(Node*)> fn_;
};

class Show : public ActionInstant {
  public:
    static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
    std::shared_ptr<Action> clone() const override;
    void update(float) override;
};

class Hide : public ActionInstant {
  public:
    static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
    std::shared_ptr<Action> clone() const override;
    void update(float) override;
};

// The result depends on the node's state when its turn comes; use Show or Hide where the outcome
// must be fixed.
class ToggleVisibility : public ActionInstant {
  public:
    static std::shared_ptr<ToggleVisibility> create() { return std::make_shared<ToggleVisibility>(); }
    std::shared_ptr<Action> clone() const override;
    void update(float) override;
};

// Sets the position in one step, without the travel of a MoveTo, and overwrites what the node had.
class Place : public ActionInstant {
  public:
    explicit Place(const Vec2& position) : position_(position) {}
    static std::shared_ptr<Place> create(const Vec2& position) { return std::make_shared<Place>(position); }
    std::shared_ptr<Action> clone() const override;
    void update(float) override;

  private:
    Vec2 position_;
};

// Removes the node from its parent (with clean-up unless told otherwise).
class RemoveSelf : public ActionInstant {
  public:
    explicit RemoveSelf(bool cleanup = true) : cleanup_(cleanup) {}
    static std::shared_ptr<RemoveSelf> create(bool cleanup = true) {
        return std::make_shared<RemoveSelf>(cleanup);
    }
    std::shared_ptr<Action> clone() const override;
    void update(float) override;

  private:
    bool cleanup_;
};

}  // namespace engine
