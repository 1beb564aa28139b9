#pragma once
#include <functional>
#include <memory>

namespace engine {
class EventListenerKeyboard;
class Node;
}  // namespace engine

// The back key as a panel, sheet, tip or picker hears it: while its owner is open and shown the key is
// the owner's. It closes the owner and goes no further, so neither the screen behind it (which would
// leave) nor a panel further back acts on the same press. The listener is bound to the owner's place in
// the scene graph, so the front-most open one hears the key first; a clean-up drops it and the owner's
// onEnter binds it again.
class BackKeyCloser {
  public:
    using IsOpen = std::function<bool()>;
    using Close = std::function<void()>;

    // `isOpen` says whether the owner takes the key now (it is also asked whether the owner is shown);
    // `close` closes it. Both are called on the engine thread with the owner alive.
    void attach(engine::Node* owner, IsOpen isOpen, Close close);
    // Call from the owner's onEnter: registers the listener again when a clean-up dropped it.
    void reattach(engine::Node* owner);
    bool isAttached() const { return listener_ != nullptr; }

  private:
    std::shared_ptr<engine::EventListenerKeyboard> listener_;
};
