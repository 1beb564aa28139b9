#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/input/Event.h"

namespace engine {

class EventDispatcher;
class Node;
class Touch;

// The base of the listeners. A listener is registered with the dispatcher either bound to a node
// (scene-graph priority: front-most node first) or at a fixed priority. A node-bound listener gets
// nothing while its node is outside the running scene or paused, nor while the node or an ancestor
// is hidden if it asks for that; it goes when the node is cleaned up or destroyed.
class EventListener {
  public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD };

    virtual ~EventListener() = default;
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Skip this listener while its node or an ancestor is invisible.
    void setIgnoreWhenHidden(bool ignore) { ignoreWhenHidden_ = ignore; }
    bool isIgnoreWhenHidden() const { return ignoreWhenHidden_; }

    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool ignoreWhenHidden_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t seq_ = 0;
};

// Sees each touch on its own. Returning true from onTouchBegan claims the touch: only claimers see
// its later phases, and a swallowing claimer hides it from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    static std::shared_ptr<EventListenerTouchOneByOne> create() {
        return std::make_shared<EventListenerTouchOneByOne>();
    }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    bool hasClaimed(int touchId) const { return claimed_.count(touchId) != 0; }

  private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::unordered_set<int> claimed_;
};

// Sees every touch of an event that no one-by-one listener swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
  public:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
    static std::shared_ptr<EventListenerTouchAllAtOnce> create() {
        return std::make_shared<EventListenerTouchAllAtOnce>();
    }

    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
    Handler onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
  public:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
    static std::shared_ptr<EventListenerKeyboard> create() {
        return std::make_shared<EventListenerKeyboard>();
    }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
