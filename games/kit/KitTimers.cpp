/*
 * Starts a one-shot timer only if the node has none pending under that key, and reports which
 * happened.
 */
#include "games/kit/KitTimers.h"

namespace KitTimers {

bool scheduleOnceIfIdle(engine::Node& node, const engine::SchedulerCallback& callback, float delay,
                        const std::string& key) {
    if (node.isScheduled(key))
        return false;
    node.scheduleOnce(callback, delay, key);
    return true;
}

}  // namespace KitTimers
