#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "data/WorkerLauncher.h"

// One thread per action. Finished threads are joined at the next launch, the rest by joinAll and
// on destruction, so no worker outlives the manager that owns the launcher.
class ThreadWorkerLauncher : public WorkerLauncher {
  public:
    ThreadWorkerLauncher() = default;
    ThreadWorkerLauncher(const ThreadWorkerLauncher&) = delete;
    ThreadWorkerLauncher& operator=(const ThreadWorkerLauncher&) = delete;
    ~ThreadWorkerLauncher() override;

    void launch(std::function<void()> work) override;
    void joinAll() override;

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex_;
    std::vector<Worker> workers_;
};
