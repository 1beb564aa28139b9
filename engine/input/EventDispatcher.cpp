/*
 * Defines the dispatcher's default constructor and destructor; its other two members do nothing.
 */
#include "engine/input/EventDispatcher.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;
void EventDispatcher::removeEventListenersForTarget(Node*) {}
void EventDispatcher::clear() {}

}  // namespace engine
