/*
 * Builds a booth and its arm from sheet frames and turns the arm on request. armSpeed_ is both the
 * length of a swing and the time during which setArmStatus drops further requests, so changing it
 * changes both.
 */
#include "games/dash/TollBooth.h"

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

std::shared_ptr<TollBooth> TollBooth::create(const engine::Size& size) {
    return engine::createNode<TollBooth>(size);
}

bool TollBooth::init(const engine::Size& size) {
    if (!Node::init())
        return false;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("DDSpriteSheet.plist");
    armSpeed_ = 0.5f;
    armStatus_ = kDown;
    lastChange_ = 0;

    booth_ = engine::Sprite::createWithSpriteFrameName("DDTollBooth.png");
    // An empty sprite replaces a missing frame, so booth_ can be used below without null checks;
    // its zero width skips the scaling.
    if (!booth_)
        booth_ = engine::Sprite::create();
    if (booth_->getContentSize().width > 0)
        NodeTools::scaleToWidth(*booth_, size.width);
    booth_->setPosition(-0.4f * size.width, 0);
    addChild(booth_, 2, std::string("booth"));
    // Must come before the arm is placed, which reads this height.
    setContentSize({size.width, booth_->getContentSize().height * booth_->getScaleY()});

    arm_ = engine::Sprite::createWithSpriteFrameName("DDTollBoothArm.png");
    if (!arm_)
        arm_ = engine::Sprite::create();
    if (arm_->getContentSize().width > 0)
        NodeTools::scaleToWidth(*arm_, size.width);
    arm_->setAnchorPoint({0, 0.5f});
    arm_->setPosition(0, -0.25f * getContentSize().height);
    addChild(arm_, 1, std::string("arm"));
    return true;
}

void TollBooth::setArmStatus(const std::string& status) {
    const double now = engine::Clock::monotonicSeconds();
    // Dropped requests are not queued: one made 0.3 s after a swing began has to be repeated by
    // the caller.
    if (lastChange_ > 0 && now - lastChange_ < armSpeed_)
        return;
    if (status == armStatus_)
        return;
    float angle = 0;
    if (status == kDown)
        angle = 0;
    else if (status == kUp)
        angle = -90;
    else
        return;
    lastChange_ = now;
    armStatus_ = status;
    arm_->runAction(engine::RotateTo::create(armSpeed_, angle));
}
