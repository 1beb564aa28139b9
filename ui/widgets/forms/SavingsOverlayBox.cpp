/*
 * Builds a column of amount, day picker and send button, and reports a withdrawal through one
 * callback. update copies the slider's value into amount_ each time it runs, which is what
 * formAmount hands to the base class. A press on the button reaches submitMenuCallback, which
 * holds the request back until a day is picked.
 */
#include "ui/widgets/forms/SavingsOverlayBox.h"

#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/MoneyEditBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"

using namespace engine;

std::shared_ptr<SavingsOverlayBox> SavingsOverlayBox::create(double balance, const Size& size,
                                                             Callback callback, const std::string& prefix) {
    return createNode<SavingsOverlayBox>(balance, size, std::move(callback), prefix);
}

bool SavingsOverlayBox::init(double balance, const Size& s, Callback callback, const std::string& prefix) {
    if (!OverlayBox::init(s))
        return false;
    addEvents();
    setContentSize(s);
    callback_ = std::move(callback);
    balance_ = balance;

    moneyBox_ = addSliderFormTop("Save", prefix + "BG.png", balance);
    const Size B(0.7f * s.width, 0.13f * s.height);
    const float dateY = 0.3f * s.height - 0.1f * s.height - B.height;
    // For a height of 1000 the rows are 130 high: the picker sits at 300 - 100 - 130 = 70 and the
    // button at 70 - 78 - 65 = -73, a step of 1.1 row heights.
    datePicker_ = addPicker("dateLabelButton", kDatePrompt, "pastdate", {}, kTeal, B, dateY, 2);
    submitButton_ = addSendButton("Withdraw it!", kTeal, B, dateY - 0.6f * B.height - 0.5f * B.height, 2,
                                  [this](Node* sender) { submitMenuCallback(sender); });
    if (!moneyBox_ || !datePicker_ || !submitButton_)
        return false;
    hideChildren();
    // Updates start after the null checks because update reads moneyBox_ without testing it.
    setUpdater(true);
    return true;
}

void SavingsOverlayBox::update(float dt) {
    amount_ = moneyBox_->getAmount();
    MoneyFormOverlayBox::update(dt);
}

void SavingsOverlayBox::submitMenuCallback(Node*) {
    if (SceneManager::getPickerOpen())
        return;
    SoundManager::playSound(kClickSound);
    if (markIfEmpty(datePicker_.get(), kMissingRed))
        return;
    if (callback_)
        callback_(this);
}

void SavingsOverlayBox::setFormsDefault() {
    amount_ = 0;
    moneyBox_->setAmount(0);
    resetPicker(datePicker_.get(), kDatePrompt);
    datePicker_->setButtonColor(kDefaultGrey);
}

void SavingsOverlayBox::updatePlayerInfo(double balance) {
    balance_ = balance;
    moneyBox_->setMinAndMax(0, balance);
}

// Reads the slider afresh, so the owner gets the current amount even between two updates.
double SavingsOverlayBox::getAmount() {
    amount_ = moneyBox_->getAmount();
    return amount_;
}

std::string SavingsOverlayBox::getDateSelected() const {
    return datePicker_->getSelectedOption();
}
