/*
 * Builds the deposit form and turns one press of the send button into a chain of saves.
 * submitDepositCallback reads the widgets, refuses an incomplete form, lists the saves for each
 * recipient and queues the first. submitCheckDone then polls, and submitSucceeded queues the next
 * save until the chain is used up. sending_ stays true between those saves, so further presses are
 * ignored until the last one is through or one fails. After a success the button keeps its
 * "Success!" look until clearAllFields runs.
 */
#include "ui/overlays/forms/ParentDepositOverlayBox.h"

#include "core/DateManager.h"
#include "data/DataManager.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/PageSelector.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

std::shared_ptr<ParentDepositOverlayBox> ParentDepositOverlayBox::create(
    const Size& size, const std::string& selected, const std::vector<std::string>& names) {
    auto panel = createNode<ParentDepositOverlayBox>(size, selected, names);
    if (panel)
        panel->addEvents();
    return panel;
}

bool ParentDepositOverlayBox::init(const Size& s, const std::string& selected,
                                   const std::vector<std::string>& names) {
    if (!OverlayBox::init(s))
        return false;
    setContentSize(s);
    selectedPlayer_ = selected;
    children_ = names;
    const float w = s.width, h = s.height;

    childSelector_ = PageSelector::create(
        names, [this](Node* sender) { pageSelectorCallback(sender); }, Size(0.96f * w, 0.05f * h));
    if (!childSelector_)
        return false;
    childSelector_->setPosition(-0.48f * w, 0.3f * h);
    childSelector_->selectOption(selected);
    addChild(childSelector_, 1);

    const float f = 0.3f * 0.13f * h;
    addTitle("Deposit", f, 0.3f * h + 0.5f * childSelector_->getContentSize().height + f, 1);
    if (!buildPaymentForm(s, {0.2f, "Date?", {"Once", "Daily", "Weekly", "Monthly"}, "Send it!"},
                          [this](Node* sender) { submitDepositCallback(sender); }))
        return false;
    const float lineH = 0.25f * 0.3f * 0.13f * h;
    // The rule sits below the button's lower edge, which is half a button height (0.065 h) under
    // its centre. With the amount at 0.2 h the button's centre is at -0.381 h, so the rule lands
    // at about -0.466 h, just inside the panel's bottom at -0.5 h.
    createBorderWithSizeAt(Size(0.9f * w, lineH),
                           Vec2(-0.45f * w, submitButton_->getPositionY() - 0.065f * h - 2 * lineH),
                           Color4B(kBlue, 255));

    hideChildren();
    setUpdater(true);
    return true;
}

void ParentDepositOverlayBox::selectPlayer(const std::string& name) {
    selectedPlayer_ = name;
    childSelector_->selectOption(name);
    clearAllFields();
}

void ParentDepositOverlayBox::clearAllFields() {
    clearForm("Date", "Frequency");
    sending_ = false;
    submitButton_->setText("Send it!");
    submitButton_->setButtonColor(kBlue);
}

void ParentDepositOverlayBox::pageSelectorCallback(Node*) {
    SoundManager::playSound(kSwipeSound);
    selectedPlayer_ = childSelector_->getSelected();
}

// --- Sending ------------------------------------------------------------------------------------------

void ParentDepositOverlayBox::submitDepositCallback(Node*) {
    if (sending_ || SceneManager::getPickerOpen())
        return;
    SoundManager::playSound(kClickSound);
    sending_ = true;
    readForm();

    // markIfEmpty stands before the || in the next two lines so that it runs for every picker; the
    // other way round, the first empty one would keep the rest from being marked.
    bool missing = markIfEmpty(freqPicker_.get(), kMissingRed);
    missing = markIfEmpty(datePicker_.get(), kMissingRed) || missing;
    missing = markIfEmpty(notePicker_.get(), kMissingRed) || missing;
    // An amount that shows as no money is no payment: nothing is sent, as on the recurring form.
    if (selectedPlayer_.empty() || missing || amount_ == "0.00") {
        sending_ = false;
        return;
    }

    std::vector<std::string> recipients;
    if (selectedPlayer_ == kAllKids) {
        for (const auto& name : childSelector_->getOptions())
            if (name != kAllKids)
                recipients.push_back(name);
    } else {
        recipients.push_back(selectedPlayer_);
    }
    const std::string start = DateManager::formatDateForDB(date_);
    const std::string period = periodFor(frequency_);
    // Two children and "Weekly" give four items: notification and recurring payment for the first
    // child, then the same for the second. With "Once" there are only the two notifications, so
    // the period "1" that periodFor returns for that word is never sent.
    std::vector<DataQueueItem> items;
    for (const auto& child : recipients) {
        items.emplace_back(DM_ACTION(addNotification),
                           std::vector<std::string>{child, "Player", amount_, note_, "Income", ""}, 1);
        if (frequency_ != "Once")
            items.emplace_back(
                DM_ACTION(addRecurring),
                std::vector<std::string>{child, amount_, note_, start, start, period, "Spending"}, 1);
    }
    chain_.set(std::move(items));
    chain_.queueNext();
    startSubmitPoll(kPollKey);
}

void ParentDepositOverlayBox::submitCheckDone(float) {
    pollSubmit();
}

void ParentDepositOverlayBox::submitSucceeded() {
    // Each save is sent only once the one before it went through.
    if (chain_.queueNext()) {
        // The next save needs a poll of its own; sending_ is left true because the deposit is not
        // finished yet.
        startSubmitPoll(kPollKey);
        return;
    }
    SoundManager::playSound(kSuccessSound);
    submitButton_->setText("Success!");
    submitButton_->setButtonColor(kSuccessGreen);
    slideIn();
    sending_ = false;
}

void ParentDepositOverlayBox::submitFailed() {
    // Drops the saves not yet sent, so that children later in the list get nothing after a
    // failure. Saves that already went through are not undone here.
    chain_.clear();
    sending_ = false;
}
