/*
 * Turns a held touch into repeated callbacks. handleTouchBegan records the touch id and schedules
 * update, which adds up frame time and fires. The end or cancel of that touch, and leaving the
 * scene during a hold, go through endHold, which clears the hold's state, stops the updates and
 * restores the rest picture.
 */
#include "ui/widgets/buttons/RepeaterButton.h"

#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

std::shared_ptr<RepeaterButton> RepeaterButton::create(const std::string& unselectedImage,
                                                       const std::string& selectedImage, Callback callback) {
    auto button = std::make_shared<RepeaterButton>();
    if (!button->init(unselectedImage, selectedImage, std::move(callback)))
        return nullptr;
    button->addEvents(false);
    return button;
}

std::shared_ptr<RepeaterButton> RepeaterButton::createWithSpriteFrame(const std::string& unselectedFrame,
                                                                      const std::string& selectedFrame,
                                                                      Callback callback) {
    auto button = std::make_shared<RepeaterButton>();
    if (!button->initWithSpriteFrame(unselectedFrame, selectedFrame, std::move(callback)))
        return nullptr;
    button->addEvents(false);
    return button;
}

ButtonBase::RefusalRules RepeaterButton::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::SelfAndParent;
    rules.whenPickerOpen = true;
    return rules;
}

bool RepeaterButton::handleTouchBegan(Touch* touch, Event* event) {
    if (refusesTouch(*touch))
        return false;
    // One press per event: a touch of this event that came earlier already holds the button.
    if (isTouching_ && event && event->getType() == Event::Type::TOUCH) {
        for (const Touch* other : static_cast<EventTouch*>(event)->getTouches())
            if (other != touch && other->getId() == trackedTouch_)
                return false;
    }
    const Size& size = getContentSize();
    // The area is centred on the button's origin: a 200 by 100 button reaches from -100 to 100
    // across and from -50 to 50 up.
    if (!hits(Rect(-size.width / 2, -size.height / 2, size.width, size.height),
              convertTouchToNodeSpace(*touch)))
        return false;
    isTouching_ = true;
    // A finger from a later event can take over a running hold here; lifting the first finger then
    // no longer matches the id and changes nothing.
    trackedTouch_ = touch->getId();
    SoundManager::playSound(kClickSound);
    selected_.showOn(*buttonSprite_);
    scheduleUpdate();
    return true;
}

void RepeaterButton::update(float dt) {
    if (!isTouching_)
        return;
    heldTime_ += dt;
    if (heldTime_ >= kRepeatSeconds) {
        // The excess is dropped, not carried over: with frames of 0.15 s the call comes at 0.30 s
        // and counting restarts from zero. A long frame therefore gives one call, not several.
        heldTime_ = 0.f;
        fire(callback_);
    }
}

void RepeaterButton::endHold() {
    isTouching_ = false;
    trackedTouch_ = -1;
    heldTime_ = 0.f;
    unscheduleUpdate();
    unselected_.showOn(*buttonSprite_);
}

void RepeaterButton::handleTouchEnded(Touch* touch, Event*) {
    if (!isTouching_ || touch->getId() != trackedTouch_)
        return;
    // The hold always ends with its touch; only a release the button may hear makes the last call.
    const bool heard = isShownFor(*this, Visibility::SelfAndParent) && !SceneManager::getPickerOpen();
    // Comes before the last call, so the callback finds the button at rest and getIsTouching
    // false.
    endHold();
    if (heard)
        fire(callback_);
}

void RepeaterButton::handleTouchCancelled(Touch* touch, Event*) {
    if (isTouching_ && touch->getId() == trackedTouch_)
        endHold();
}

void RepeaterButton::onExit() {
    // Without this, a button removed during a press would keep its pressed picture and its tracked
    // touch.
    if (isTouching_)
        endHold();
    ButtonBase::onExit();
}
