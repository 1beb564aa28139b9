/*
 * Draws a wheel and a mascot from one sprite sheet and animates each with its own endless action.
 * The mascot's frames are gathered once in init, and playAnimation and stopAnimation only start
 * and stop actions on the two sprites. Both need a node whose init succeeded.
 */
#include "shell/SnoutlyThinkerWheel.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

std::shared_ptr<SnoutlyThinkerWheel> SnoutlyThinkerWheel::create(const Size& size) {
    return createNode<SnoutlyThinkerWheel>(size);
}

// Other holders may keep the shared sprites alive, so their endless actions are ended here. The
// checks cover a node whose init stopped before making them.
SnoutlyThinkerWheel::~SnoutlyThinkerWheel() {
    if (wheelSprite_)
        wheelSprite_->stopAllActions();
    if (mascotSprite_)
        mascotSprite_->stopAllActions();
    mascotAnimation_.reset();
}

bool SnoutlyThinkerWheel::init(const Size& size) {
    if (!Node::init())
        return false;
    // The sheet has to be loaded before the sprites and the animation below look up their frames
    // by name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("SnoutlyThinkerWheel.plist");
    setContentSize(size);
    // A missing frame is logged by the loader; the wheel keeps an empty sprite in its place.
    wheelSprite_ = Sprite::createWithSpriteFrameName("ThinkerWheel.png");
    if (!wheelSprite_)
        wheelSprite_ = Sprite::create();
    const Size wheelSize = wheelSprite_->getContentSize();
    if (wheelSize.width > 0)
        wheelSprite_->setScale(size.width / wheelSize.width);
    wheelSprite_->setPosition(0, 0);
    addChild(wheelSprite_, 0);

    mascotSprite_ = Sprite::createWithSpriteFrameName("SnoutlyThinker0.png");
    if (!mascotSprite_)
        mascotSprite_ = Sprite::create();
    // The wheel's scale is reused so that both pictures keep their relative size from the sheet.
    mascotSprite_->setScale(wheelSprite_->getScale());
    mascotSprite_->setPosition(0, -0.2f * size.height);
    addChild(mascotSprite_, 1);

    // Collected once; playing only starts actions on it.
    mascotAnimation_ = Animation::createWithFrameNames(
        {"SnoutlyThinker0.png", "SnoutlyThinker1.png", "SnoutlyThinker0.png", "SnoutlyThinker2.png"},
        frameDelay_);
    // With no frames the animation is dropped, and playAnimation then does nothing, so the wheel
    // does not turn either.
    if (mascotAnimation_ && mascotAnimation_->getFrames().empty())
        mascotAnimation_.reset();
    return true;
}

void SnoutlyThinkerWheel::playAnimation() {
    if (!mascotAnimation_)
        return;
    // Clears the earlier actions first, so repeated calls restart the motion and do not stack a
    // second rotation.
    stopAnimation();
    mascotSprite_->runAction(RepeatForever::create(Animate::create(mascotAnimation_)));
    // At 45 degrees per 0.25 s, a full turn takes 2 s.
    wheelSprite_->runAction(RepeatForever::create(RotateBy::create(turnTime_, -45.f)));
}

void SnoutlyThinkerWheel::stopAnimation() {
    wheelSprite_->stopAllActions();
    mascotSprite_->stopAllActions();
}
