/*
 * Moves nodes along cubic Bézier curves and cardinal splines by evaluating the curve at the
 * current progress and setting the position. The relative Bézier re-reads the node's position on
 * each update, while the others write positions computed from fixed data or the position at the
 * start. Both spline classes share update() and pointAt(), and differ in how place() turns a curve
 * point into a node position.
 */
#include "engine/actions/PathActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// The four weights sum to 1: t = 0 gives a, t = 1 gives d, and t = 0.5 weighs them 1/8, 3/8, 3/8
// and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}

Vec2 bezierPoint(const Vec2& start, const BezierConfig& c, float t) {
    return {bezierAt(start.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
            bezierAt(start.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t)};
}

// create() takes no tag, so clones get theirs here.
template <class T>
std::shared_ptr<Action> tagged(std::shared_ptr<T> copy, int tag) {
    copy->setTag(tag);
    return copy;
}

}  // namespace

// At t = 0 the weights leave just p1 and at t = 1 just p2, so neighbouring segments meet at the
// points. Tension 1 makes s zero, which removes p0 and p3 from the result.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension,
                      float t) {
    float t2 = t * t, t3 = t2 * t;
    float s = (1.f - tension) / 2.f;
    float b1 = s * (-t3 + 2.f * t2 - t);
    float b2 = s * (-t3 + t2) + (2.f * t3 - 3.f * t2 + 1.f);
    float b3 = s * (t3 - 2.f * t2 + t) + (-2.f * t3 + 3.f * t2);
    float b4 = s * (t3 - t2);
    return {p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4};
}

// --- Bézier -------------------------------------------------------------------------------------

BezierBy::BezierBy(float duration, const BezierConfig& config) : config_(config) {
    setDuration(duration);
}
std::shared_ptr<Action> BezierBy::clone() const {
    return tagged(create(duration_, config_), tag_);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_)
        return;
    // Shifts the base by whatever moved the node since the last update: if 10 was written and the
    // node is now at 13, the whole remaining curve moves by 3.
    start_ += target_->getPosition() - previous_;
    Vec2 p = start_ + bezierPoint(Vec2{}, config_, t);
    target_->setPosition(p);
    previous_ = p;
}

BezierTo::BezierTo(float duration, const BezierConfig& config) : config_(config) {
    setDuration(duration);
}
std::shared_ptr<Action> BezierTo::clone() const {
    return tagged(create(duration_, config_), tag_);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    // The end is assigned directly, so rounding in the polynomial can't leave the node slightly
    // off.
    if (target_)
        target_->setPosition(t >= 1.f ? config_.endPosition : bezierPoint(start_, config_, t));
}

// --- Cardinal spline ----------------------------------------------------------------------------

CardinalSplineTo::CardinalSplineTo(float duration, std::vector<Vec2> points, float tension)
    : points_(std::move(points)), tension_(tension) {
    setDuration(duration);
}

std::shared_ptr<Action> CardinalSplineTo::clone() const {
    return tagged(create(duration_, points_, tension_), tag_);
}

Vec2 CardinalSplineTo::pointAt(float t) const {
    if (points_.empty())
        return {};
    size_t n = points_.size();
    if (n == 1 || t >= 1.f)
        return points_.back();
    float segments = float(n - 1);
    // With 5 points there are 4 segments, so t = 0.6 gives 2.4: segment 2, local progress 0.4. The
    // min guards against a product that rounds up to n - 1.
    size_t seg = std::min(size_t(t * segments), n - 2);
    float local = t * segments - float(seg);
    // Indexes outside the list repeat the end points as neighbours. They are signed because i - 1
    // is -1 on the first segment.
    auto at = [&](long i) { return points_[size_t(std::clamp<long>(i, 0, long(n) - 1))]; };
    long i = long(seg);
    return cardinalSplineAt(at(i - 1), at(i), at(i + 1), at(i + 2), tension_, local);
}

void CardinalSplineTo::place(const Vec2& p) {
    target_->setPosition(p);
}

void CardinalSplineTo::update(float t) {
    // An empty list leaves the node where it is, instead of sending it to pointAt()'s default
    // point.
    if (!target_ || points_.empty())
        return;
    place(pointAt(std::clamp(t, 0.f, 1.f)));
}

std::shared_ptr<Action> CardinalSplineBy::clone() const {
    return tagged(create(duration_, points_, tension_), tag_);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    origin_ = target->getPosition();
}

void CardinalSplineBy::place(const Vec2& p) {
    target_->setPosition(origin_ + p);
}

}  // namespace engine
