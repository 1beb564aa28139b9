/*
 * Acts out a tap with a hand and a star, in moves that cancel out. The hand rests kOffset to the
 * right of and below the node's origin; a press moves it by (-kOffset, +kOffset) and a release by
 * the opposite, so presses and releases have to come in pairs. The star stays at the origin and is
 * lit and put out through its opacity. Repeated taps run off the node's scheduler under kTapKey.
 */
#include "games/kit/MagicHand.h"

#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

Size drawnSize(const Sprite& sprite) {
    return {sprite.getContentSize().width * sprite.getScaleX(),
            sprite.getContentSize().height * sprite.getScaleY()};
}

}  // namespace

std::shared_ptr<MagicHand> MagicHand::create() {
    return createNode<MagicHand>();
}

bool MagicHand::init() {
    if (!Node::init())
        return false;
    winSize_ = Director::getInstance()->getWinSize();
    hand_ = NodeTools::pictureOrEmpty("Hand.png");
    // With the anchor at the top left corner, the rest at (10, -10) and a press of (-10, 10) bring
    // that corner to (0, 0), where the star is.
    hand_->setAnchorPoint({0.f, 1.f});
    NodeTools::scaleToWidth(*hand_, 0.1f * winSize_.width);
    hand_->setPosition(kOffset, -kOffset);
    addChild(hand_, 1, "hand");

    star_ = NodeTools::pictureOrEmpty("TouchStar.png");
    NodeTools::scaleToWidth(*star_, 0.075f * winSize_.width);
    star_->setPosition(0, 0);
    star_->setOpacity(0);
    addChild(star_, 0, "star");
    setContentSize(drawnSize(*hand_));
    return true;
}

void MagicHand::setHandSize(const Size& size) {
    NodeTools::scaleToWidth(*hand_, size.width);
    NodeTools::scaleToWidth(*star_, 0.85f * size.width);
    setContentSize(size);
}

void MagicHand::setColor(const Color3B& color) {
    hand_->setColor(color);
}

void MagicHand::tapAnimation(float) {
    hand_->runAction(Sequence::create(MoveBy::create(0.05f, Vec2(-kOffset, kOffset)),
                                      DelayTime::create(0.45f),
                                      MoveBy::create(0.05f, Vec2(kOffset, -kOffset))));
    star_->setVisible(true);
    star_->runAction(
        Sequence::create(FadeIn::create(0.05f), DelayTime::create(0.45f), FadeOut::create(0.05f)));
}

void MagicHand::setTapInterval(float seconds) {
    hand_->stopAllActions();
    star_->stopAllActions();
    schedule([this](float dt) { tapAnimation(dt); }, seconds, kTapKey);
}

void MagicHand::stopTapping() {
    // The hand's own actions are left running, so a tap caught midway still makes its return move.
    unschedule(kTapKey);
    invisStar();
}

void MagicHand::setTouchDown() {
    hand_->runAction(MoveBy::create(0.05f, Vec2(-kOffset, kOffset)));
    // A fade left running would overwrite the full opacity set below.
    star_->stopAllActions();
    star_->setVisible(true);
    star_->setOpacity(255);
}

void MagicHand::setTouchUp() {
    hand_->runAction(MoveBy::create(0.05f, Vec2(kOffset, -kOffset)));
    invisStar();
}

void MagicHand::resetHand() {
    hand_->setPosition(0, 0);
}

// A fade still running would bring the star back, so it stops too.
void MagicHand::invisStar() {
    star_->stopAllActions();
    star_->setOpacity(0);
}
