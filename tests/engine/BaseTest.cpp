/*
 * Exercises the base utilities: log redaction, the engine-thread task queue, random draws, the
 * replaceable wall clock and rectangle tests. Several of these keep process-wide state, such as
 * redactors, scripts, the process seed and the clock source. A test that sets one of them puts it
 * back before it ends, because the tests share one process and a leftover would change later
 * results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Rect.h"
#include "support/LogCapture.h"
#include "support/ScriptedDraws.h"

// The word arrives through a %s argument, so the redactor can only find it if it runs on the
// finished text, not on the format string.
TEST(Log, FormatsAndRedactsBeforeTheSink) {
    testkit::LogCapture capture;
    int id = engine::addLogRedactor([](std::string& t) {
        // Replaces every occurrence. The loop ends because the replacement does not contain the
        // word searched for; 7 is that word's length.
        for (size_t p; (p = t.find("hunter2")) != std::string::npos;) t.replace(p, 7, "***");
    });
    engine::log("user %s pw %s n=%d", "ann", "hunter2", 3);
    engine::removeLogRedactor(id);
    // With the redactor removed by its id, the same word passes through unchanged.
    engine::log("after %s", "hunter2");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "user ann pw *** n=3");
    EXPECT_EQ(lines[1], "after hunter2");
}

TEST(EngineThread, TasksFromManyThreadsAllRunInPostOrderPerThread) {
    constexpr int kThreads = 8, kPerThread = 2000;
    // Needs no lock: the tasks write to it, and they run inside the drain on this thread. The
    // outer vector has its full size before any thread starts, so it never moves.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &seen] {
            // t and i are captured by value because the task runs later, when the loop has moved
            // on.
            for (int i = 0; i < kPerThread; ++i)
                engine::runOnEngineThread([t, i, &seen] { seen[t].push_back(i); });
        });
    }
    size_t ran = 0;
    // Drain while the producers run, then once more after they finish.
    while (ran < size_t(kThreads) * kPerThread) {
        // The drain returns how many tasks it ran, so the loop can stop at 8 * 2000 = 16000.
        ran += engine::drainEngineThreadQueue();
        if (ran < size_t(kThreads) * kPerThread)
            std::this_thread::yield();
    }
    for (auto& th : threads) th.join();
    // Expected to add nothing; a task run twice or left over would push the total past 16000.
    ran += engine::drainEngineThreadQueue();
    EXPECT_EQ(ran, size_t(kThreads) * kPerThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(kPerThread));
        // The order is promised per posting thread only; how the eight streams interleave is left
        // open.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

// A drain takes only the tasks queued before it began. The inner post waits for the second call,
// so a task that reposts itself cannot keep one drain going forever.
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

// Two sources with the same seed must agree draw by draw, and both ends of the range can come up.
// Reversed bounds give the low argument, so (5, 2) yields 5.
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

TEST(Random, ScriptedDrawsComeOutInOrderFromEveryInstanceAndClearingRestoresRealDraws) {
    engine::Random seeded(42), twin(42), other;
    {
        // One script feeds all instances: the four nextInt calls on three sources take 4, 1, 7 and
        // 5 in turn, leaving one value.
        testkit::ScriptedDraws draws({4, 1, 7, 5, 5});
        EXPECT_EQ(seeded.nextInt(0, 9), 4);
        EXPECT_EQ(other.nextInt(1, 3), 1);
        EXPECT_EQ(engine::Random::shared().nextInt(7, 7), 7) << "a range of one still takes its draw";
        EXPECT_EQ(seeded.nextInt(5, 2), 5) << "an empty range is the range of its low end";
        EXPECT_EQ(draws.remaining(), 1u);
        // Drawn from other on purpose: a real draw on seeded would advance it and break the
        // comparison with twin below.
        const double d = other.nextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        EXPECT_EQ(draws.remaining(), 1u) << "real-number draws are not scripted";
        draws.set({});
    }
    EXPECT_FALSE(engine::Random::hasScript());
    // The seeded source was not advanced by the scripted draws: it still runs in step with its twin.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(seeded.nextInt(0, 1000000), twin.nextInt(0, 1000000));
}

// Misuse of a script is reported through the handler, and the draw still returns a value inside
// its range.
TEST(Random, AScriptedDrawOutsideItsRangeOrPastTheScriptIsReported) {
    std::vector<std::string> reports;
    engine::Random::setScriptFailureHandler([&](const std::string& m) { reports.push_back(m); });
    // 12 lies outside [0, 9] and is clamped to 9, yet it counts as used, so the next draw gets 3.
    // The third finds the script empty and returns the low end, 2.
    engine::Random::setScript({12, 3});
    engine::Random r(1);
    EXPECT_EQ(r.nextInt(0, 9), 9) << "reported, then the nearest value of the range";
    EXPECT_EQ(r.nextInt(0, 9), 3);
    EXPECT_EQ(r.nextInt(2, 6), 2) << "a used-up script does not fall back to a real draw";
    engine::Random::clearScript();
    // The handler refers to the local reports vector, so it has to be cleared before this function
    // returns.
    engine::Random::setScriptFailureHandler({});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("12"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("[0, 9]"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("ran out"), std::string::npos) << reports[1];
    EXPECT_NE(reports[1].find("[2, 6]"), std::string::npos) << reports[1];
}

// One process seed fixes every source: the shared one, the ranged draw (from any thread), new sources
// and those the code seeds from the clock.
TEST(Random, TheProcessSeedFixesEveryDrawOfARun) {
    // Collects 80 draws in a fixed order: 20 shared, 20 from a worker thread, then 40 alternating
    // between two new sources.
    auto run = [](uint64_t seed) {
        engine::Random::setProcessSeed(seed);
        std::vector<int> draws;
        for (int i = 0; i < 20; ++i) draws.push_back(engine::Random::shared().nextInt(0, 1000000));
        std::thread worker([&] {
            for (int i = 0; i < 20; ++i) draws.push_back(engine::Random::rangedDraw(0, 1000000));
        });
        // Joining before the next draws keeps the vector with one writer at a time and the order
        // the same in each run.
        worker.join();
        engine::Random fresh, timed(engine::Random::seedFromTime(uint64_t(std::time(nullptr))));
        for (int i = 0; i < 20; ++i) {
            draws.push_back(fresh.nextInt(0, 1000000));
            draws.push_back(timed.nextInt(0, 1000000));
        }
        return draws;
    };
    const auto first = run(7);
    // The same seed must also restart the shared source, or the second run would continue where
    // the first stopped.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    // 8 is the seed of the run just above, so this line depends on the order of the two checks.
    EXPECT_EQ(engine::Random::processSeed(), std::optional<uint64_t>(8));
    engine::Random::clearProcessSeed();
    EXPECT_FALSE(engine::Random::processSeed());
    EXPECT_EQ(engine::Random::seedFromTime(1234), 1234u) << "without a process seed the clock's value";
}

TEST(Clock, WallSourceCanBeReplaced) {
    // 365 days after the epoch, a moment in the past that the real clock will not return.
    auto fixed = std::chrono::system_clock::from_time_t(86400 * 365);
    engine::Clock::setWallSource([fixed] { return fixed; });
    EXPECT_EQ(engine::Clock::wallNow(), fixed);
    // An empty function brings the real clock back.
    engine::Clock::setWallSource({});
    EXPECT_NE(engine::Clock::wallNow(), fixed);
}

// The rectangle spans x 10 to 30 and y 10 to 20, and both far edges count as inside. The second
// rectangle overlaps its corner by one unit; the last starts beyond x = 30.
TEST(Rect, ContainsAndIntersects) {
    engine::Rect r(10, 10, 20, 10);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({30, 20}));
    EXPECT_FALSE(r.containsPoint({30.1f, 20}));
    EXPECT_TRUE(r.intersectsRect({29, 19, 5, 5}));
    EXPECT_FALSE(r.intersectsRect({31, 0, 5, 5}));
}
