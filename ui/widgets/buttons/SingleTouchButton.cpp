#include "ui/widgets/buttons/SingleTouchButton.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "shell/SoundManager.h"

using namespace engine;

std::shared_ptr<SingleTouchButton> SingleTouchButton::create(const std::string& unselectedImage,
                                                             const std::string& selectedImage,
                                                             Callback callback) {
    auto button = std::make_shared<SingleTouchButton>();
    if (!button->init(unselectedImage, selectedImage, std::move(callback)))
        return nullptr;
    button->addEvents();
    return button;
}

std::shared_ptr<SingleTouchButton> SingleTouchButton::createWithSpriteFrame(
    const std::string& unselectedFrame, const std::string& selectedFrame, Callback callback) {
    auto button = std::make_shared<SingleTouchButton>();
    if (!button->initWithSpriteFrame(unselectedFrame, selectedFrame, std::move(callback)))
        return nullptr;
    button->addEvents();
    return button;
}

bool SingleTouchButton::init(const std::string& unselectedImage, const std::string& selectedImage,
                             Callback callback) {
    if (!Node::init())
        return false;
    usesSpriteFrames_ = false;
    unselected_ = ButtonImage(unselectedImage, false);
    selected_ = ButtonImage(selectedImage, false);
    return build(std::move(callback));
}

bool SingleTouchButton::initWithSpriteFrame(const std::string& unselectedFrame,
                                            const std::string& selectedFrame, Callback callback) {
    if (!Node::init())
        return false;
    usesSpriteFrames_ = true;
    unselected_ = ButtonImage(unselectedFrame, true);
    selected_ = ButtonImage(selectedFrame, true);
    return build(std::move(callback));
}

bool SingleTouchButton::build(Callback callback) {
    callback_ = std::move(callback);
    buttonSprite_ = unselected_.makeSprite();
    buttonSprite_->setPosition(0, 0);
    addChild(buttonSprite_, 1);
    setContentSize(buttonSprite_->getContentSize());
    return true;
}

void SingleTouchButton::setButtonSize(const Size& size) {
    setContentSize(size);
    const Size own = buttonSprite_->getContentSize();
    buttonSprite_->setScale(own.width > 0 ? size.width / own.width : 1.f,
                            own.height > 0 ? size.height / own.height : 1.f);
}

void SingleTouchButton::setUnselectedImage(const std::string& image) {
    unselected_ = ButtonImage(image, usesSpriteFrames_);
    unselected_.showOn(*buttonSprite_);
}

void SingleTouchButton::setSelectedImage(const std::string& image) {
    selected_ = ButtonImage(image, usesSpriteFrames_);
}

ButtonBase::RefusalRules SingleTouchButton::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::SelfAndParent;
    rules.whenDisabled = true;
    rules.whenTransition = true;
    return rules;
}

bool SingleTouchButton::handleTouchBegan(Touch* touch, Event*) {
    if (refusesTouch(*touch))
        return false;
    const Size& size = getContentSize();
    if (!hits(Rect(-size.width / 2, -size.height / 2, size.width, size.height),
              convertTouchToNodeSpace(*touch)))
        return false;
    isTouching_ = true;
    trackedTouch_ = touch->getId();
    SoundManager::playSound(kClickSound);
    selected_.showOn(*buttonSprite_);
    return true;
}

void SingleTouchButton::handleTouchEnded(Touch* touch, Event*) {
    if (!isShownFor(*this, Visibility::SelfAndParent) || !isTouching_ || touch->getId() != trackedTouch_)
        return;
    isTouching_ = false;
    trackedTouch_ = -1;
    unselected_.showOn(*buttonSprite_);
    fire(callback_);
}
