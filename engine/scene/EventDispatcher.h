#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/input/Event.h"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// Routes touches and keys to listeners, in this order: fixed priorities below zero (lowest first),
// then node-bound listeners front-most node first (the reverse of draw order; a node's listeners in
// the order they were added), then fixed priorities above zero. Listeners may add or remove
// listeners and nodes while they are called; a listener removed meanwhile is not called again, and
// one added meanwhile starts with the next event.
class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(const std::shared_ptr<EventListener>& listener, Node* node);
    // Priority 0 is reserved for node-bound listeners and is refused.
    void addEventListenerWithFixedPriority(const std::shared_ptr<EventListener>& listener, int priority);
    void removeEventListener(const std::shared_ptr<EventListener>& listener);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    // Drops every listener.
    void clear();
    size_t getListenerCount() const;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchTouchEvent(EventTouch& event);
    void dispatchKeyEvent(EventKeyboard& event);

    // Host entry points: touches by id at window locations (origin lower-left). The dispatcher keeps
    // one Touch per active id from its began to its end or cancel.
    struct TouchPoint {
        int id;
        Vec2 location;
    };
    void handleTouchesBegan(const std::vector<TouchPoint>& points);
    void handleTouchesMoved(const std::vector<TouchPoint>& points);
    void handleTouchesEnded(const std::vector<TouchPoint>& points);
    void handleTouchesCancelled(const std::vector<TouchPoint>& points);
    void handleKey(KeyCode key, bool pressed);
    // Whether a one-by-one listener holds the touch (after its began).
    bool isTouchClaimed(int id) const;
    // The nodes of the node-bound one-by-one listeners that hold touch `id`.
    std::vector<Node*> getTouchClaimers(int id) const;
    // Gives `touch` to `taker` alone, as a scroll view takes a drag that began on one of its items:
    // every other listener holding it hears it cancelled and lets go.
    void handOverTouch(Touch* touch, EventListenerTouchOneByOne& taker);

  private:
    void add(const std::shared_ptr<EventListener>& listener, Node* node, int priority);
    std::vector<std::shared_ptr<EventListener>> ordered(int type) const;
    bool isActive(const EventListener& l) const;
    void handleTouches(int code, const std::vector<TouchPoint>& points);

    std::vector<std::shared_ptr<EventListener>> listeners_;
    std::map<int, std::unique_ptr<Touch>> touches_;
    uint64_t nextSeq_ = 1;
    bool enabled_ = true;
};

}  // namespace engine
