#include "engine/base/Random.h"

namespace engine {

int Random::nextInt(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(gen_);
}

double Random::nextDouble() {
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    return dist(gen_);
}

Random& Random::shared() {
    static Random r;
    return r;
}

uint64_t Random::systemSeed() {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

}  // namespace engine
