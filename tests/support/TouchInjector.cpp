/*
 * Turns scripted touches and key presses into direct calls on the director's event dispatcher. A
 * touch starts with a begin, may move or drag, and finishes with an end or cancel, which drops its
 * entry in last_. Taps, holds and drags are built from those steps, so they share that
 * bookkeeping.
 */
#include "support/TouchInjector.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "support/FrameDriver.h"

namespace testkit {
namespace {

engine::EventDispatcher& dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

bool TouchInjector::begin(const engine::Vec2& at, int id) {
    last_[id] = at;
    dispatcher().handleTouchesBegan({{id, at}});
    return dispatcher().isTouchClaimed(id);
}

void TouchInjector::beginTogether(const std::vector<std::pair<int, engine::Vec2>>& touches) {
    std::vector<engine::EventDispatcher::TouchPoint> points;
    for (const auto& [id, at] : touches) {
        last_[id] = at;
        points.push_back({id, at});
    }
    dispatcher().handleTouchesBegan(points);
}

void TouchInjector::move(const engine::Vec2& to, int id) {
    last_[id] = to;
    dispatcher().handleTouchesMoved({{id, to}});
}

void TouchInjector::end(int id) {
    // An id with no entry gets a default point here, so begin should come first.
    engine::Vec2 at = last_[id];
    end(at, id);
}

void TouchInjector::end(const engine::Vec2& at, int id) {
    dispatcher().handleTouchesEnded({{id, at}});
    last_.erase(id);
}

void TouchInjector::cancel(int id) {
    // Copied out because the entry is erased before the dispatch uses the point.
    engine::Vec2 at = last_[id];
    last_.erase(id);
    dispatcher().handleTouchesCancelled({{id, at}});
}

bool TouchInjector::tap(const engine::Vec2& at, int id) {
    bool claimed = begin(at, id);
    end(at, id);
    return claimed;
}

bool TouchInjector::hold(const engine::Vec2& at, FrameDriver& driver, double seconds, int id) {
    bool claimed = begin(at, id);
    driver.seconds(seconds);
    end(at, id);
    return claimed;
}

void TouchInjector::drag(const engine::Vec2& to, int steps, FrameDriver* driver, int id) {
    // Copied, since each move overwrites last_[id] and the steps must be measured from the fixed
    // start.
    engine::Vec2 from = last_[id];
    if (steps < 1)
        steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // From x 100 to 200 in 4 steps this gives 125, 150, 175 and 200; the touch stays down
        // afterwards.
        move(from + (to - from) * (float(i) / float(steps)), id);
        if (driver)
            driver->frame();
    }
}

void TouchInjector::press(engine::KeyCode key) {
    dispatcher().handleKey(key, true);
}
void TouchInjector::release(engine::KeyCode key) {
    dispatcher().handleKey(key, false);
}

void TouchInjector::key(engine::KeyCode key) {
    press(key);
    release(key);
}

engine::Vec2 TouchInjector::centreOf(const engine::Node& node) {
    const engine::Size& s = node.getContentSize();
    // A 200 by 80 node gives the local point (100, 40).
    return node.convertToWorldSpace({s.width / 2.f, s.height / 2.f});
}

}  // namespace testkit
