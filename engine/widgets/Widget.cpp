/*
 * Carries a touch from the event dispatcher to the widget's listeners and keeps the pressed look
 * in step with it. A touch is taken in onTouchBegan, which sets the tracking flag; the later
 * handlers ignore touches while that flag is off. Changes of highlight or enabled state end in
 * updatePressState, which calls one of the look hooks that derived widgets override. Leaving the
 * scene drops a touch in progress, and entering it registers the listener again.
 */
#include "engine/widgets/Widget.h"

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingArea.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {

bool Widget::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2::anchorMiddle());
    return true;
}

Widget::~Widget() = default;

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // The flags are cleared directly and not through setHighlighted, so the disabled look is
    // applied once.
    if (!enabled) {
        tracking_ = false;
        highlighted_ = false;
    }
    updatePressState();
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    // The listener stays registered; canTakeTouch turns new touches away.
    if (!enabled) {
        tracking_ = false;
        if (highlighted_)
            setHighlighted(false);
    }
    if (enabled)
        registerListener();
}

void Widget::registerListener() {
    // One listener per widget, made at first need. Its lambdas call the virtual handlers, so
    // overrides in derived widgets are reached.
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(swallow_);
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    if (!listener_->isRegistered())
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::onEnter() {
    // A widget removed with clean-up lost its listener; back in a scene it takes touches again.
    if (touchEnabled_)
        registerListener();
    Node::onEnter();
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_)
        listener_->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const {
    return swallow_;
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    updatePressState();
}

void Widget::updatePressState() {
    if (!enabled_)
        onPressStateChangedToDisabled();
    else if (highlighted_)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& s = getContentSize();
    // The point is brought into the widget's own space, where the content box starts at (0, 0)
    // whatever the anchor.
    if (!Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(worldPoint)))
        return false;
    return ClippingArea::isPointVisibleThroughAncestors(*this, worldPoint);
}

bool Widget::canTakeTouch() const {
    return enabled_ && touchEnabled_ && isVisibleInTree();
}

void Widget::reportTouch(TouchEventType type) {
    auto hold = self();  // a listener may remove the widget
    if (touchCallback_) {
        // Called through a copy, so the listener may replace itself while it runs.
        auto cb = touchCallback_;
        cb(this, type);
    }
    if (type == TouchEventType::ENDED && clickCallback_) {
        auto cb = clickCallback_;
        cb(this);
    }
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!canTakeTouch() || !hitTest(touch->getLocation()))
        return false;
    touchBegan_ = touch->getLocation();
    tracking_ = true;
    setHighlighted(true);
    reportTouch(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_)
        return;
    touchMoved_ = touch->getLocation();
    // Sliding off the widget drops the pressed look but keeps the touch, so sliding back restores
    // it.
    setHighlighted(hitTest(touchMoved_));
    reportTouch(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!tracking_)
        return;
    // Cleared before the reports, so a listener finds the touch already over.
    tracking_ = false;
    touchEnded_ = touch->getLocation();
    bool inside = hitTest(touchEnded_);
    setHighlighted(false);
    reportTouch(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!tracking_)
        return;
    tracking_ = false;
    touchEnded_ = touch->getLocation();
    setHighlighted(false);
    reportTouch(TouchEventType::CANCELED);
}

void Widget::onExit() {
    // A touch still down at this point ends without a report to the listeners.
    tracking_ = false;
    if (highlighted_)
        setHighlighted(false);
    Node::onExit();
}

}  // namespace engine
