/*
 * Lays out an amount, a category picker, a day picker and a send button, and reports a purchase
 * through one callback. The slider is the source of the amount: update and getAmount both copy it
 * into amount_, which formAmount then returns. submitMenuCallback lets the callback run once both
 * pickers hold a choice, and the owner reads the values back through the getters.
 */
#include "ui/widgets/forms/SpendingOverlayBox.h"

#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/MoneyEditBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"

using namespace engine;

std::shared_ptr<SpendingOverlayBox> SpendingOverlayBox::create(double balance, const Size& size,
                                                               Callback callback) {
    return createNode<SpendingOverlayBox>(balance, size, std::move(callback));
}

bool SpendingOverlayBox::init(double balance, const Size& s, Callback callback) {
    if (!OverlayBox::init(s))
        return false;
    addEvents();
    setContentSize(s);
    callback_ = std::move(callback);
    balance_ = balance;

    moneyBox_ = addSliderFormTop("Spend", "SpendBG.png", balance);
    const Size B(0.7f * s.width, 0.13f * s.height);
    // The step from row to row is 1.1 row heights. For a height of 1000 a row is 130 high and the
    // step is 143, which puts the category at 70, the day at -73 and the button at -216.
    const float step = 0.6f * B.height + 0.5f * B.height;
    const float noteY = 0.3f * s.height - 0.1f * s.height - B.height;
    notePicker_ =
        addPicker("noteLabelButton", kNotePrompt, "list",
                  {"Presents", "Toys", "Treats", "Activities", "Clothes", "Savings", "Giving", "Other"},
                  kTeal, B, noteY, 2);
    datePicker_ = addPicker("dateLabelButton", kDatePrompt, "pastdate", {}, kTeal, B, noteY - step, 2);
    submitButton_ = addSendButton("Spend it!", kTeal, B, noteY - 2 * step, 2,
                                  [this](Node* sender) { submitMenuCallback(sender); });
    if (!moneyBox_ || !notePicker_ || !datePicker_ || !submitButton_)
        return false;
    hideChildren();
    setUpdater(true);
    return true;
}

void SpendingOverlayBox::update(float dt) {
    // The amount is refreshed before the base class update, so formAmount gives the current slider
    // value while that runs.
    amount_ = moneyBox_->getAmount();
    MoneyFormOverlayBox::update(dt);
}

void SpendingOverlayBox::submitMenuCallback(Node*) {
    // A press while a picker is open is dropped before the click sound and the checks.
    if (SceneManager::getPickerOpen())
        return;
    SoundManager::playSound(kClickSound);
    // Both checks are run before either result is tested. Joined directly with ||, a missing day
    // would skip the category check and leave that picker unmarked.
    const bool noDate = markIfEmpty(datePicker_.get(), kMissingRed);
    const bool noNote = markIfEmpty(notePicker_.get(), kMissingRed);
    if (noDate || noNote)
        return;
    if (callback_)
        callback_(this);
}

void SpendingOverlayBox::setFormsDefault() {
    for (auto* picker : {notePicker_.get(), datePicker_.get()}) picker->setButtonColor(kDefaultGrey);
    resetPicker(datePicker_.get(), kDatePrompt);
    resetPicker(notePicker_.get(), kNotePrompt);
    moneyBox_->setAmount(0);
    amount_ = 0;
}

void SpendingOverlayBox::updatePlayerInfo(double balance) {
    balance_ = balance;
    moneyBox_->setMinAndMax(0, balance);
}

double SpendingOverlayBox::getAmount() {
    amount_ = moneyBox_->getAmount();
    return amount_;
}

std::string SpendingOverlayBox::getDateSelected() const {
    return datePicker_->getSelectedOption();
}

std::string SpendingOverlayBox::getNoteSelected() const {
    return notePicker_->getSelectedOption();
}
