#pragma once
#include <cstdint>
#include <string>

namespace art {

// A repeatable sequence from a picture's name, so the same name always draws the same speckles,
// cracks and rooftops.
class Dice {
  public:
    explicit Dice(const std::string& seed) {
        for (unsigned char c : seed) state_ = (state_ ^ c) * 1099511628211ull;
    }
    // Uniform in [0, 1).
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return float(state_ % 10000) / 10000.f;
    }
    float between(float lo, float hi) { return lo + (hi - lo) * next(); }

  private:
    uint64_t state_ = 1469598103934665603ull;
};

}  // namespace art
