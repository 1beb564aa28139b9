#pragma once
#include <functional>
#include <memory>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;
}  // namespace engine

// The touch plumbing a widget keeps: one one-by-one listener bound to its owner's place in the scene
// graph (so the front-most widget hears a touch first), and bound again when the owner enters a scene
// after a clean-up dropped it. SwallowingListener and PassingListener say what becomes of a touch it
// claims.
class KeptListener {
  public:
    using Began = std::function<bool(engine::Touch*, engine::Event*)>;
    using Handler = std::function<void(engine::Touch*, engine::Event*)>;

    // Touches are not offered while the owner or an ancestor is hidden.
    void setIgnoreWhenHidden(bool ignore);
    // Call from the owner's onEnter: registers the listener again when it was dropped.
    void reattach(engine::Node* owner);
    bool isAttached() const { return listener_ != nullptr; }

  protected:
    // A new listener with these handlers (an empty one is left unset), registered on the owner.
    void make(engine::Node* owner, bool swallow, Began began, Handler moved, Handler ended,
              Handler cancelled);

  private:
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
