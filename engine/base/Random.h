#pragma once
#include <cstdint>
#include <random>

namespace engine {

// A seedable random source. One instance is not thread-safe; `shared()` belongs to the engine thread.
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

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
