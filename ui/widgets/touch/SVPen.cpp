/*
 * Turns touches into ink: the handlers pass each touch to handleUserTouch, which converts it to
 * the pad's coordinates, stamps a picture there and fills the gap back to lastPoint_. A zero
 * lastPoint_ means no stroke is under way, so release and cancel reset it to keep separate strokes
 * from being joined. Each stamp is a child sprite also held in strokes_, which only grows.
 */
#include "ui/widgets/touch/SVPen.h"

#include <cmath>

#include "core/NodeTools.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

std::shared_ptr<SVPen> SVPen::create(const Size& padSize) {
    auto pen = createNode<SVPen>(padSize);
    if (pen)
        pen->addEvents();
    return pen;
}

bool SVPen::init(const Size& padSize) {
    if (!Node::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    lastPoint_ = Vec2::zero();
    drawn_ = false;
    padSize_ = padSize;
    const float side = 0.013f * Director::getInstance()->getWinSize().width;
    stampSize_ = Size(side, side);
    signatureLine_ = Sprite::createWithSpriteFrameName("SVsignatureline.png");
    if (!signatureLine_)
        return false;
    NodeTools::stretchTo(*signatureLine_, padSize.width, padSize.height);
    signatureLine_->setPosition(0, 0);
    addChild(signatureLine_, 1);
    return true;
}

void SVPen::notSigned() {
    signatureLine_->setSpriteFrame("SVsignaturelinered.png");
}

// The angle in degrees of the direction from b to a, not from a to b.
float SVPen::getAngleBtwnPts(const Vec2& a, const Vec2& b) {
    return std::atan2(a.y - b.y, a.x - b.x) * 180.f / float(M_PI);
}

Vec2 SVPen::getPointAtDistWithAngle(const Vec2& p, float angle, float distance) {
    const float r = angle * float(M_PI) / 180.f;
    return Vec2(p.x + distance * std::cos(r), p.y + distance * std::sin(r));
}

std::vector<Vec2> SVPen::getIntermediatePoints(const Vec2& from, const Vec2& to) {
    const float d = std::hypot(to.x - from.x, to.y - from.y);
    // The angle points from `to` back to `from`, so half a turn is added before converting to
    // radians. From (0,0) to (20,0) it is 180 + 180 = 360 degrees, which points along +x.
    const float theta = (getAngleBtwnPts(from, to) + 180.f) * 0.017453292f;
    const float s = d / 20.f;
    std::vector<Vec2> points;
    // Both ends are left out, as they get their own stamps. In the example above s is 1 and the
    // points lie at x = 1 to 19.
    for (int k = 1; k <= 19; ++k)
        points.emplace_back(from.x + k * s * std::cos(theta), from.y + k * s * std::sin(theta));
    return points;
}

void SVPen::stamp(const Vec2& at) {
    auto stroke = Sprite::createWithSpriteFrameName("SVpenstroke.png");
    if (!stroke)
        return;
    NodeTools::scaleToWidth(*stroke, stampSize_.width);
    stroke->setPosition(at);
    addChild(stroke, 100);
    strokes_.push_back(stroke);
}

void SVPen::insertIntermediatePoints(const Vec2& from, const Vec2& to) {
    for (const Vec2& p : getIntermediatePoints(from, to)) stamp(p);
}

bool SVPen::inside(const Vec2& local) const {
    return signatureLine_->getBoundingBox().containsPoint(local);
}

void SVPen::handleUserTouch(Touch* touch) {
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // A point the stroke already stands on (the release of a tap) adds nothing: one stamp per tap.
    if (!inside(p) || (!(lastPoint_ == Vec2::zero()) && p == lastPoint_))
        return;
    drawn_ = true;
    stamp(p);
    if (!(lastPoint_ == Vec2::zero()))
        insertIntermediatePoints(lastPoint_, p);
    lastPoint_ = p;
}

// A stroke must start on the line's box. Once claimed, points outside are skipped without changing
// lastPoint_, so a finger that comes back in is joined by a straight line to its last point
// inside.
bool SVPen::handleTouchBegan(Touch* touch, Event*) {
    if (refusesTouch(*touch) || !inside(convertToNodeSpace(touch->getLocation())))
        return false;
    handleUserTouch(touch);
    return true;
}

void SVPen::handleTouchMoved(Touch* touch, Event*) {
    handleUserTouch(touch);
}

void SVPen::handleTouchEnded(Touch* touch, Event*) {
    handleUserTouch(touch);
    lastPoint_ = Vec2::zero();
}

void SVPen::handleTouchCancelled(Touch*, Event*) {
    lastPoint_ = Vec2::zero();
}
