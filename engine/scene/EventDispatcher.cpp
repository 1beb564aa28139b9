/*
 * Keeps the registered listeners in one list and turns raw touch and key input into calls on them.
 * Host input comes in through handleTouches or handleKey, which build an event on the stack and
 * pass it to a dispatch method; that takes a sorted copy of the matching listeners from ordered()
 * and asks isActive() before a callback. Callbacks can change the list because the loops run over
 * copies, and a removed listener is known by its cleared registered_ flag. The touches a
 * one-by-one listener holds are ids in its own claimed_ set, while the Touch objects live in
 * touches_ until their end or cancel has been dispatched.
 */
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Visit order of the nodes in `wanted`: children below zero, the node, then the rest.
void collectDrawOrder(Node* node, const std::unordered_set<const Node*>& wanted,
                      std::unordered_map<const Node*, size_t>& order) {
    // Relies on the children being sorted by local z order: the first loop stops at the first
    // child at zero or above, and the second takes up from there.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectDrawOrder(children[i].get(), wanted, order);
    // The number is the count of wanted nodes met so far, so the first one drawn gets 0, the next
    // 1, and a higher number means nearer the front.
    if (wanted.count(node))
        order.emplace(node, order.size());
    for (; i < children.size(); ++i) collectDrawOrder(children[i].get(), wanted, order);
}

// Holds the listener's node for the length of a callback.
std::shared_ptr<Node> holdNode(Node* node) {
    // Gives null for a listener without a node, and also for a node no shared_ptr owns, where
    // shared_from_this() would throw.
    return node ? node->weak_from_this().lock() : nullptr;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

// Shared end of both public add methods. A null node marks a fixed-priority listener, and priority
// 0 marks a node-bound one; ordered() tells them apart by the priority alone.
void EventDispatcher::add(const std::shared_ptr<EventListener>& listener, Node* node, int priority) {
    if (!listener)
        return;
    // A listener carries a single node, priority and sequence number, so it can be in the list
    // only once. Remove it before adding it elsewhere.
    if (listener->registered_) {
        log("EventDispatcher: listener already registered; ignored");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    // Grows with each registration and settles ties between equal priorities or listeners of one
    // node. A listener removed and added again goes behind its equals.
    listener->seq_ = nextSeq_++;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(const std::shared_ptr<EventListener>& listener,
                                                             Node* node) {
    if (!node) {
        log("EventDispatcher: scene-graph listener without a node ignored");
        return;
    }
    add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(const std::shared_ptr<EventListener>& listener,
                                                        int priority) {
    if (priority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for node-bound listeners; ignored");
        return;
    }
    add(listener, nullptr, priority);
}

void EventDispatcher::removeEventListener(const std::shared_ptr<EventListener>& listener) {
    removeEventListener(listener.get());
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_)
        return;
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [listener](const auto& l) { return l.get() == listener; });
    if (it == listeners_.end())
        return;
    // The fields are cleared before the erase because the list may hold the last reference, in
    // which case the erase destroys the listener. A dispatch under way still has its own reference
    // and sees the cleared flag.
    listener->registered_ = false;
    listener->node_ = nullptr;
    listeners_.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node || listeners_.empty())
        return;
    // A partition, unlike remove_if, leaves whole pointers in the tail, so the loop below can
    // still reach the dropped listeners to clear them. The stable form keeps the others in the
    // order they were added.
    auto keep = std::stable_partition(listeners_.begin(), listeners_.end(),
                                      [node](const auto& l) { return l->node_ != node; });
    for (auto it = keep; it != listeners_.end(); ++it) {
        (*it)->registered_ = false;
        (*it)->node_ = nullptr;
    }
    listeners_.erase(keep, listeners_.end());
}

// Beyond the listeners this forgets the touches in progress, so later moves and ends for their ids
// are ignored, and it turns dispatch back on if it was disabled.
void EventDispatcher::clear() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
    touches_.clear();
    enabled_ = true;
}

size_t EventDispatcher::getListenerCount() const {
    return listeners_.size();
}

// Asked right before a callback rather than when the list is sorted, since an earlier callback may
// have removed the listener, paused its node or hidden it.
bool EventDispatcher::isActive(const EventListener& l) const {
    if (!l.registered_ || !l.enabled_)
        return false;
    // Without a node there is nothing to be paused or hidden, so a fixed-priority listener depends
    // on its two flags alone.
    if (!l.node_)
        return true;
    if (!l.node_->isRunning() || l.node_->isPaused())
        return false;
    if (l.ignoreWhenHidden_ && !l.node_->isVisibleInTree())
        return false;
    return true;
}

// Returns a snapshot that shares ownership, so a listener removed during a callback stays alive
// until the dispatch is done with it.
std::vector<std::shared_ptr<EventListener>> EventDispatcher::ordered(int type) const {
    std::vector<std::shared_ptr<EventListener>> below, graph, above;
    std::unordered_set<const Node*> nodes;
    for (const auto& l : listeners_) {
        if (int(l->type_) != type)
            continue;
        if (l->fixedPriority_ < 0)
            below.push_back(l);
        else if (l->fixedPriority_ > 0)
            above.push_back(l);
        else {
            graph.push_back(l);
            nodes.insert(l->node_);
        }
    }
    // Lowest priority first, then first added: priorities 3, -5 and -1 end up as -5, -1, then the
    // node-bound listeners, then 3.
    auto byPriority = [](const auto& a, const auto& b) {
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                      : a->seq_ < b->seq_;
    };
    std::sort(below.begin(), below.end(), byPriority);
    std::sort(above.begin(), above.end(), byPriority);
    // The walk over the scene tree is made only when a node-bound listener of this type exists.
    // With no running scene the order stays empty and all of them are dropped.
    if (!graph.empty()) {
        std::unordered_map<const Node*, size_t> order;
        if (auto scene = Director::getInstance()->getRunningScene())
            collectDrawOrder(scene.get(), nodes, order);
        // Listeners of nodes outside the running scene take no part.
        graph.erase(
            std::remove_if(graph.begin(), graph.end(), [&](const auto& l) { return !order.count(l->node_); }),
            graph.end());
        // Sorted by falling draw number, so a button drawn at 1 over a background drawn at 0 is
        // asked first. The lookups with [] insert nothing, as nodes without a number were removed
        // above.
        std::sort(graph.begin(), graph.end(), [&](const auto& a, const auto& b) {
            size_t oa = order[a->node_], ob = order[b->node_];
            return oa != ob ? oa > ob : a->seq_ < b->seq_;
        });
    }
    below.insert(below.end(), graph.begin(), graph.end());
    below.insert(below.end(), above.begin(), above.end());
    return below;
}

// Runs in two passes: each touch is offered to the one-by-one listeners in turn, then the touches
// nobody swallowed go together to the all-at-once listeners.
void EventDispatcher::dispatchTouchEvent(EventTouch& event) {
    if (!enabled_ || event.getTouches().empty())
        return;
    const auto code = event.getEventCode();
    std::vector<Touch*> rest = event.getTouches();

    auto oneByOne = ordered(int(EventListener::Type::TOUCH_ONE_BY_ONE));
    if (!oneByOne.empty()) {
        for (Touch* touch : event.getTouches()) {
            bool swallowed = false;
            for (auto& base : oneByOne) {
                if (event.isStopped())
                    break;
                auto& l = static_cast<EventListenerTouchOneByOne&>(*base);
                bool endPhase =
                    code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
                if (code == EventTouch::EventCode::BEGAN) {
                    l.claimed_.erase(touch->getId());  // an id reused without its end
                    if (!isActive(l) || !l.onTouchBegan)
                        continue;
                    // The callback may drop the last other reference to the node, which must
                    // outlive the call because the event names it as its current target.
                    auto hold = holdNode(l.node_);
                    event.setCurrentTarget(l.node_);
                    bool claimed = l.onTouchBegan(touch, &event);
                    // A listener that unregistered itself inside its began takes no claim and
                    // swallows nothing, even if it returned true.
                    if (claimed && l.registered_) {
                        l.claimed_.insert(touch->getId());
                        if (l.swallow_)
                            swallowed = true;
                    }
                } else if (l.claimed_.count(touch->getId())) {
                    // The claim ends before the active check, so a listener whose node was paused
                    // during the touch does not keep the id.
                    if (endPhase)
                        l.claimed_.erase(touch->getId());
                    // Also set ahead of the active check: a paused or hidden holder still keeps
                    // its touch from the listeners behind it, though it is not called itself.
                    if (l.swallow_)
                        swallowed = true;
                    if (!isActive(l))
                        continue;
                    auto hold = holdNode(l.node_);
                    event.setCurrentTarget(l.node_);
                    auto& handler = code == EventTouch::EventCode::MOVED   ? l.onTouchMoved
                                    : code == EventTouch::EventCode::ENDED ? l.onTouchEnded
                                                                           : l.onTouchCancelled;
                    if (handler) {
                        auto fn = handler;  // the listener may be removed inside
                        fn(touch, &event);
                    }
                }
                if (swallowed)
                    break;
            }
            // With touches 1 and 2 down and 1 swallowed, the all-at-once listeners are handed only
            // touch 2.
            if (swallowed)
                rest.erase(std::remove(rest.begin(), rest.end(), touch), rest.end());
            // Stopping the event ends the whole dispatch, including touches not yet offered and
            // the all-at-once pass.
            if (event.isStopped())
                return;
        }
    }

    if (rest.empty())
        return;
    for (auto& base : ordered(int(EventListener::Type::TOUCH_ALL_AT_ONCE))) {
        if (event.isStopped())
            break;
        if (!isActive(*base))
            continue;
        auto& l = static_cast<EventListenerTouchAllAtOnce&>(*base);
        auto handler = code == EventTouch::EventCode::BEGAN   ? l.onTouchesBegan
                       : code == EventTouch::EventCode::MOVED ? l.onTouchesMoved
                       : code == EventTouch::EventCode::ENDED ? l.onTouchesEnded
                                                              : l.onTouchesCancelled;
        if (!handler)
            continue;
        auto hold = holdNode(l.node_);
        event.setCurrentTarget(l.node_);
        // The handler gets the unswallowed touches as its argument; the event's own list still
        // holds them all.
        handler(rest, &event);
    }
}

// Keys have no claims: each active listener with a matching handler is called in order until one
// stops the event.
void EventDispatcher::dispatchKeyEvent(EventKeyboard& event) {
    if (!enabled_)
        return;
    for (auto& base : ordered(int(EventListener::Type::KEYBOARD))) {
        if (event.isStopped())
            break;
        if (!isActive(*base))
            continue;
        auto& l = static_cast<EventListenerKeyboard&>(*base);
        auto handler = event.isPressed() ? l.onKeyPressed : l.onKeyReleased;
        if (!handler)
            continue;
        auto hold = holdNode(l.node_);
        event.setCurrentTarget(l.node_);
        handler(event.getKeyCode(), &event);
    }
}

// Maps host points to the kept Touch objects and dispatches one event for them all. A move, end or
// cancel for an id without a began is left out.
void EventDispatcher::handleTouches(int codeValue, const std::vector<TouchPoint>& points) {
    auto code = EventTouch::EventCode(codeValue);
    std::vector<Touch*> touches;
    for (const auto& p : points) {
        auto it = touches_.find(p.id);
        if (code == EventTouch::EventCode::BEGAN) {
            // A began for an id still down replaces it.
            touches_[p.id] = std::make_unique<Touch>(p.id, p.location);
            touches.push_back(touches_[p.id].get());
        } else if (it != touches_.end()) {
            // The same object is updated for the whole life of the touch, so its pointer stays the
            // same from began to end.
            it->second->setTouchInfo(p.id, p.location);
            touches.push_back(it->second.get());
        }
    }
    if (touches.empty())
        return;
    EventTouch event(code, touches);
    dispatchTouchEvent(event);
    // Erased only after the dispatch, since the event and the handlers point at these objects.
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        for (const auto& p : points) touches_.erase(p.id);
    }
}

void EventDispatcher::handleTouchesBegan(const std::vector<TouchPoint>& points) {
    handleTouches(int(EventTouch::EventCode::BEGAN), points);
}
void EventDispatcher::handleTouchesMoved(const std::vector<TouchPoint>& points) {
    handleTouches(int(EventTouch::EventCode::MOVED), points);
}
void EventDispatcher::handleTouchesEnded(const std::vector<TouchPoint>& points) {
    handleTouches(int(EventTouch::EventCode::ENDED), points);
}
void EventDispatcher::handleTouchesCancelled(const std::vector<TouchPoint>& points) {
    handleTouches(int(EventTouch::EventCode::CANCELLED), points);
}

void EventDispatcher::handleKey(KeyCode key, bool pressed) {
    EventKeyboard event(key, pressed);
    dispatchKeyEvent(event);
}

bool EventDispatcher::isTouchClaimed(int id) const {
    for (const auto& l : listeners_) {
        if (l->type_ != EventListener::Type::TOUCH_ONE_BY_ONE)
            continue;
        if (static_cast<const EventListenerTouchOneByOne&>(*l).claimed_.count(id))
            return true;
    }
    return false;
}

// Holders with a fixed priority have no node and are left out, so an empty result does not mean
// the touch is free; isTouchClaimed() tells that. A node with two holding listeners appears twice.
std::vector<Node*> EventDispatcher::getTouchClaimers(int id) const {
    std::vector<Node*> nodes;
    for (const auto& l : listeners_) {
        if (l->type_ == EventListener::Type::TOUCH_ONE_BY_ONE && l->node_ &&
            static_cast<const EventListenerTouchOneByOne&>(*l).claimed_.count(id))
            nodes.push_back(l->node_);
    }
    return nodes;
}

void EventDispatcher::handOverTouch(Touch* touch, EventListenerTouchOneByOne& taker) {
    if (!touch)
        return;
    const int id = touch->getId();
    EventTouch cancel(EventTouch::EventCode::CANCELLED, {touch});
    const auto holders = listeners_;  // a cancel handler may add or remove listeners
    for (const auto& base : holders) {
        if (base.get() == &taker || base->type_ != EventListener::Type::TOUCH_ONE_BY_ONE)
            continue;
        auto& l = static_cast<EventListenerTouchOneByOne&>(*base);
        // The erase comes first in the condition so that an inactive holder also lets go, just
        // without being told. A listener that never held the id erases nothing and is passed over.
        if (!l.claimed_.erase(id) || !isActive(l) || !l.onTouchCancelled)
            continue;
        auto hold = holdNode(l.node_);
        cancel.setCurrentTarget(l.node_);
        auto fn = l.onTouchCancelled;
        fn(touch, &cancel);
    }
    // A cancel handler may have removed the taker. Its onTouchBegan is not called here; it hears
    // the touch from the next move or end on.
    if (taker.registered_)
        taker.claimed_.insert(id);
}

}  // namespace engine
