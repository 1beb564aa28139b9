/*
 * Turns the drag of a finger into sideways steps of the runner. A touch counts when it begins
 * inside the stick's square; moving it shifts the knob and switches the frame updates on, and
 * lifting it switches them off and slides the knob home. Each update turns the knob's distance
 * from the centre into an offset for moveSnoutly, which gives sprite and shadow the same step so
 * that they stay together.
 */
#include "games/dash/JoyStick.h"

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "games/dash/DDSnoutly.h"

using namespace engine;

std::shared_ptr<JoyStick> JoyStick::create(const std::shared_ptr<DDSnoutly>& runner) {
    return createNode<JoyStick>(runner);
}

bool JoyStick::init(const std::shared_ptr<DDSnoutly>& runner) {
    // moveSnoutly uses the sprite and the shadow unchecked, so both must exist from the start.
    if (!Node::init() || !runner || !runner->getSprite() || !runner->getShadow())
        return false;
    winSize_ = Director::getInstance()->getWinSize();
    runner_ = runner;
    const float b = 0.4f * 0.5625f * winSize_.height;
    area_ = Rect(0, 0, b, b);
    // Centred on the knob's rest: with b = 200 it spans 75 to 125, so a knob at rest gives an
    // offset of 0.
    innerArea_ = Rect(0.375f * b, 0.375f * b, 0.25f * b, 0.25f * b);
    knobRest_ = Vec2(0.5f * b, 0.5f * b);

    knob_ = Sprite::createWithSpriteFrameName("DDJoystickTop.png");
    if (!knob_)
        knob_ = Sprite::create();
    if (knob_->getContentSize().width > 0)
        NodeTools::scaleToWidth(*knob_, 0.5f * b);
    knob_->setPosition(knobRest_);
    addChild(knob_, 3);
    if (auto base = Sprite::createWithSpriteFrameName("DDJoystickBase.png")) {
        if (base->getContentSize().width > 0)
            NodeTools::scaleToWidth(*base, b);
        base->setPosition(knobRest_);
        addChild(base, 2);
    }

    auto listener = EventListenerTouchOneByOne::create();
    // Touches on the stick stay available to other listeners.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool JoyStick::touchBegan(Touch* touch) {
    return area_.containsPoint(touch->getLocation());
}

void JoyStick::touchMoved(Touch* touch) {
    const Vec2 at = knob_->getPosition() + touch->getDelta();
    // One axis is held at the edge at a time; the other follows the finger.
    Vec2 next = at;
    if (at.x < area_.getMinX())
        next.x = area_.getMinX();
    else if (at.x > area_.getMaxX())
        next.x = area_.getMaxX();
    else if (at.y < area_.getMinY())
        next.y = area_.getMinY();
    else if (at.y > area_.getMaxY())
        next.y = area_.getMaxY();
    knob_->setPosition(next);
    scheduleUpdate();
}

void JoyStick::touchEnded(Touch*) {
    knob_->runAction(MoveTo::create(0.1f, knobRest_));
    unscheduleUpdate();
}

void JoyStick::update(float) {
    float offset = knob_->getPositionX() - innerArea_.getMidX();
    if (winSize_.width <= 768)
        offset /= 2;
    // Makes the offset independent of the window's height: a knob at the square's edge gives 10,
    // or 5 on a window up to 768 wide.
    offset /= 0.02f * 0.5625f * winSize_.height;
    log("xAcc: %.0f", offset);
    moveSnoutly(offset);
}

void JoyStick::moveSnoutly(float offset) {
    const float sw = UITools::getScaleScreen().width;
    // The band is the middle half of the column, in whole units: a column of 600 in a window of
    // 800 gives 250 to 550.
    const float left = float(int(0.25f * sw + (winSize_.width - sw) / 2));
    const float right = float(int(0.75f * sw + (winSize_.width - sw) / 2));
    Sprite* sprite = runner_->getSprite();
    Sprite* shadow = runner_->getShadow();
    // Setting the position pulls back a step that overshot; a push inwards falls through to the
    // move below, so he can leave the edge.
    if (offset < 0 && sprite->getPositionX() <= left) {
        sprite->setPositionX(left);
        shadow->setPositionX(left);
    } else if (offset > 0 && sprite->getPositionX() >= right) {
        sprite->setPositionX(right);
        shadow->setPositionX(right);
    } else {
        sprite->runAction(MoveBy::create(0.05f, {1.5f * offset, 0}));
        shadow->runAction(MoveBy::create(0.05f, {1.5f * offset, 0}));
    }
}
