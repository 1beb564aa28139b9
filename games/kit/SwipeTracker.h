#pragma once
#include "engine/base/Vec2.h"

// The sideways drag of a swiping row: where the touch began and where it last took a step. A move of
// more than the threshold since the last step is a step; a touch that ends within the threshold of
// where it began is a tap.
class SwipeTracker {
  public:
    void setThreshold(float threshold) { threshold_ = threshold; }
    float getThreshold() const { return threshold_; }

    void begin(const engine::Vec2& at) { last_ = start_ = at; }
    // How far the finger moved left since the last step, when that is more than the threshold (the
    // step is taken: `at` becomes the last place); 0 otherwise.
    float step(const engine::Vec2& at);
    bool isTap(const engine::Vec2& at) const;
    const engine::Vec2& getLast() const { return last_; }
    void setLast(const engine::Vec2& at) { last_ = at; }

  private:
    float threshold_ = 0.f;
    engine::Vec2 last_;
    engine::Vec2 start_;
};
