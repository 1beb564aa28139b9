/*
 * Pairs one press with one callback. handleTouchBegan remembers the touch id and shows the pressed
 * picture; the end and cancel handlers act only for that id, and a cancel never fires. The
 * pictures, sprite and callback are set up by the base's init, so both create functions finish it
 * before they add the touch events.
 */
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
    // The area reaches half the size each way from the button's origin. Only the press is tested
    // against it, not the release.
    if (!hits(Rect(-size.width / 2, -size.height / 2, size.width, size.height),
              convertTouchToNodeSpace(*touch)))
        return false;
    isTouching_ = true;
    // A second finger overwrites the id, so the end of the first one no longer matches and two
    // overlapping presses give a single call.
    trackedTouch_ = touch->getId();
    SoundManager::playSound(kClickSound);
    selected_.showOn(*buttonSprite_);
    return true;
}

void SingleTouchButton::handleTouchEnded(Touch* touch, Event*) {
    if (!isShownFor(*this, Visibility::SelfAndParent) || !isTouching_ || touch->getId() != trackedTouch_)
        return;
    // State and picture are reset before the call, so the callback sees the button at rest.
    isTouching_ = false;
    trackedTouch_ = -1;
    unselected_.showOn(*buttonSprite_);
    fire(callback_);
}

void SingleTouchButton::handleTouchCancelled(Touch* touch, Event*) {
    if (!isTouching_ || touch->getId() != trackedTouch_)
        return;
    isTouching_ = false;
    trackedTouch_ = -1;
    unselected_.showOn(*buttonSprite_);
}
