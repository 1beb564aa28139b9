#pragma once
#include <string>

#include "engine/scene/Node.h"

// The games' one-shot timers: while a key is pending, scheduling it again starts no second timer
// (Node::scheduleOnce would replace the pending one and so push the step back).
namespace KitTimers {

// True when the timer was started; false when one under the key was already pending.
bool scheduleOnceIfIdle(engine::Node& node, const engine::SchedulerCallback& callback, float delay,
                        const std::string& key);

}  // namespace KitTimers
