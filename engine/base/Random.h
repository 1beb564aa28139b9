#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {

// A seedable random source. One instance is not thread-safe; `shared()` belongs to the engine thread.
// Every draw of the app comes from one of these, so one seed fixes a whole run: with a process seed set
// (setProcessSeed, or the environment variable COINWICK_SEED read at the first draw), shared(), the
// ranged draw and every source made afterwards with the default seed are seeded from it in turn, and a
// run that does the same things draws the same numbers. Without one, seeds come from the system's random
// device (or, when it cannot be opened, from the clock and a counter).
//
// Tests fix whole-number draws with a script (as Clock's sources fix time): while one is set, every
// nextInt of every instance, seeded or not, and the shell's ranged draw hand out the scripted values in
// order, one per call. A scripted value outside the asked range, or a draw after the script has run
// out, is reported to the failure handler; nothing falls back to a real draw unnoticed. nextDouble
// keeps its own draws, so particles are not scripted.
class Random {
  public:
    explicit Random(uint64_t seed = newSeed()) : gen_(seed) {}

    void seed(uint64_t s) { gen_.seed(s); }
    // A whole number in the closed range [lo, hi]; lo when hi < lo.
    int nextInt(int lo, int hi);
    // A number in [0, 1).
    double nextDouble();

    static Random& shared();
    // A whole number in [lo, hi] (lo when hi < lo) from a source of its own, safe from any thread: the
    // draw behind the shell's and the games' ranged draws. Scripted draws come first.
    static int rangedDraw(int lo, int hi);

    // --- The process seed -----------------------------------------------------------------------------
    // Fixes every later draw: reseeds shared() and the ranged draw, and restarts the seeds of new sources.
    static void setProcessSeed(uint64_t seed);
    // Back to seeds from the system random device.
    static void clearProcessSeed();
    static std::optional<uint64_t> processSeed();
    // The seed of a new source: the next one derived from the process seed, else systemSeed().
    static uint64_t newSeed();
    // For a source the code seeds from the clock: the clock's value, or with a process seed the next
    // derived seed (so the time of a run does not change its draws).
    static uint64_t seedFromTime(uint64_t clockValue);
    // A seed from the system random device; never throws (without a device: the clock and a counter).
    static uint64_t systemSeed();
    // Tests: the device systemSeed() opens ("/dev/urandom" normally; empty restores it).
    static void setDeviceForTests(const std::string& device);

    // --- Scripted draws (tests) -------------------------------------------------------------------
    using FailureHandler = std::function<void(const std::string& message)>;
    // Replaces the script; the draws come out front first.
    static void setScript(std::vector<int> draws);
    // Back to real draws.
    static void clearScript();
    static bool hasScript();
    // How many scripted draws are still unused (0 without a script).
    static size_t scriptRemaining();
    // Who hears of a bad scripted draw; an empty function restores the default, which logs the
    // message and aborts.
    static void setScriptFailureHandler(FailureHandler handler);
    // With a script set: the next scripted draw for the range [lo, hi] (the range {lo} when hi < lo);
    // a bad one is reported and replaced by the nearest value of the range. Without a script: none.
    static std::optional<int> scriptedDraw(int lo, int hi);

  private:
    std::mt19937_64 gen_;
};

}  // namespace engine
