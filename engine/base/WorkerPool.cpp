/*
 * Runs queued jobs on a limited set of threads that are started as jobs arrive. Posting and the
 * worker loop share the queue, the stop flag and the unfinished count under one mutex, while the
 * jobs themselves run outside it. Once the pool is stopped, a new job runs on the thread that
 * posts it.
 */
#include "engine/base/WorkerPool.h"

#include <algorithm>

namespace engine {

WorkerPool& WorkerPool::shared() {
    // hardware_concurrency() may return 0 when the count is unknown; the clamp makes that 1.
    static WorkerPool pool(int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)));
    return pool;
}

WorkerPool::WorkerPool(int threads) : threads_(std::max(1, threads)) {}

WorkerPool::~WorkerPool() {
    stop();
}

void WorkerPool::stop() {
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        // Taken out under the lock but joined without it, since the workers need the mutex to
        // finish the queue.
        workers.swap(workers_);
    }
    ready_.notify_all();
    for (auto& t : workers) t.join();
    // Jobs never started still hold their promises: running them keeps no one waiting forever.
    std::deque<std::function<void()>> left;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        left.swap(jobs_);
    }
    for (auto& job : left) job();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        unfinished_ = 0;
    }
    idle_.notify_all();
}

void WorkerPool::post(std::function<void()> job) {
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!stop_) {
            jobs_.push_back(std::move(job));
            ++unfinished_;
            if (int(workers_.size()) < threads_)
                workers_.emplace_back([this] { run(); });
            queued = true;
        }
    }
    if (queued)
        ready_.notify_one();
    else
        job();  // Stopped: nobody would take it, and its future must still come.
}

void WorkerPool::postAll(std::vector<std::function<void()>> jobs) {
    if (jobs.empty())
        return;
    if (jobs.size() == 1) {
        post(std::move(jobs.front()));
        return;
    }
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!stop_) {
            for (auto& job : jobs) jobs_.push_back(std::move(job));
            // Moving the jobs out leaves the vector's size unchanged, so the count is still right
            // here.
            unfinished_ += int(jobs.size());
            while (int(workers_.size()) < threads_) workers_.emplace_back([this] { run(); });
            queued = true;
        }
    }
    if (queued) {
        ready_.notify_all();
    } else {
        for (auto& job : jobs) job();
    }
}

void WorkerPool::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ready_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // After a stop, a worker still takes what is queued and leaves only when nothing
            // remains.
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
        // Counted down after the job has run, so jobs it queued are already counted and the total
        // cannot touch 0 between them.
        std::lock_guard<std::mutex> lock(mutex_);
        if (--unfinished_ == 0)
            idle_.notify_all();
    }
}

// Not to be called from a job: that job counts as unfinished, so the wait would never end.
void WorkerPool::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return unfinished_ == 0; });
}

}  // namespace engine
