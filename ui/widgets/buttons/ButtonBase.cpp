/*
 * Decides whether a button may take a touch and connects its touch handlers to the event
 * dispatcher. refusesTouch passes the button's own rules and enabled state to refuses, while
 * onCentredArea tests the touch against the button's rectangle. addEvents has to run once before
 * touches arrive, because onEnter only registers again a listener that already exists.
 */
#include "ui/widgets/buttons/ButtonBase.h"

#include "core/NodeTools.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingArea.h"
#include "engine/scene/EventDispatcher.h"
#include "shell/SceneManager.h"

using namespace engine;

bool ButtonBase::isShownFor(const Node& node, Visibility visibility) {
    switch (visibility) {
        case Visibility::WholeTree:
            return NodeTools::isVisible(&node);
        case Visibility::SelfAndParent:
            // A hidden grandparent is not noticed here, and a node without a parent needs only its
            // own flag.
            return node.isVisible() && (!node.getParent() || node.getParent()->isVisible());
        case Visibility::OwnFlag:
            return node.isVisible();
        case Visibility::Ignored:
            return true;
    }
    return true;
}

bool ButtonBase::refuses(const Node& node, const RefusalRules& rules, bool enabled, const Vec2& worldPoint) {
    // The picker, transition and disabled tests each apply only if their rule is on. The
    // visibility test follows the chosen mode, and the clipping test at the end applies under all
    // rules, so a button scrolled out of its clipping area refuses the touch.
    if (!isShownFor(node, rules.visibility))
        return true;
    if (rules.whenDisabled && !enabled)
        return true;
    if (rules.whenPickerOpen && SceneManager::getPickerOpen())
        return true;
    if (rules.whenTransition && SceneManager::getIsTransition())
        return true;
    return !ClippingArea::isPointVisibleThroughAncestors(node, worldPoint);
}

bool ButtonBase::hits(const Rect& rect, const Vec2& point) {
    // An area without width or height is never hit, not even at its own corner point.
    return rect.size.width > 0 && rect.size.height > 0 && rect.containsPoint(point);
}

bool ButtonBase::refusesTouch(const Touch& touch) const {
    return refuses(*this, refusalRules(), isEnabledForTouch(), touch.getLocation());
}

engine::Rect ButtonBase::centredArea(const engine::Node& node) {
    // The content size is used without the node's scale: a 100 by 40 node at (200, 50) covers x
    // 150 to 250 and y 30 to 70.
    const engine::Size size = node.getContentSize();
    return engine::Rect(node.getPositionX() - size.width / 2, node.getPositionY() - size.height / 2,
                        size.width, size.height);
}

bool ButtonBase::onCentredArea(const Touch& touch) const {
    // The rectangle is in the parent's space, so without a parent there is nothing to convert the
    // touch into.
    if (!getParent())
        return false;
    return hits(centredArea(*this), getParent()->convertToNodeSpace(touch.getLocation()));
}

void ButtonBase::addEvents(bool swallow) {
    // The listener is made once, so the swallow flag counts only on the first call.
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(swallow);
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return handleTouchBegan(t, e); };
        listener_->onTouchMoved = [this](Touch* t, Event* e) { handleTouchMoved(t, e); };
        listener_->onTouchEnded = [this](Touch* t, Event* e) { handleTouchEnded(t, e); };
        listener_->onTouchCancelled = [this](Touch* t, Event* e) { handleTouchCancelled(t, e); };
    }
    // The test keeps a repeated call from registering the same listener twice.
    if (!listener_->isRegistered())
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void ButtonBase::onEnter() {
    // A button removed with clean-up lost its listener; back in a scene it takes touches again.
    if (listener_ && !listener_->isRegistered())
        getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    Node::onEnter();
}
