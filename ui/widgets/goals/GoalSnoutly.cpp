/*
 * Shows a percentage as a body sprite that grows inside an outline sprite, and swaps the body's
 * frame to make it blink. Size and percent changes both go through updateView, which creates the
 * sprites on first use and restarts the growth. Blinking runs separately in update, which changes
 * the frame and leaves the scale alone.
 */
#include "ui/widgets/goals/GoalSnoutly.h"

#include "core/NodeTools.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"

using namespace engine;

std::shared_ptr<GoalSnoutly> GoalSnoutly::create(float percent) {
    return createNode<GoalSnoutly>(percent);
}

bool GoalSnoutly::init(float percent) {
    if (!Node::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    percent_ = percent;
    ready_ = true;
    const Size win = Director::getInstance()->getWinSize();
    setContentSize(Size(0.4f * win.width, 0.25f * win.width));
    scheduleUpdate();
    return true;
}

void GoalSnoutly::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // Until init sets ready_, a size is stored without a layout, so no sprite is made before the
    // sheet has been loaded.
    if (ready_)
        updateView(0);
}

void GoalSnoutly::setPercent(float percent) {
    percent_ = percent;
    updateView(0);
}

void GoalSnoutly::updateView(float) {
    const float w = getContentSize().width, h = getContentSize().height;
    if (!outline_) {
        outline_ = NodeTools::frameOrEmpty(kOutlineFrame);
        addChild(outline_, 0);
    }
    NodeTools::stretchTo(*outline_, w, h);
    outline_->setPosition(0, 0);
    if (!body_) {
        body_ = NodeTools::frameOrEmpty(blinking_ ? kBlinkFrame : kBodyFrame);
        body_->setAnchorPoint({0.5f, 0.f});
        addChild(body_, 1);
    }
    if (percent_ < 0)
        percent_ = 0;
    const float sx = outline_->getScaleX(), sy = outline_->getScaleY();
    // Each layout drops the body back to 1 percent of the outline's scale and stops the running
    // growth, so two scale actions cannot compete.
    body_->setScale(sx * 0.01f, sy * 0.01f);
    body_->setPosition(0, -0.5f * outline_->getBoundingBox().size.height);
    body_->stopAllActions();
    // The fill runs from 0.01 to 1: 0 percent gives 0.01, 50 gives 0.505 and 100 gives 1, so a
    // sliver stays at zero.
    const float fill = 0.01f + 0.99f * percent_ / 100.f;
    body_->runAction(ScaleTo::create(kGrowSeconds, sx * fill, sy * fill));
}

void GoalSnoutly::update(float dt) {
    if (!body_ || SceneManager::getIsTransition())
        return;
    auto& frames = SpriteFrameCache::getInstance();
    if (!frames.hasSpriteFrame(kBodyFrame) || !frames.hasSpriteFrame(kBlinkFrame))
        return;
    // The timer stands still during a transition because the early return comes first. A full
    // cycle is 2.15 + 0.25 = 2.4 seconds, plus whatever each frame overshoots.
    blinkTimer_ += dt;
    if (blinking_) {
        if (blinkTimer_ >= kClosedSeconds) {
            blinkTimer_ = 0;
            blinking_ = false;
            body_->setSpriteFrame(kBodyFrame);
        }
    } else if (blinkTimer_ >= kOpenSeconds) {
        blinkTimer_ = 0;
        blinking_ = true;
        body_->setSpriteFrame(kBlinkFrame);
    }
}
