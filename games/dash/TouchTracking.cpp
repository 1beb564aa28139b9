/*
 * Turns touches into sideways movement of the runner and into jump and dash callbacks.
 * touchesBegan gives a finger its role and starts a slide tagged kMoveTag, touchesMoved sets the
 * position directly once that slide is over, and touchesEnded takes the role away again. Sprite
 * and shadow are moved together throughout. The three handlers share the remembered finger ids.
 */
#include "games/dash/TouchTracking.h"

#include <cmath>

#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/DataStorage.h"

using namespace engine;

std::shared_ptr<TouchTracking> TouchTracking::create(const std::shared_ptr<DDSnoutly>& runner,
                                                     Callback dashCallback, Callback jumpCallback) {
    return createNode<TouchTracking>(runner, std::move(dashCallback), std::move(jumpCallback));
}

bool TouchTracking::init(const std::shared_ptr<DDSnoutly>& runner, Callback dashCallback,
                         Callback jumpCallback) {
    // The touch handlers use the runner, its sprite and its shadow unchecked, so all three are
    // required here.
    if (!Node::init() || !runner || !runner->getSprite() || !runner->getShadow())
        return false;
    winSize_ = Director::getInstance()->getWinSize();
    dashCallback_ = std::move(dashCallback);
    jumpCallback_ = std::move(jumpCallback);
    runner_ = runner;
    auto listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) { touchesBegan(touches); };
    listener->onTouchesMoved = [this](const std::vector<Touch*>& touches, Event*) { touchesMoved(touches); };
    listener->onTouchesEnded = [this](const std::vector<Touch*>& touches, Event*) { touchesEnded(touches); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// touchesEnded returns early while the game is not running, so a finger lifted then keeps its role
// until this is called.
void TouchTracking::clearTouches() {
    steering_.reset();
    second_.reset();
    outside_.reset();
}

// The band is the middle half of the scaled screen, itself centred in the window. With a window
// 1000 wide and a screen of 600 it runs from 350 to 650.
float TouchTracking::laneLeft() const {
    const float sw = UITools::getScaleScreen().width;
    return 0.25f * sw + (winSize_.width - sw) / 2;
}

float TouchTracking::laneRight() const {
    const float sw = UITools::getScaleScreen().width;
    return 0.75f * sw + (winSize_.width - sw) / 2;
}

float TouchTracking::laneClamp(float x) const {
    const float left = laneLeft(), right = laneRight();
    if (x <= left)
        return left;
    if (x > right)
        return right;
    return x;
}

bool TouchTracking::ignored(const Vec2& at) const {
    // A region without area counts as not set. The test is checked before the call because calling
    // an empty std::function throws.
    if (ignoreRegion_.size.width > 0 && ignoreRegion_.size.height > 0 && ignoreRegion_.containsPoint(at))
        return true;
    return ignoreTest_ && ignoreTest_(at);
}

void TouchTracking::touchesBegan(const std::vector<Touch*>& touches) {
    if (!DataStorage::getGameRunning())
        return;
    for (Touch* touch : touches) {
        const Vec2 at = touch->getLocation();
        if (ignored(at))
            continue;
        if (!Rect(0, 0, winSize_.width, winSize_.height).containsPoint(at)) {
            outside_ = touch->getId();
            continue;
        }
        // Any finger beyond the steering one lands here, so a third finger jumps too and takes
        // over second_.
        if (steering_ && *steering_ != touch->getId()) {
            second_ = touch->getId();
            if (jumpCallback_)
                jumpCallback_(this);
        } else {
            steering_ = touch->getId();
        }
        touchStart_ = at;
        if (second_)
            continue;
        // Crossing the whole band takes half a second.
        Sprite* sprite = runner_->getSprite();
        Sprite* shadow = runner_->getShadow();
        const float target = laneClamp(at.x);
        // The speed is constant: on a screen 600 wide the band measures 300, so a target 150 away
        // is reached in 0.25 s. The shadow shares the sprite's duration and arrives with it.
        const float duration =
            std::fabs(target - sprite->getPositionX()) / (0.5f * UITools::getScaleScreen().width) * 0.5f;
        // The old slide has to go first or two moves would fight over x. Stopping by tag leaves
        // the runner's other actions alone.
        sprite->stopAllActionsByTag(kMoveTag);
        shadow->stopAllActionsByTag(kMoveTag);
        for (Sprite* s : {sprite, shadow}) {
            auto move = MoveTo::create(duration, {target, s->getPositionY()});
            move->setTag(kMoveTag);
            s->runAction(move);
        }
    }
}

void TouchTracking::touchesMoved(const std::vector<Touch*>& touches) {
    if (!DataStorage::getGameRunning())
        return;
    for (Touch* touch : touches) {
        const Vec2 at = touch->getLocation();
        if (ignored(at) || !steering_ || *steering_ != touch->getId())
            continue;
        Sprite* sprite = runner_->getSprite();
        // The runner first catches up with the finger.
        if (sprite->getActionByTag(kMoveTag))
            continue;
        // On a screen 1000 high, a touch begun at y 100 dashes from y 300 on. Moves do not renew
        // touchStart_, so further moves above that mark call the callback again.
        if (at.y - touchStart_.y >= 0.2f * UITools::getScaleScreen().height && dashCallback_)
            dashCallback_(this);
        const float x = laneClamp(at.x);
        sprite->setPositionX(x);
        runner_->getShadow()->setPositionX(x);
    }
}

void TouchTracking::touchesEnded(const std::vector<Touch*>& touches) {
    if (!DataStorage::getGameRunning())
        return;
    // There is no ignored() check here: a finger that has slid onto a button must still give up
    // its role when it lifts.
    for (Touch* touch : touches) {
        const int id = touch->getId();
        if (steering_ && *steering_ == id) {
            steering_.reset();
            runner_->getSprite()->stopAllActionsByTag(kMoveTag);
            runner_->getShadow()->stopAllActionsByTag(kMoveTag);
        } else if (second_ && *second_ == id) {
            second_.reset();
        } else if (outside_ && *outside_ == id) {
            outside_.reset();
        }
    }
}
