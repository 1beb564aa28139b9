#pragma once
#include <functional>
#include <memory>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;
}  // namespace engine

// The touch plumbing of the pop-ups: one one-by-one listener that swallows the touches it claims,
// bound to its owner's place in the scene graph (so the front-most pop-up hears a touch first), and
// bound again when the owner enters a scene after a clean-up dropped it.
class SwallowingListener {
  public:
    using Began = std::function<bool(engine::Touch*, engine::Event*)>;
    using Handler = std::function<void(engine::Touch*, engine::Event*)>;

    void attach(engine::Node* owner, Began began, Handler moved = {}, Handler ended = {},
                Handler cancelled = {});
    // Binds the listener once and keeps it: later calls only register it again when it was dropped.
    void attachOnce(engine::Node* owner, Began began, Handler ended, Handler cancelled = {});
    // Touches are not offered while the owner or an ancestor is hidden.
    void setIgnoreWhenHidden(bool ignore);
    // Call from the owner's onEnter: registers the listener again when it was dropped.
    void reattach(engine::Node* owner);
    bool isAttached() const { return listener_ != nullptr; }

  private:
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
