#pragma once
#include <cstddef>
#include <functional>

namespace engine {

// Hands work to the engine thread from any thread; the director drains the queue at the start of
// each tick. Tasks run in the order they were posted.
void runOnEngineThread(std::function<void()> fn);

// Runs the tasks posted before this call; tasks they post run at the next drain. Returns how many ran.
size_t drainEngineThreadQueue();

// Drops the tasks not yet run (an engine reset between tests); returns how many were dropped.
size_t discardEngineThreadQueue();

// The thread that drains the queue; the first drain marks its caller when none was marked.
void markEngineThread();
bool isEngineThread();

}  // namespace engine
