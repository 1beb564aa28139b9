/*
 * Runs an inner action repeatedly, a fixed number of times or without end. Each finished round
 * gets update(1) and stop() before the next startWithTarget(), so relative actions build on the
 * state the last round left. Any inner call may stop the outer action, so target_ is checked again
 * before going on.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

Repeat::Repeat(std::shared_ptr<FiniteTimeAction> inner, unsigned times)
    : inner_(std::move(inner)), times_(times) {
    // With zero rounds, update() and startWithTarget() never touch the null inner action.
    if (!inner_)
        times_ = 0;
    setDuration(inner_ ? inner_->getDuration() * float(times_) : 0.f);
}

std::shared_ptr<Action> Repeat::clone() const {
    auto r = create(inner_ ? inner_->cloneFinite() : nullptr, times_);
    r->setTag(tag_);
    return r;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
    if (times_ > 0) {
        innerRunning_ = true;
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    // A round that has already ended was stopped by update(); the flag prevents a second stop.
    if (innerRunning_)
        inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (times_ == 0)
        return;
    // Progress counted in rounds.
    double rounds = double(t) * times_;
    double innerDuration = inner_->getDuration();
    // Converts the time tolerance from seconds to rounds; a zero-length action takes the fixed
    // value to avoid dividing by zero.
    double tolerance = innerDuration > 0.0 ? kTimeTolerance / innerDuration : 1.0;
    while (completed_ < times_) {
        // For 3 rounds at t = 0.5, rounds is 1.5: the first round is completed, then the second is
        // started and gets update(0.5).
        if (t < 1.f && rounds < completed_ + 1 - tolerance) {
            inner_->update(float(std::clamp(rounds - completed_, 0.0, 1.0)));
            return;
        }
        inner_->update(1.f);
        if (!target_)
            return;
        inner_->stop();
        innerRunning_ = false;
        if (++completed_ < times_) {
            innerRunning_ = true;
            inner_->startWithTarget(target_);
        }
    }
}

std::shared_ptr<Action> RepeatForever::clone() const {
    auto r = create(inner_ ? inner_->cloneFinite() : nullptr);
    r->setTag(tag_);
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    if (inner_)
        inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_ && target_)
        inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_)
        return;
    elapsed_ += std::max(0.f, dt);
    double d = inner_->getDuration();
    // A zero-length round runs once a tick; a long tick runs at most this many rounds.
    int rounds = 0;
    while (rounds < 1000 && (d <= 0.0 || elapsed_ >= d - ActionInterval::kTimeTolerance)) {
        inner_->update(1.f);
        if (!target_)
            return;
        inner_->stop();
        inner_->startWithTarget(target_);
        if (!target_)
            return;
        if (d <= 0.0)
            return;
        // The leftover carries over: with d = 0.5 and 0.6 elapsed, 0.1 remains and the new round
        // gets update(0.2). The max matters when the tolerance ends a round slightly early.
        elapsed_ = std::max(0.0, elapsed_ - d);
        ++rounds;
    }
    inner_->update(float(elapsed_ / d));
}

}  // namespace engine
