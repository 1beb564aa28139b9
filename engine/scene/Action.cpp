/*
 * Turns elapsed time into progress for timed actions and runs one-step actions once; done_ makes
 * further steps do nothing until the action is started again.
 */
#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

double progressOf(double elapsed, double duration) {
    // With a duration of 0.5, an elapsed 0.49995 already returns 1, being past 0.4999. A zero
    // duration returns here, before the division.
    if (duration <= 0.0 || elapsed >= duration - ActionInterval::kTimeTolerance)
        return 1.0;
    return std::clamp(elapsed / duration, 0.0, 1.0);
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_)
        return;
    elapsed_ += std::max(0.f, dt);
    double t = progressOf(elapsed_, duration_);
    if (t >= 1.0)
        done_ = true;
    update(float(t));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_)
        return;
    done_ = true;
    update(1.f);
}

}  // namespace engine
