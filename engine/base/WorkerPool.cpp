#include "engine/base/WorkerPool.h"

#include <algorithm>

namespace engine {

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool(int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)));
    return pool;
}

WorkerPool::WorkerPool(int threads) : threads_(std::max(1, threads)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    ready_.notify_all();
    for (auto& t : workers_) t.join();
    // Jobs never started still hold their promises: running them keeps no one waiting forever.
    for (auto& job : jobs_) job();
}

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (int(workers_.size()) < threads_ && !stop_)
            workers_.emplace_back([this] { run(); });
    }
    ready_.notify_one();
}

void WorkerPool::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ready_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace engine
