/*
 * Gives money forms their shared parts: builders for hidden widgets, checks on the amount and the
 * pickers, and a timed poll on the data manager. update() passes formAmount() to the send button,
 * so the button follows the amount without the money box having to report changes. The poll ends
 * in submitSucceeded() or submitFailed(), which a form overrides to react.
 */
#include "ui/overlays/forms/MoneyFormOverlayBox.h"

#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/text/MoneyEditBox.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

void MoneyFormOverlayBox::dimSendButton(GenericButton* button, double amount) {
    if (!button)
        return;
    // Only zero is refused; a negative amount such as -5 enables the button too.
    const bool enabled = amount != 0;
    button->setButtonEnabled(enabled);
    button->setButtonOpacity(enabled ? 255 : kDimmedOpacity);
}

// A null picker counts as not missing, so a form without that picker can run the same check.
bool MoneyFormOverlayBox::markIfEmpty(GenericPickerButton* picker, const Color3B& red) {
    if (!picker || !picker->getSelectedOption().empty())
        return false;
    picker->setButtonColor(red);
    return true;
}

void MoneyFormOverlayBox::resetPicker(GenericPickerButton* picker, const std::string& prompt) {
    if (!picker)
        return;
    picker->setSelectedOption("");
    picker->setText(prompt);
}

void MoneyFormOverlayBox::update(float) {
    dimSendButton(submitButton_.get(), formAmount());
}

double MoneyFormOverlayBox::formAmount() const {
    return moneyBox_ ? moneyBox_->getAmount() : 0;
}

// pollKey_ keeps its value after a poll stops, so the key alone doesn't show that one is running.
bool MoneyFormOverlayBox::isPolling() const {
    return !pollKey_.empty() && isScheduled(pollKey_);
}

// Queue the actions before calling this: a ready manager with an empty queue counts as a success
// at the first step.
void MoneyFormOverlayBox::startSubmitPoll(const std::string& key) {
    // Must come before pollKey_ is overwritten, or a poll under another key would run on with its
    // key forgotten.
    stopSubmitPoll();
    pollKey_ = key;
    schedule([this](float) { pollSubmit(); }, kPollSeconds, key);
}

void MoneyFormOverlayBox::stopSubmitPoll() {
    if (!pollKey_.empty())
        unschedule(pollKey_);
}

void MoneyFormOverlayBox::pollSubmit() {
    auto dm = DataManager::getInstance();
    if (!dm)
        return;
    const int state = dm->getManagerState();
    if (state == DataManager::kError) {
        // Stopped before the hook runs, here and on success, so that a new poll started from the
        // hook is not cancelled.
        stopSubmitPoll();
        // Read before clearError(), so the message doesn't depend on what clearing does to the
        // code.
        const std::string code = dm->getLastCode();
        dm->clearError();
        showErrorMessage(code);
        submitFailed();
        return;
    }
    if (state == DataManager::kReady && dm->getActionQueueEmpty()) {
        stopSubmitPoll();
        submitSucceeded();
    }
}

std::shared_ptr<Label> MoneyFormOverlayBox::addTitle(const std::string& text, float fontSize, float y,
                                                     int z) {
    auto title = Label::createWithTTF(text, kTitleFont, fontSize);
    if (!title)
        return nullptr;
    title->setTextColor(Color4B::white());
    title->setPosition(0, y);
    title->setName("titleLabel");
    title->setVisible(false);
    addChild(title, z);
    return title;
}

// Leaves moneyBox_ unset: the caller stores the result there, or the base formAmount() stays at 0
// and the send button disabled.
std::shared_ptr<MoneyEditBox> MoneyFormOverlayBox::addMoneyBox(const std::string& name, const Size& size,
                                                               const std::string& picture, float y, int z) {
    auto box = MoneyEditBox::create(size, picture);
    if (!box)
        return nullptr;
    box->setName(name);
    box->setPosition(0, y);
    box->setVisible(false);
    addChild(box, z);
    return box;
}

std::shared_ptr<GenericPickerButton> MoneyFormOverlayBox::addPicker(
    const std::string& name, const std::string& prompt, const std::string& type,
    const std::vector<std::string>& options, const Color3B& color, const Size& size, float y, int z) {
    auto picker = GenericPickerButton::create(prompt, type, options, color, size);
    if (!picker)
        return nullptr;
    picker->setName(name);
    picker->setPosition(0, y);
    picker->setVisible(false);
    addChild(picker, z);
    return picker;
}

// Like the other builders, returns null and adds nothing when the widget can't be created.
std::shared_ptr<GenericButton> MoneyFormOverlayBox::addSendButton(const std::string& text,
                                                                  const Color3B& color, const Size& size,
                                                                  float y, int z, Callback callback) {
    auto button = GenericButton::create(text, color, std::move(callback));
    if (!button)
        return nullptr;
    button->setButtonSize(size);
    // On the form's light blue white letters are faint: dark ones read there.
    if (button->getLabel() && whiteIsFaintOn(color))
        inkDark(*button->getLabel());
    button->setName("submitButton");
    button->setPosition(0, y);
    button->setVisible(false);
    addChild(button, z);
    return button;
}
