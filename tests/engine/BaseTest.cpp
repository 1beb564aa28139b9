#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Rect.h"
#include "support/LogCapture.h"

TEST(Log, FormatsAndRedactsBeforeTheSink) {
    testkit::LogCapture capture;
    int id = engine::addLogRedactor([](std::string& t) {
        for (size_t p; (p = t.find("hunter2")) != std::string::npos;) t.replace(p, 7, "***");
    });
    engine::log("user %s pw %s n=%d", "ann", "hunter2", 3);
    engine::removeLogRedactor(id);
    engine::log("after %s", "hunter2");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "user ann pw *** n=3");
    EXPECT_EQ(lines[1], "after hunter2");
}

TEST(EngineThread, TasksFromManyThreadsAllRunInPostOrderPerThread) {
    constexpr int kThreads = 8, kPerThread = 2000;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &seen] {
            for (int i = 0; i < kPerThread; ++i) engine::runOnEngineThread([t, i, &seen] { seen[t].push_back(i); });
        });
    }
    size_t ran = 0;
    // Drain while the producers run, then once more after they finish.
    while (ran < size_t(kThreads) * kPerThread) {
        ran += engine::drainEngineThreadQueue();
        if (ran < size_t(kThreads) * kPerThread) std::this_thread::yield();
    }
    for (auto& th : threads) th.join();
    ran += engine::drainEngineThreadQueue();
    EXPECT_EQ(ran, size_t(kThreads) * kPerThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST(EngineThread, TaskPostedDuringDrainRunsAtNextDrain) {
    int stage = 0;
    engine::runOnEngineThread([&] {
        stage = 1;
        engine::runOnEngineThread([&] { stage = 2; });
    });
    EXPECT_EQ(engine::drainEngineThreadQueue(), 1u);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(engine::drainEngineThreadQueue(), 1u);
    EXPECT_EQ(stage, 2);
}

TEST(Random, ClosedRangeIsReproducibleAndCoversBothEnds) {
    engine::Random a(42), b(42);
    std::set<int> values;
    for (int i = 0; i < 1000; ++i) {
        int v = a.nextInt(1, 3);
        EXPECT_EQ(v, b.nextInt(1, 3));
        values.insert(v);
    }
    EXPECT_EQ(values, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(a.nextInt(5, 5), 5);
    EXPECT_EQ(a.nextInt(5, 2), 5);
}

TEST(Clock, WallSourceCanBeReplaced) {
    auto fixed = std::chrono::system_clock::from_time_t(86400 * 365);
    engine::Clock::setWallSource([fixed] { return fixed; });
    EXPECT_EQ(engine::Clock::wallNow(), fixed);
    engine::Clock::setWallSource({});
    EXPECT_NE(engine::Clock::wallNow(), fixed);
}

TEST(Rect, ContainsAndIntersects) {
    engine::Rect r(10, 10, 20, 10);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({30, 20}));
    EXPECT_FALSE(r.containsPoint({30.1f, 20}));
    EXPECT_TRUE(r.intersectsRect({29, 19, 5, 5}));
    EXPECT_FALSE(r.intersectsRect({31, 0, 5, 5}));
}
