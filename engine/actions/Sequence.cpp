/*
 * Plays child actions back to back by mapping overall progress to seconds and walking through the
 * children that this time has reached. Children start lazily in update(), so each one sees the
 * state its predecessor left.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence::Sequence(Actions actions) {
    // Null entries are dropped, so the other methods can dereference every child.
    for (auto& a : actions)
        if (a)
            actions_.push_back(std::move(a));
    double total = 0.0;
    for (auto& a : actions_) total += a->getDuration();
    setDuration(float(total));
}

std::shared_ptr<Action> Sequence::clone() const {
    Actions copies;
    for (auto& a : actions_) copies.push_back(a->cloneFinite());
    auto s = create(std::move(copies));
    s->setTag(tag_);
    return s;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    currentStart_ = 0.0;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size())
        actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    double now = double(t) * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction& a = *actions_[current_];
        if (!currentStarted_) {
            // Set before the child starts, so that a stop() arriving during its start reaches the
            // child too.
            currentStarted_ = true;
            a.startWithTarget(target_);
        }
        double d = a.getDuration();
        double end = currentStart_ + d;
        // With children of 1 and 2 seconds, t = 0.5 is 1.5 seconds: the first gets update(1), the
        // second update(0.25).
        if (t < 1.f && now < end - kTimeTolerance) {
            a.update(float(d > 0.0 ? std::clamp((now - currentStart_) / d, 0.0, 1.0) : 1.0));
            return;
        }
        a.update(1.f);
        // The child may have stopped this sequence (it removed the node, or stopped its actions).
        if (!target_)
            return;
        a.stop();
        currentStarted_ = false;
        currentStart_ = end;
        ++current_;
    }
}

}  // namespace engine
