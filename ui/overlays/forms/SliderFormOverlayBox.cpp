/*
 * Supplies the frame of the slider forms: the top part, the amount kept in step with its entry,
 * and the helpers for the send button. A subclass's init calls initSliderForm, adds its own
 * pickers and button, and ends with finishSliderForm. On a press it asks acceptPress, checks its
 * pickers and then uses callBack.
 */
#include "ui/overlays/forms/SliderFormOverlayBox.h"

#include "engine/scene/Label.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

bool SliderFormOverlayBox::initSliderForm(double balance, const Size& s, Callback callback,
                                          const std::string& title, const std::string& picture) {
    if (!OverlayBox::init(s))
        return false;
    // Touch handling is attached here, so the create functions of the subclasses do not call
    // addEvents themselves.
    addEvents();
    setContentSize(s);
    callback_ = std::move(callback);
    balance_ = balance;

    const float w = s.width, h = s.height;
    const float f = 0.05f * h, titleY = 0.425f * h, lineH = 0.01f * h;
    addTitle(title, f, titleY, 1);
    createBorderWithSizeAt(Size(0.9f * w, lineH), Vec2(-0.45f * w, titleY - lineH - 0.5f * f),
                           Color4B(kTeal, 255));
    createBottomBorder(Color4B(kTeal, 255));
    moneyBox_ = addMoneyBox("moneyBox", Size(0.4f * w, 0.1f * h), picture, 0.3f * h, 1);
    if (!moneyBox_)
        return false;
    moneyBox_->enableSlider(0, balance);
    return true;
}

bool SliderFormOverlayBox::finishSliderForm() {
    // Checks just the parts both forms have; a form with a note picker must check that one itself.
    if (!datePicker_ || !submitButton_)
        return false;
    hideChildren();
    setUpdater(true);
    return true;
}

void SliderFormOverlayBox::update(float dt) {
    // Taken before the base's update, so that formAmount() already returns this frame's entry
    // there.
    amount_ = moneyBox_->getAmount();
    MoneyFormOverlayBox::update(dt);
}

void SliderFormOverlayBox::updatePlayerInfo(double balance) {
    balance_ = balance;
    moneyBox_->setMinAndMax(0, balance);
}

double SliderFormOverlayBox::getAmount() {
    // Read afresh, so the owner gets the current entry even if it changed since the last frame.
    amount_ = moneyBox_->getAmount();
    return amount_;
}

std::string SliderFormOverlayBox::getDateSelected() const {
    return datePicker_->getSelectedOption();
}

bool SliderFormOverlayBox::acceptPress() {
    // Tested before the sound, so an ignored press stays silent.
    if (SceneManager::getPickerOpen())
        return false;
    SoundManager::playSound(kClickSound);
    return true;
}

void SliderFormOverlayBox::callBack() {
    if (callback_)
        callback_(this);
}

void SliderFormOverlayBox::resetAmount() {
    amount_ = 0;
    moneyBox_->setAmount(0);
}
