/*
 * Changes a node's position, scale, rotation, opacity, colour or visibility gradually, or just
 * lets time pass. startWithTarget reads the node's current value, so it must run with a non-null
 * target before the first update; each update then works out the value for progress t from that
 * start. The To actions head for a fixed end, while the By actions derive theirs from where the
 * node stood. Clones get the constructor's arguments and the tag, not the progress of a run.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Rounding can leave this a little off b at t = 1, so the To actions set their end value itself
// there.
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return uint8_t(std::clamp<long>(std::lround(lerp(float(a), float(b), t)), 0, 255));
}

// Clamping keeps the sum from wrapping: 200 with a delta of 100 ends at 255, where a bare cast of
// 300 would give 44.
uint8_t addByte(uint8_t a, int16_t delta, float t) {
    return uint8_t(std::clamp<long>(std::lround(float(a) + float(delta) * t), 0, 255));
}

template <class T>
std::shared_ptr<Action> tagged(std::shared_ptr<T> copy, int tag) {
    copy->setTag(tag);
    return copy;
}

}  // namespace

// --- Moves --------------------------------------------------------------------------------------

MoveBy::MoveBy(float duration, const Vec2& delta) : delta_(delta) {
    setDuration(duration);
}
std::shared_ptr<Action> MoveBy::clone() const {
    return tagged(create(duration_, delta_), tag_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_)
        return;
    // Take in whatever moved the node since our last step.
    start_ += target_->getPosition() - previous_;
    // From x = 10 by 100, t = 0.5 puts the node at 60. If something else shifts it to 65, the next
    // step at t = 0.6 counts from 15 and gives 75, so several moves on one node add up.
    Vec2 p = start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

MoveTo::MoveTo(float duration, const Vec2& position) : end_(position) {
    setDuration(duration);
}
std::shared_ptr<Action> MoveTo::clone() const {
    return tagged(create(duration_, end_), tag_);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Unlike MoveBy, it works from the fixed start and end, so other movement of the node is
// overwritten at the next step.
void MoveTo::update(float t) {
    if (!target_)
        return;
    target_->setPosition(t >= 1.f ? end_ : Vec2{lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)});
}

JumpBy::JumpBy(float duration, const Vec2& delta, float height, int jumps)
    : delta_(delta), height_(height), jumps_(std::max(0, jumps)) {
    setDuration(duration);
}
std::shared_ptr<Action> JumpBy::clone() const {
    return tagged(create(duration_, delta_, height_, jumps_), tag_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_)
        return;
    // The progress within the current hop. With 2 jumps, t = 0.25 gives 0.5, the top of the first
    // hop, where hop equals height_; no jumps means a straight move.
    float frac = jumps_ > 0 ? std::fmod(t * float(jumps_), 1.f) : 0.f;
    if (t >= 1.f)
        frac = 0.f;
    float hop = height_ * 4.f * frac * (1.f - frac);
    start_ += target_->getPosition() - previous_;
    Vec2 p = start_ + Vec2{delta_.x * t, delta_.y * t + hop};
    target_->setPosition(p);
    previous_ = p;
}

JumpTo::JumpTo(float duration, const Vec2& position, float height, int jumps)
    : JumpBy(duration, Vec2{}, height, jumps), end_(position) {}
std::shared_ptr<Action> JumpTo::clone() const {
    return tagged(create(duration_, end_, height_, jumps_), tag_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // start_ is known only after the base class has run, and delta_ is worked out anew at each
    // start; that is why clone passes end_.
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    // JumpBy lets outside movement shift its path, so the end is set outright to land on end_.
    if (t >= 1.f) {
        if (target_)
            target_->setPosition(end_);
        return;
    }
    JumpBy::update(t);
}

// --- Scale and rotation -------------------------------------------------------------------------

ScaleTo::ScaleTo(float duration, float sx, float sy) : endX_(sx), endY_(sy) {
    setDuration(duration);
}
std::shared_ptr<Action> ScaleTo::clone() const {
    return tagged(create(duration_, endX_, endY_), tag_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_)
        return;
    target_->setScaleX(t >= 1.f ? endX_ : lerp(startX_, endX_, t));
    target_->setScaleY(t >= 1.f ? endY_ : lerp(startY_, endY_, t));
}

ScaleBy::ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
std::shared_ptr<Action> ScaleBy::clone() const {
    return tagged(create(duration_, byX_, byY_), tag_);
}

// The factors stay in byX_ and byY_ because endX_ and endY_ are overwritten at each start: a node
// at scale 2 with factor 1.5 ends at 3, and a second run takes it to 4.5.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateTo::RotateTo(float duration, float degrees) : end_(degrees) {
    setDuration(duration);
}
std::shared_ptr<Action> RotateTo::clone() const {
    return tagged(create(duration_, end_), tag_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// Turns through the plain difference of the angles, not the shorter way round: from 350 to 10 it
// goes back by 340 degrees.
void RotateTo::update(float t) {
    if (target_)
        target_->setRotation(t >= 1.f ? end_ : lerp(start_, end_, t));
}

RotateBy::RotateBy(float duration, float degrees) : delta_(degrees) {
    setDuration(duration);
}
std::shared_ptr<Action> RotateBy::clone() const {
    return tagged(create(duration_, delta_), tag_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_)
        target_->setRotation(start_ + delta_ * t);
}

// --- Opacity and colour -------------------------------------------------------------------------

FadeTo::FadeTo(float duration, uint8_t opacity) : end_(opacity) {
    setDuration(duration);
}
std::shared_ptr<Action> FadeTo::clone() const {
    return tagged(create(duration_, end_), tag_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_)
        target_->setOpacity(t >= 1.f ? end_ : lerpByte(start_, end_, t));
}

TintTo::TintTo(float duration, const Color3B& color) : end_(color) {
    setDuration(duration);
}
std::shared_ptr<Action> TintTo::clone() const {
    return tagged(create(duration_, end_), tag_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_)
        return;
    if (t >= 1.f) {
        target_->setColor(end_);
        return;
    }
    target_->setColor(
        {lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

TintBy::TintBy(float duration, int16_t dr, int16_t dg, int16_t db) : dr_(dr), dg_(dg), db_(db) {
    setDuration(duration);
}
std::shared_ptr<Action> TintBy::clone() const {
    return tagged(create(duration_, dr_, dg_, db_), tag_);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_)
        return;
    // Deltas are signed and each channel is clamped by itself, so one can stop at 0 or 255 while
    // the others go on.
    target_->setColor({addByte(start_.r, dr_, t), addByte(start_.g, dg_, t), addByte(start_.b, db_, t)});
}

// --- Timing -------------------------------------------------------------------------------------

std::shared_ptr<Action> DelayTime::clone() const {
    return tagged(create(duration_), tag_);
}

Blink::Blink(float duration, int times) : times_(std::max(0, times)) {
    setDuration(duration);
}
std::shared_ptr<Action> Blink::clone() const {
    return tagged(create(duration_, times_), tag_);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

// Stopping early could catch the node in a hidden phase, so its visibility is put back first,
// while target_ is still there.
void Blink::stop() {
    if (target_)
        target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!target_)
        return;
    if (t >= 1.f || times_ == 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink takes one slice, hidden in its first half and shown in its second. With 2 blinks
    // a slice is 0.5: t = 0.6 is 0.1 into the second, so hidden; t = 0.8 is shown.
    float slice = 1.f / float(times_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2.f);
}

}  // namespace engine
