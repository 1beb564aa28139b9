/*
 * Runs child actions side by side, scaling the shared time to each child's own duration. finished_
 * marks children that need no further update or stop.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn::Spawn(Actions actions) {
    float longest = 0.f;
    for (auto& a : actions) {
        if (!a)
            continue;
        longest = std::max(longest, a->getDuration());
        actions_.push_back(std::move(a));
    }
    setDuration(longest);
}

std::shared_ptr<Action> Spawn::clone() const {
    Actions copies;
    for (auto& a : actions_) copies.push_back(a->cloneFinite());
    auto s = create(std::move(copies));
    s->setTag(tag_);
    return s;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) {
        a->startWithTarget(target);
        // Starting a child may stop the whole group; the remaining children must then stay
        // unstarted.
        if (!target_)
            return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i])
            actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double now = double(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i])
            continue;
        FiniteTimeAction& a = *actions_[i];
        double d = a.getDuration();
        if (t >= 1.f || now >= d - kTimeTolerance) {
            finished_[i] = true;
            a.update(1.f);
            if (!target_)
                return;
            a.stop();
        } else {
            // With children of 1 and 4 seconds, t = 0.5 is 2 seconds: the first is finished, the
            // second gets 0.5. A zero-length child takes the other branch, so d isn't zero here.
            a.update(float(now / d));
            if (!target_)
                return;
        }
    }
}

}  // namespace engine
