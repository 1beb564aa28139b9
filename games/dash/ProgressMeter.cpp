/*
 * Assembles the meter from sprites drawn lying down and turned upright, then slides the marker
 * along it whenever the fraction changes. Heights are measured from the bar's centre, so 0.5 lies
 * at y 0. The bar length worked out in init is what setPercentage uses to turn a fraction into a
 * height.
 */
#include "games/dash/ProgressMeter.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

std::shared_ptr<ProgressMeter> ProgressMeter::create(const std::string& background, const std::string& fill,
                                                     const std::string& frame, const std::string& marker) {
    return engine::createNode<ProgressMeter>(background, fill, frame, marker);
}

bool ProgressMeter::init(const std::string& background, const std::string& fill, const std::string& frame,
                         const std::string& marker) {
    if (!Node::init())
        return false;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("DDSpriteSheet.plist");
    background_ = engine::Sprite::createWithSpriteFrameName(background);
    fill_ = engine::Sprite::createWithSpriteFrameName(fill);
    frame_ = engine::Sprite::createWithSpriteFrameName(frame);
    marker_ = engine::Sprite::createWithSpriteFrameName(marker);
    tollMarker_ = engine::Sprite::createWithSpriteFrameName("DDProgressMeterTollMarker.png");
    finishMarker_ = engine::Sprite::createWithSpriteFrameName("DDProgressMeterFinishMarker.png");
    // One missing picture fails the whole meter, and a background without width would be divided
    // by below.
    if (!background_ || !fill_ || !frame_ || !marker_ || !tollMarker_ || !finishMarker_ ||
        background_->getContentSize().width <= 0)
        return false;

    const float h = engine::Director::getInstance()->getWinSize().height;
    // With a window height of 1000 and a background 240 wide, e is 1 and the bar comes out 480
    // long. The doubled x scale below runs vertically once the bars are turned.
    const float e = 0.24f * h / background_->getContentSize().width;
    for (auto* bar : {background_.get(), fill_.get(), frame_.get()}) {
        bar->setRotation(-90.f);
        bar->setScale(2 * e, e);
    }
    marker_->setRotation(-90.f);
    marker_->setScale(1.1f * e);
    tollMarker_->setScale(e);
    finishMarker_->setScale(e);
    barLength_ = 2 * e * background_->getContentSize().width;
    finishMarker_->setPosition(0, 0.5f * barLength_);

    addChild(background_, 0);
    addChild(fill_, 1);
    addChild(frame_, 2);
    addChild(finishMarker_, 3);
    addChild(tollMarker_, 3);
    addChild(marker_, 4);
    setContentSize(background_->getContentSize());
    return true;
}

void ProgressMeter::setPercentage(float p) {
    const float previous = percentage_;
    percentage_ = p;
    // A move still under way is dropped, and the new one starts from wherever the marker has got
    // to.
    marker_->stopAllActions();
    marker_->runAction(
        engine::MoveTo::create(std::fabs(p - previous) * 100.f * 0.2f, {0, barLength_ * (p - 0.5f)}));
}
