/*
 * Bends the progress of an inner interval action. ActionEase takes over the inner action's
 * duration, passes start and stop on to it, and on each update feeds it the curve's value in place
 * of t. The factories only choose the curve, so what they return is a plain ActionEase.
 */
#include "engine/actions/Ease.h"

#include <cmath>

namespace engine {
namespace ease {

float in(float t, float rate) {
    return std::pow(t, rate);
}

// A rate of 0 would divide by zero, so it jumps to the end value. With rate 2, t = 0.25 gives 0.5.
float out(float t, float rate) {
    return rate == 0.f ? 1.f : std::pow(t, 1.f / rate);
}

float inOut(float t, float rate) {
    // Doubling t splits the curve at the middle, and the second half mirrors the first: with rate
    // 2, 0.25 gives 0.125 and 0.75 gives 0.875.
    t *= 2.f;
    if (t < 1.f)
        return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

// Four parabolas that meet at 1: the first rises from 0, the later ones dip to 0.75, 0.9375 and
// 0.984375 at their middles. Each shift of t puts 0 at such a middle.
float bounceOut(float t) {
    if (t < 1.f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace ease

ActionEase::ActionEase(std::shared_ptr<ActionInterval> inner, Curve curve)
    : inner_(std::move(inner)), curve_(std::move(curve)) {
    setDuration(inner_ ? inner_->getDuration() : 0.f);
}

std::shared_ptr<Action> ActionEase::clone() const {
    // The inner action is cloned as well, because it holds the start values of its own run;
    // sharing it would let two eases overwrite each other's.
    auto copy = create(inner_ ? std::static_pointer_cast<ActionInterval>(inner_->clone()) : nullptr, curve_);
    copy->setTag(tag_);
    return copy;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_)
        inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_ && target_)
        inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (!inner_)
        return;
    // The ends are exact whatever the curve's rounding.
    inner_->update(t <= 0.f ? 0.f : t >= 1.f ? 1.f : curve_(t));
}

std::shared_ptr<ActionEase> EaseIn::create(std::shared_ptr<ActionInterval> inner, float rate) {
    return ActionEase::create(std::move(inner), [rate](float t) { return ease::in(t, rate); });
}
std::shared_ptr<ActionEase> EaseOut::create(std::shared_ptr<ActionInterval> inner, float rate) {
    return ActionEase::create(std::move(inner), [rate](float t) { return ease::out(t, rate); });
}
std::shared_ptr<ActionEase> EaseInOut::create(std::shared_ptr<ActionInterval> inner, float rate) {
    return ActionEase::create(std::move(inner), [rate](float t) { return ease::inOut(t, rate); });
}
std::shared_ptr<ActionEase> EaseSineIn::create(std::shared_ptr<ActionInterval> inner) {
    return ActionEase::create(std::move(inner),
                              [](float t) { return 1.f - std::cos(t * float(M_PI) / 2.f); });
}
std::shared_ptr<ActionEase> EaseSineOut::create(std::shared_ptr<ActionInterval> inner) {
    return ActionEase::create(std::move(inner), [](float t) { return std::sin(t * float(M_PI) / 2.f); });
}
std::shared_ptr<ActionEase> EaseSineInOut::create(std::shared_ptr<ActionInterval> inner) {
    return ActionEase::create(std::move(inner),
                              [](float t) { return -0.5f * (std::cos(float(M_PI) * t) - 1.f); });
}
std::shared_ptr<ActionEase> EaseBackOut::create(std::shared_ptr<ActionInterval> inner) {
    return ActionEase::create(std::move(inner), [](float t) {
        constexpr float k = 1.70158f;
        // Counted from the end, t = 0 gives 0 and t = 1 gives 1; in between the curve peaks near
        // 1.1 at about t = 0.58.
        t -= 1.f;
        return t * t * ((k + 1.f) * t + k) + 1.f;
    });
}
std::shared_ptr<ActionEase> EaseBounceOut::create(std::shared_ptr<ActionInterval> inner) {
    return ActionEase::create(std::move(inner), [](float t) { return ease::bounceOut(t); });
}
std::shared_ptr<ActionEase> EaseElasticOut::create(std::shared_ptr<ActionInterval> inner, float period) {
    // Written this way round, the test also replaces a NaN period.
    if (!(period > 0.f))
        period = 0.3f;
    return ActionEase::create(std::move(inner), [period](float t) {
        // A quarter-period shift starts the sine at -1, so the curve begins at 0. At t = 1 the
        // swing left is under 0.001, and update's exact end removes it.
        float s = period / 4.f;
        return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * float(M_PI) / period) + 1.f;
    });
}

}  // namespace engine
