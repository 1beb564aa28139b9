#include "engine/base/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

using engine::WorkerPool;

// A stopped pool leaves no job behind and no future unfulfilled: the hosts and the test kit stop the
// shared pool before the process's statics (which the jobs use) go.
TEST(WorkerPool, StoppingFinishesEveryJobAndLaterJobsRunOnTheCaller) {
    WorkerPool pool(2);
    std::atomic<int> done{0};
    std::vector<std::shared_future<int>> results;
    for (int i = 0; i < 20; ++i)
        results.push_back(pool.submit([&done, i] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++done;
            return i;
        }));
    pool.stop();
    EXPECT_EQ(done.load(), 20);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(results[i].wait_for(std::chrono::seconds(0)), std::future_status::ready);
        EXPECT_EQ(results[i].get(), i);
    }

    const auto caller = std::this_thread::get_id();
    auto late = pool.submit([] { return std::this_thread::get_id(); });
    ASSERT_EQ(late.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(late.get(), caller);
    pool.stop();  // a second stop is harmless
}

// Waiting for the pool to be idle covers the jobs already posted and those they post in turn, so a host
// or a test can settle what the workers hand back without a wall-clock wait.
TEST(WorkerPool, WaitingUntilIdleCoversJobsThatPostMoreJobs) {
    WorkerPool pool(3);
    std::atomic<int> done{0};
    for (int i = 0; i < 8; ++i)
        pool.submit([&pool, &done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            pool.submit([&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++done;
                return 0;
            });
            ++done;
            return 0;
        });
    pool.waitUntilIdle();
    EXPECT_EQ(done.load(), 16);
    pool.waitUntilIdle();  // idle already: returns at once
    pool.stop();
    pool.waitUntilIdle();
}

// Jobs posted together run as those posted one by one do, and after a stop on the caller.
TEST(WorkerPool, JobsPostedTogetherAllRun) {
    WorkerPool pool(3);
    std::atomic<int> done{0};
    for (int count : {0, 1, 2, 9, 40}) {
        std::vector<std::function<void()>> jobs;
        for (int i = 0; i < count; ++i) jobs.push_back([&done] { ++done; });
        const int before = done.load();
        pool.postAll(std::move(jobs));
        pool.waitUntilIdle();
        EXPECT_EQ(done.load() - before, count);
    }
    pool.stop();
    const auto caller = std::this_thread::get_id();
    std::vector<std::thread::id> ran(3);
    std::vector<std::function<void()>> late;
    for (auto& id : ran) late.push_back([&id] { id = std::this_thread::get_id(); });
    pool.postAll(std::move(late));
    for (const auto& id : ran) EXPECT_EQ(id, caller);
}
