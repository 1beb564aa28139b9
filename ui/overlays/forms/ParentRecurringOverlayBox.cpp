/*
 * Builds the form for a recurring payment and saves it with a single data action, chosen by mode_.
 * submitDepositCallback checks the entries, works out the dates and the period, queues the action
 * and starts polling; submitCheck carries the poll on, and submitSucceeded or submitFailed ends
 * it. submitting_ blocks a second press in between and is released on every way out. The owner
 * must set the mode, and for "edit" the payment's ID, before the user sends.
 */
#include "ui/overlays/forms/ParentRecurringOverlayBox.h"

#include "core/DateManager.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/text/MoneyEditBox.h"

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
    selectedPlayer_ = player;
    callback_ = std::move(cb);
    if (!buildPaymentForm(s, {0.3f, "Starting date?", {"Daily", "Weekly", "Monthly"}, "Start it!"},
                          [this](Node* sender) { submitDepositCallback(sender); }))
        return false;
    moneyBox_->setAvailableTextVisible(false);

    const float c = 0.13f * s.height * 0.3f;
    // Needs the finished amount box, since the title is placed from its position: half the box's
    // height (0.05 h) plus one title size above its centre. With the box at 0.3 h and c at 0.039 h
    // that is 0.389 h.
    addTitle("Recurring", c, moneyBox_->getPositionY() + 0.05f * s.height + c, 1);
    createBorderWithSizeAt(Size(0.9f * s.width, 0.01f * s.height),
                           Vec2(-0.45f * s.width, -0.5f * s.height + 0.02f * s.height), Color4B(kBlue, 255));

    hideChildren();
    setUpdater(true);
    return true;
}

// Any other text is stored too, but it leaves the button's label as it was and makes
// submitDepositCallback give up without queueing.
void ParentRecurringOverlayBox::setMode(const std::string& text) {
    mode_ = text;
    if (text == "new")
        submitButton_->setText("Start it!");
    else if (text == "edit")
        submitButton_->setText("Save it!");
}

void ParentRecurringOverlayBox::selectPlayer(const std::string& text) {
    selectedPlayer_ = text;
    clearAllFields();
}

// Mode, payment ID and player are left alone, so the cleared form still saves to the same target.
void ParentRecurringOverlayBox::clearAllFields() {
    clearForm("Start date?", "Frequency");
}

// --- Saving -------------------------------------------------------------------------------------------

void ParentRecurringOverlayBox::submitDepositCallback(Node*) {
    if (SceneManager::getPickerOpen() || submitting_)
        return;
    submitting_ = true;
    readForm();

    // Both results are taken before the test so that both empty pickers get marked at once.
    const bool noFrequency = markIfEmpty(freqPicker_.get(), kMissing);
    const bool noNote = markIfEmpty(notePicker_.get(), kMissing);
    if (noNote || noFrequency || amount_ == "0.00") {
        submitting_ = false;
        return;
    }
    // Unlike the note and the frequency, a missing date is no error: today is used. It is put into
    // display form first, so the picker can show it and the conversion below treats it like a
    // picked date.
    if (date_.empty()) {
        date_ = DateManager::formatDateForDisplay(DateManager::getTodaysDateDB());
        datePicker_->setText(date_);
    }

    const std::string code = periodFor(frequency_);
    const std::string start = DateManager::formatDateForDB(date_);
    // The period is handed over negated: "Weekly" gives code "7" and so an offset of -7 from the
    // start date. Only the "new" action uses the result.
    const std::string last = DateManager::getDBDateFromMinus(start, -StringTools::toInt(code));
    auto dm = DataManager::getInstance();
    if (mode_ == "new") {
        dm->queueDataAction(DM_ACTION(addRecurring),
                            {selectedPlayer_, amount_, note_, start, last, code, "Spending"}, 1);
    } else if (mode_ == "edit") {
        dm->queueDataAction(DM_ACTION(updateRecurringPmt),
                            {selectedPlayer_, recurID_, amount_, note_, start, "", code, ""}, 1);
    } else {
        // Nothing was sent, so there is nothing to wait for or to report as saved.
        submitting_ = false;
        return;
    }
    startSubmitPoll(kPollKey);
}

void ParentRecurringOverlayBox::submitCheck(float) {
    pollSubmit();
}

void ParentRecurringOverlayBox::submitSucceeded() {
    SoundManager::playSound(kSuccessSound);
    // For a new payment the response to the save becomes its ID. It has to be stored before the
    // callback runs, so that the owner can read it through getRecurID; an edited payment keeps the
    // ID it had.
    if (mode_ == "new")
        recurID_ = DataManager::getInstance()->getLastResponse();
    slideIn();
    submitting_ = false;
    if (callback_)
        callback_(this);
}

void ParentRecurringOverlayBox::submitFailed() {
    submitting_ = false;
}
