#include "ui/widgets/forms/ParentRecurringOverlayBox.h"

#include "core/DateManager.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/MoneyEditBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/transactions/SbSTransactionOB.h"

using namespace engine;

std::shared_ptr<ParentRecurringOverlayBox> ParentRecurringOverlayBox::create(const Size& size,
                                                                             const std::string& player,
                                                                             Callback callback) {
    auto panel = createNode<ParentRecurringOverlayBox>(size, player, std::move(callback));
    if (panel)
        panel->addEvents();
    return panel;
}

bool ParentRecurringOverlayBox::init(const Size& s, const std::string& player, Callback cb) {
    if (!OverlayBox::init(s))
        return false;
    setContentSize(s);
    selectedPlayer = player;
    callback = std::move(cb);

    amountBox =
        addMoneyBox("amountBox", Size(0.4f * s.width, 0.1f * s.height), "SendBG.png", 0.3f * s.height, 1);
    if (!amountBox)
        return false;
    amountBox->enableButtons();
    amountBox->setMinAndMax(0, 1000);
    amountBox->setAvailableTextVisible(false);

    const float c = 0.13f * s.height * 0.3f;
    addTitle("Recurring", c, amountBox->getPositionY() + 0.05f * s.height + c, 1);

    const Size B(0.7f * s.width, 0.13f * s.height);
    float y = amountBox->getPositionY() - 0.1f * s.height - 0.7f * B.height;
    noteLabelButton = addPicker("noteLabelButton", "What for?", "list",
                                {"Allowance", "Present", "Reward", "Job", "Other"}, kBlue, B, y, 2);
    y -= B.height;
    dateLabelButton = addPicker("dateLabelButton", "Starting date?", "pastdate", {}, kBlue, B, y, 2);
    y -= B.height;
    freqLabelButton =
        addPicker("freqLabelButton", "Frequency?", "list", {"Daily", "Weekly", "Monthly"}, kBlue, B, y, 2);
    y -= B.height;
    submitButton =
        addSendButton("Start it!", kBlue, B, y, 2, [this](Node* sender) { submitDepositCallback(sender); });
    if (!noteLabelButton || !dateLabelButton || !freqLabelButton || !submitButton)
        return false;
    createBorderWithSizeAt(Size(0.9f * s.width, 0.01f * s.height),
                           Vec2(-0.45f * s.width, -0.5f * s.height + 0.02f * s.height), Color4B(kBlue, 255));

    hideChildren();
    setUpdater(true);
    return true;
}

double ParentRecurringOverlayBox::formAmount() const {
    return amountBox ? amountBox->getAmount() : 0;
}

std::string ParentRecurringOverlayBox::frequencyCode(const std::string& word) {
    if (word == "Weekly")
        return "7";
    if (word == "Monthly")
        return "30";
    return "1";
}

// --- Fields -------------------------------------------------------------------------------------------

void ParentRecurringOverlayBox::setAmount(const std::string& text) {
    amount = text;
    const double value = StringTools::readMoneyText(text);
    amountBox->setAmount(value);
    if (amountBox->getAmount() != value)
        amount = SbSTransactionOB::formatAmount(amountBox->getAmount());
}

void ParentRecurringOverlayBox::setNote(const std::string& text) {
    note = text;
    noteLabelButton->setSelectedOption(text);
}

void ParentRecurringOverlayBox::setDate(const std::string& text) {
    date = text;
    dateLabelButton->setSelectedOption(text);
}

void ParentRecurringOverlayBox::setFrequency(const std::string& text) {
    frequency = text;
    freqLabelButton->setSelectedOption(text);
}

void ParentRecurringOverlayBox::setMode(const std::string& text) {
    mode = text;
    if (text == "new")
        submitButton->setText("Start it!");
    else if (text == "edit")
        submitButton->setText("Save it!");
}

void ParentRecurringOverlayBox::selectPlayer(const std::string& text) {
    selectedPlayer = text;
    clearAllFields();
}

void ParentRecurringOverlayBox::clearAllFields() {
    amount.clear();
    note.clear();
    date.clear();
    frequency.clear();
    amountBox->setAmount(amountBox->getMin());
    resetPicker(noteLabelButton.get(), "What for?");
    resetPicker(dateLabelButton.get(), "Start date?");
    resetPicker(freqLabelButton.get(), "Frequency");
}

// --- Saving -------------------------------------------------------------------------------------------

void ParentRecurringOverlayBox::submitDepositCallback(Node*) {
    if (SceneManager::getPickerOpen() || submitting)
        return;
    submitting = true;

    amount = SbSTransactionOB::formatAmount(amountBox->getAmount());
    date = dateLabelButton->getSelectedOption();
    note = noteLabelButton->getSelectedOption();
    frequency = freqLabelButton->getSelectedOption();

    const bool noFrequency = markIfEmpty(freqLabelButton.get(), kMissing);
    const bool noNote = markIfEmpty(noteLabelButton.get(), kMissing);
    if (noNote || noFrequency || amount == "0.00") {
        submitting = false;
        return;
    }
    if (date.empty()) {
        date = DateManager::formatDateForDisplay(DateManager::getTodaysDateDB());
        dateLabelButton->setText(date);
    }

    const std::string code = frequencyCode(frequency);
    const std::string start = DateManager::formatDateForDB(date);
    const std::string last = DateManager::getDBDateFromMinus(start, -StringTools::toInt(code));
    auto dm = DataManager::getInstance();
    if (mode == "new") {
        dm->queueDataAction(DM_ACTION(addRecurring),
                            {selectedPlayer, amount, note, start, last, code, "Spending"}, 1);
    } else if (mode == "edit") {
        dm->queueDataAction(DM_ACTION(updateRecurringPmt),
                            {selectedPlayer, recurID, amount, note, start, "", code, ""}, 1);
    } else {
        // Nothing was sent, so there is nothing to wait for or to report as saved.
        submitting = false;
        return;
    }
    startSubmitPoll(kPollKey);
}

void ParentRecurringOverlayBox::submitCheck(float) {
    pollSubmit();
}

void ParentRecurringOverlayBox::submitSucceeded() {
    SoundManager::playSound(kSuccessSound);
    if (mode == "new")
        recurID = DataManager::getInstance()->getLastResponse();
    slideIn();
    submitting = false;
    if (callback)
        callback(this);
}

void ParentRecurringOverlayBox::submitFailed() {
    submitting = false;
}
