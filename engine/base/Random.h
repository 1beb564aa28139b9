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
//
// Tests fix whole-number draws with a script (as Clock's sources fix time): while one is set, every
// nextInt of every instance, seeded or not, and the shell's ranged draw hand out the scripted values in
// order, one per call. A scripted value outside the asked range, or a draw after the script has run
// out, is reported to the failure handler; nothing falls back to a real draw unnoticed. nextDouble
// keeps its own draws, so particles are not scripted.
class Random {
  public:
    explicit Random(uint64_t seed = systemSeed()) : gen_(seed) {}

    void seed(uint64_t s) { gen_.seed(s); }
    // A whole number in the closed range [lo, hi]; lo when hi < lo.
    int nextInt(int lo, int hi);
    // A number in [0, 1).
    double nextDouble();

    static Random& shared();
    // A seed from the system random device.
    static uint64_t systemSeed();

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
