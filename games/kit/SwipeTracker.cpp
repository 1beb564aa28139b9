/*
 * Measures sideways moves against one threshold; small ones add up in step, since last_ stays
 * until a step.
 */
#include "games/kit/SwipeTracker.h"

#include <cmath>

float SwipeTracker::step(const engine::Vec2& at) {
    const float d = last_.x - at.x;
    if (std::fabs(d) <= threshold_)
        return 0.f;
    last_ = at;
    return d;
}

bool SwipeTracker::isTap(const engine::Vec2& at) const {
    return std::fabs(start_.x - at.x) < threshold_;
}
