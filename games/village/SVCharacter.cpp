/*
 * Shows a resident as one of two figures, the mascot or a sprite from the building kind's picture
 * set; init decides which, and the size, flash, fade and flip calls test for the mascot first.
 * Flash, fade and flip play on the figure, while isActing counts the actions of this node alone.
 * Hit points are a plain counter on the node, moved directly or by one-shot timers.
 */
#include "games/village/SVCharacter.h"

#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/kit/GameTimers.h"
#include "games/kit/Snoutly.h"

using namespace engine;

std::shared_ptr<SVCharacter> SVCharacter::create(float scale, const std::string& name,
                                                 const SVBuilding& building) {
    return createNode<SVCharacter>(scale, name, building);
}

bool SVCharacter::init(float scale, const std::string& name, const SVBuilding& building) {
    if (!Node::init())
        return false;
    scale_ = scale;
    name_ = name;
    building_ = building;
    screen_ = UITools::getScaleScreen();
    hitPoints_ = 0;
    if (name_ == kMascot) {
        mascot_ = Snoutly::create();
        if (!mascot_)
            return false;
        // The mascot is sized from the screen width, not from scale_; getWidth and getHeight work
        // from scale_, so changing one does not change the other.
        mascot_->setPigSize(Size(0.13f * screen_.width, 0));
        mascot_->setPosition(0, 0);
        addChild(mascot_, kFigureZ);
        yAdjust_ = scale_ * 400;
        return true;
    }
    // The picture set has to be in the frame cache before the sprite is looked up by its frame
    // name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(building_.charName + ".plist");
    sprite_ = Sprite::createWithSpriteFrameName(name_);
    if (!sprite_) {
        // A missing picture leaves an empty figure: the resident still walks and can be tapped.
        log("SVCharacter: no picture %s", name_.c_str());
        sprite_ = Sprite::create();
    }
    sprite_->setScale(scale_);
    sprite_->setPosition(0, 0);
    addChild(sprite_, kFigureZ);
    yAdjust_ = sprite_->getContentSize().height * scale_;
    return true;
}

float SVCharacter::getWidth() const {
    if (mascot_)
        return scale_ * 463 * 0.9f;
    return sprite_ ? sprite_->getContentSize().width * scale_ : 0.f;
}

float SVCharacter::getHeight() const {
    if (mascot_)
        return scale_ * 400 * 0.9f;
    return sprite_ ? sprite_->getContentSize().height * scale_ : 0.f;
}

Node* SVCharacter::getFigure() const {
    if (mascot_)
        return mascot_.get();
    return sprite_.get();
}

void SVCharacter::addHitPoint(float) {
    ++hitPoints_;
}

void SVCharacter::subtractHitPoint(float) {
    if (hitPoints_ > 0)
        --hitPoints_;
}

// The sign picks the direction and the size picks the number of timers: -3 sets "Subtract0" to
// "Subtract2", and 0 sets none. The index keeps the keys within one call distinct.
void SVCharacter::scheduleHPChange(int change, float delay) {
    const bool adding = change > 0;
    const int count = adding ? change : -change;
    for (int i = 0; i < count; ++i) {
        const std::string key = (adding ? "Add" : "Subtract") + std::to_string(i);
        if (adding)
            GameTimers::scheduleOnce(
                *this, [this](float dt) { addHitPoint(dt); }, delay, key);
        else
            GameTimers::scheduleOnce(
                *this, [this](float dt) { subtractHitPoint(dt); }, delay, key);
    }
}

void SVCharacter::flashCharacter(float) {
    if (mascot_) {
        mascot_->playFlash(0, -14, -255);
        return;
    }
    // From white, the first tint goes to (255, 241, 0) and the second takes it back. The closing
    // TintTo ends on pure white even when the flash began from another colour.
    if (sprite_)
        sprite_->runAction(Sequence::create(TintBy::create(0.5f, 0, -14, -255),
                                            TintBy::create(0.5f, 0, 14, 255),
                                            TintTo::create(0.1f, 255, 255, 255)));
}

void SVCharacter::fadeCharIn(float delay) {
    if (mascot_)
        mascot_->playFadeInDelay(delay, 0.02f);
    else if (sprite_)
        sprite_->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(0.02f)));
}

// The figure is only made transparent; it remains a child of this node, so fadeCharIn can bring it
// back.
void SVCharacter::fadeCharOut(float delay) {
    if (mascot_)
        mascot_->playFadeOutDelay(delay, 0.02f);
    else if (sprite_)
        sprite_->runAction(Sequence::create(DelayTime::create(delay), FadeOut::create(0.02f)));
}

void SVCharacter::flipCharacterX(float delay, bool faceRight) {
    if (mascot_) {
        mascot_->playAboutFaceDelay(delay, faceRight);
        return;
    }
    if (!sprite_)
        return;
    // The sprite holds the running action, so a shared pointer inside the callback would make the
    // sprite keep itself alive until the action ended.
    std::weak_ptr<Sprite> figure = sprite_;
    sprite_->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([figure, faceRight] {
                                            if (auto s = figure.lock())
                                                s->setFlippedX(faceRight);
                                        })));
}

// The walk, its wobble and the door sounds run on the resident itself; the figure's own fades do not
// count, so a resident faded out at set-up can take the first walk at once.
bool SVCharacter::isActing() const {
    return getNumberOfRunningActions() > 0;
}
