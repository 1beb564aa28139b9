/*
 * Puts the same check before three forms of node scheduling: a key already pending on the node
 * makes the call return false and leaves that timer as it was. The forms share the node's keys, so
 * a pending one-shot also blocks a repeating timer under the same key.
 */
#include "games/kit/GameTimers.h"

bool GameTimers::scheduleOnce(engine::Node& node, const engine::SchedulerCallback& callback, float delay,
                              const std::string& key) {
    if (node.isScheduled(key))
        return false;
    node.scheduleOnce(callback, delay, key);
    return true;
}

bool GameTimers::schedule(engine::Node& node, const engine::SchedulerCallback& callback, float interval,
                          const std::string& key) {
    if (node.isScheduled(key))
        return false;
    node.schedule(callback, interval, key);
    return true;
}

bool GameTimers::schedule(engine::Node& node, const engine::SchedulerCallback& callback, float interval,
                          unsigned repeat, float delay, const std::string& key) {
    if (node.isScheduled(key))
        return false;
    node.schedule(callback, interval, repeat, delay, key);
    return true;
}
