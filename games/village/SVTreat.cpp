/*
 * Builds a picture over a sun particle glow, both centred on the node, and lets update add up age
 * until the timed fade starts, once.
 */
#include "games/village/SVTreat.h"

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

std::shared_ptr<SVTreat> SVTreat::create(float width, const std::string& pictureName, int plot) {
    return createNode<SVTreat>(width, pictureName, plot);
}

bool SVTreat::init(float width, const std::string& pictureName, int plot) {
    if (!Node::init())
        return false;
    width_ = width;
    pictureName_ = pictureName;
    plot_ = plot;
    win_ = Director::getInstance()->getWinSize();
    picture_ = NodeTools::frameOrEmpty(pictureName_);
    NodeTools::scaleToWidth(*picture_, width_);
    picture_->setPosition(0, 0);
    addChild(picture_, 2);
    height_ = picture_->getContentSize().height * picture_->getScaleY();
    glow_ = ParticleSystem::createSun();
    glow_->setTotalParticles(15);
    glow_->setStartSize(width_ / 2);
    glow_->setPosition(0, 0);
    addChild(glow_, 1);
    return true;
}

void SVTreat::update(float dt) {
    // Also true when set through setIsExpiring, which stops the ageing and keeps the timed fade
    // from starting.
    if (expiring_)
        return;
    age_ += dt;
    if (age_ >= lifetime_) {
        expiring_ = true;
        fadeTreat(kExpireFade);
    }
}

// Leaves expiring_ alone, so a caller that fades early must set it too, or update starts a second
// fade when the age runs out.
void SVTreat::fadeTreat(float seconds) {
    picture_->runAction(FadeOut::create(seconds));
    glow_->setVisible(false);
}
