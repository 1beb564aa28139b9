#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads for work that must not hold up the engine thread (decoding pictures, making text
// pictures). Jobs never touch nodes: they make values the engine thread picks up through the
// returned future. Threads start on the first job; the pool joins them when it stops or goes away.
class WorkerPool {
  public:
    // The machine's cores up to 4.
    static WorkerPool& shared();

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    template <typename Fn>
    auto submit(Fn fn) -> std::shared_future<decltype(fn())> {
        auto task = std::make_shared<std::packaged_task<decltype(fn())()>>(std::move(fn));
        std::shared_future<decltype(fn())> result = task->get_future().share();
        post([task] { (*task)(); });
        return result;
    }
    // Queues the jobs together and wakes the workers once for all of them (a caller making many small
    // jobs in a row pays one wake-up, not one each).
    void postAll(std::vector<std::function<void()>> jobs);
    int getThreads() const { return threads_; }
    // Waits until every job posted so far, and every job those post, has run (a host or a test
    // settling what the workers hand back; the handing back itself comes on the engine thread).
    void waitUntilIdle();
    // Finishes every job and joins the threads; a job posted afterwards runs at once on its caller.
    // The hosts and the test kit stop the shared pool before the process's statics go, which the
    // jobs use (the texture cache, the engine thread's queue).
    void stop();

  private:
    void post(std::function<void()> job);
    void run();

    int threads_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable idle_;
    int unfinished_ = 0;  // jobs queued or running
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> workers_;
    bool stop_ = false;
};

}  // namespace engine
