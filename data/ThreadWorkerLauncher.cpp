/*
 * Runs each piece of work on a thread of its own and keeps that thread beside a done flag, which
 * is how launch tells finished threads from running ones. The mutex guards the list of workers.
 */
#include "data/ThreadWorkerLauncher.h"

ThreadWorkerLauncher::~ThreadWorkerLauncher() {
    joinAll();
}

void ThreadWorkerLauncher::launch(std::function<void()> work) {
    if (!work)
        return;
    std::vector<Worker> finished;
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->done->load(std::memory_order_acquire)) {
            finished.push_back(std::move(*it));
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
    // These flags are set, so each join waits at most for a thread's last moments.
    for (auto& worker : finished) worker.thread.join();
    workers_.push_back({std::thread([work = std::move(work), done] {
                            work();
                            done->store(true, std::memory_order_release);
                        }),
                        done});
}

void ThreadWorkerLauncher::joinAll() {
    std::vector<Worker> all;
    {
        // The list is taken under the lock but joined outside it, so a launch meanwhile is not
        // held up.
        std::lock_guard<std::mutex> lock(mutex_);
        all.swap(workers_);
    }
    for (auto& worker : all) {
        if (worker.thread.joinable())
            worker.thread.join();
    }
}
