#include "engine/base/EngineThread.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// Never destroyed: a worker may still post its result while the process's statics go.
std::mutex& queueMutex() {
    static auto* m = new std::mutex();
    return *m;
}
std::deque<std::function<void()>>& queue() {
    static auto* q = new std::deque<std::function<void()>>();
    return *q;
}
std::atomic<std::thread::id>& engineThreadId() {
    static std::atomic<std::thread::id> id{};
    return id;
}

}  // namespace

void runOnEngineThread(std::function<void()> fn) {
    if (!fn)
        return;
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back(std::move(fn));
}

size_t drainEngineThreadQueue() {
    if (engineThreadId().load() == std::thread::id{})
        markEngineThread();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        batch.swap(queue());
    }
    for (auto& fn : batch) fn();
    return batch.size();
}

size_t discardEngineThreadQueue() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        dropped.swap(queue());
    }
    // Destroyed outside the lock: a task's captures may post again from their destructors.
    return dropped.size();
}

void markEngineThread() {
    engineThreadId().store(std::this_thread::get_id());
}

bool isEngineThread() {
    return engineThreadId().load() == std::this_thread::get_id();
}

}  // namespace engine
