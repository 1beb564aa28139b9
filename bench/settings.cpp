// Settings store on SQLite: reads, writes and flushes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/SqliteSettings.h"
#include "support/TempFolder.h"

namespace {

// Writes key0 to key(n-1) and flushes once at the end, so the benchmarks that call this first
// start with no writes of the setup still pending.
void fill(engine::Settings& s, int n) {
    for (int i = 0; i < n; ++i) s.setString("key" + std::to_string(i), "value number " + std::to_string(i));
    s.flush();
}

void BM_GetString(benchmark::State& state) {
    // The folder is declared before the store, so it is destroyed after it and the database file's
    // directory outlives the open store.
    testkit::TempFolder tmp("coinwick-bench");
    engine::SqliteSettings s(tmp.path() + "settings.db");
    fill(s, 1000);
    int i = 0;
    for (auto _ : state) {
        // The index wraps within the 1000 filled keys (i = 1000 asks for key0 again), so each
        // lookup names a stored key. Building the key string is part of the measured time.
        benchmark::DoNotOptimize(s.getString("key" + std::to_string(i++ % 1000)));
    }
}
BENCHMARK(BM_GetString);

void BM_GetBoolAbsent(benchmark::State& state) {
    testkit::TempFolder tmp("coinwick-bench");
    engine::SqliteSettings s(tmp.path() + "settings.db");
    fill(s, 1000);
    // This name is not among key0 to key999, so the lookup misses a filled store and falls to the
    // default passed in.
    for (auto _ : state) benchmark::DoNotOptimize(s.getBool("TipShownNowhere", false));
}
BENCHMARK(BM_GetBoolAbsent);

void BM_SetInt(benchmark::State& state) {
    testkit::TempFolder tmp("coinwick-bench");
    engine::SqliteSettings s(tmp.path() + "settings.db");
    int i = 0;
    // The value grows with each write, so none repeats the one before it. No flush is called in
    // the loop.
    for (auto _ : state) s.setInt("SMHighScore", i++);
}
BENCHMARK(BM_SetInt);

// One write then a durable flush: what a tip close or a saved login costs.
void BM_SetAndFlush(benchmark::State& state) {
    testkit::TempFolder tmp("coinwick-bench");
    engine::SqliteSettings s(tmp.path() + "settings.db");
    fill(s, 1000);
    int i = 0;
    for (auto _ : state) {
        s.setString("_cw_login_", "{\"email\": \"ann@example.com\", \"n\": " + std::to_string(i++) + "}");
        s.flush();
    }
}
BENCHMARK(BM_SetAndFlush)->Unit(benchmark::kMicrosecond);

// A game's many unflushed writes, flushed in one transaction.
void BM_FlushManyWrites(benchmark::State& state) {
    testkit::TempFolder tmp("coinwick-bench");
    engine::SqliteSettings s(tmp.path() + "settings.db");
    const int n = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        // Each round rewrites the same n names with a new number, so after the first round the
        // writes replace values and the set of keys stays the same size.
        for (int i = 0; i < n; ++i) s.setInt("SVBuilt" + std::to_string(i), round);
        s.flush();
        ++round;
    }
}
BENCHMARK(BM_FlushManyWrites)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Opening a store of n keys: paid once at start-up.
void BM_Open(benchmark::State& state) {
    testkit::TempFolder tmp("coinwick-bench");
    std::string path = tmp.path() + "settings.db";
    {
        // The inner scope destroys this store before the timed loop, so the loop opens a file that
        // no other store object here still holds.
        engine::SqliteSettings s(path);
        fill(s, int(state.range(0)));
    }
    for (auto _ : state) {
        // An iteration covers the constructor, one read and the destructor at the closing brace.
        engine::SqliteSettings s(path);
        benchmark::DoNotOptimize(s.getInt("key1"));
    }
}
BENCHMARK(BM_Open)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
