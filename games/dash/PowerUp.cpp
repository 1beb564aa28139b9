/*
 * Makes a pickup whose type string selects both its picture and its effect, animates it, and
 * answers collision tests until it is consumed. The float, spin and turn run on the child sprite
 * while the node itself stays put, so the collision box doesn't bob with the picture. The sprite
 * has to be fitted before the glow is added, because the glow takes its width from the scaled
 * picture. Consuming spends the use that getCollision checks, then lets the node remove itself
 * after the vanish.
 */
#include "games/dash/PowerUp.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

std::shared_ptr<PowerUp> PowerUp::create(const std::string& type, const engine::Size& size) {
    return engine::createNode<PowerUp>(type, size);
}

bool PowerUp::init(const std::string& type, const engine::Size& size) {
    if (!Node::init())
        return false;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("DDSpriteSheet.plist");
    type_ = type;
    // Set before fitSprite and startFloating, which both read the content size.
    setContentSize(size);
    // A type without a picture still makes a (pictureless) power-up, as an empty slot would be.
    sprite_ = engine::Sprite::createWithSpriteFrameName(type + ".png");
    if (!sprite_)
        sprite_ = engine::Sprite::create();
    fitSprite();
    addChild(sprite_, 1);
    addGlow();
    startFloating();
    // Any other type keeps an empty effect with value 0 and just floats.
    if (type_ == kCoin) {
        effect_ = kPlusPoints;
        effectValue_ = 5.f;
        startSpinning();
    } else if (type_ == kDashOrb) {
        effect_ = kPlusDashes;
        effectValue_ = 1.f;
        startRotating();
    }
    return true;
}

void PowerUp::fitSprite() {
    const engine::Size frame = sprite_->getContentSize();
    const engine::Size size = getContentSize();
    if (frame.width <= 0 || frame.height <= 0)
        return;
    // The frame's longer side is matched to the box and the other follows in proportion: a 200 by
    // 100 frame in a 50 by 50 box scales by 0.25 to 50 by 25.
    sprite_->setScale(frame.width >= frame.height ? size.width / frame.width : size.height / frame.height);
}

void PowerUp::setPowerUpSize(const engine::Size& size) {
    // The collision box follows at once, as it is computed from the content size; a glow and float
    // already running keep the sizes they started with.
    setContentSize(size);
    fitSprite();
}

void PowerUp::addGlow() {
    glow_ = engine::Sprite::createWithSpriteFrameName("DDSnoutlyCoin8.png");
    // A missing or zero-width frame leaves glow_ null, which also keeps the division below from
    // meeting zero.
    if (!glow_ || glow_->getContentSize().width <= 0) {
        glow_.reset();
        return;
    }
    glow_->setColor(engine::Color3B::white());
    glow_->setOpacity(50);
    // Anchored at its top edge, the glow hangs down from the node's origin and its pulse grows
    // downwards and sideways.
    glow_->setAnchorPoint({0.5f, 1.f});
    glow_->setRotation(0);
    glow_->setAdditiveBlending(true);
    const float pictureWidth = sprite_->getContentSize().width * sprite_->getScaleX();
    const float width = type_ == kCoin ? pictureWidth : 0.5f * pictureWidth;
    const float scale = width / glow_->getContentSize().width;
    glow_->setScale(scale);
    addChild(glow_, -1);
    glow_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.15f * scale), engine::ScaleTo::create(0.5f, scale))));
}

void PowerUp::startFloating() {
    const float rise = 0.5f * getContentSize().height;
    // Equal moves up and down cancel out, so the endless loop doesn't drift: a height of 40 gives
    // 20 up in 2 s and 20 back in 2 s.
    auto floating = engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(2.f, {0, rise}), engine::MoveBy::create(2.f, {0, -rise})));
    // The tag lets consumePowerUp stop the float alone.
    floating->setTag(kFloatTag);
    sprite_->runAction(floating);
}

std::shared_ptr<engine::Action> PowerUp::spinAction() {
    std::vector<std::string> names;
    for (int n = 0; n <= 10; ++n) names.push_back("DDSnoutlyCoin" + std::to_string(n) + ".png");
    // Twelve frames in all, so one spin takes 12 * 0.075 = 0.9 s.
    names.push_back("DDSnoutlyCoin5.png");
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithFrameNames(names, 0.075f)));
}

std::shared_ptr<engine::Action> PowerUp::turnAction() {
    return engine::RepeatForever::create(engine::RotateBy::create(2.5f, 360.f));
}

void PowerUp::startSpinning() {
    sprite_->runAction(spinAction());
}

void PowerUp::startRotating() {
    sprite_->runAction(turnAction());
}

engine::Rect PowerUp::getCollisionRect() const {
    const engine::Size size = getContentSize();
    const float parentY = getParent() ? getParent()->getPositionY() : 0.f;
    // The position is the box's centre. At y 30 in a parent at y 100, a height of 40 spans 110 to
    // 150.
    return {getPositionX() - 0.5f * size.width, getPositionY() + parentY - 0.5f * size.height, size.width,
            size.height};
}

bool PowerUp::getCollision(const engine::Rect& rect) const {
    if (usesLeft_ < 1 || !isVisible())
        return false;
    return getCollisionRect().intersectsRect(rect);
}

void PowerUp::consumePowerUp() {
    // Left running, the float would add its own movement to the rise below. The spin or turn
    // carries on through the fade.
    sprite_->stopActionByTag(kFloatTag);
    sprite_->runAction(
        engine::Spawn::create(engine::MoveBy::create(consumeDuration_, {0, getContentSize().height}),
                              engine::FadeOut::create(consumeDuration_)));
    // The node waits as long as the sprite's vanish, since removing it sooner would cut the fade
    // short.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(consumeDuration_), engine::RemoveSelf::create()));
    // Spent at once rather than after the vanish, so the fading pickup can't collide again.
    --usesLeft_;
}
