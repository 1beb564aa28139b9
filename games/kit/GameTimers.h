#pragma once
#include <string>

#include "engine/scene/Node.h"

// The games' timed steps under string keys. Node::schedule replaces a pending key and restarts its
// wait; a game step asked for again while it is pending must keep its first time, so these start
// nothing while the key is pending and say so.
class GameTimers {
  public:
    // One run after `delay` (the callback gets the delay); false, nothing started, while `key` is pending.
    static bool scheduleOnce(engine::Node& node, const engine::SchedulerCallback& callback, float delay,
                             const std::string& key);
    // Every `interval` seconds, the first one interval from now; false while `key` is pending.
    static bool schedule(engine::Node& node, const engine::SchedulerCallback& callback, float interval,
                         const std::string& key);
    // `repeat + 1` runs (Node::kRepeatForever: forever), the first after `delay`; false while pending.
    static bool schedule(engine::Node& node, const engine::SchedulerCallback& callback, float interval,
                         unsigned repeat, float delay, const std::string& key);
};
