#include "ui/widgets/forms/ParentDepositOverlayBox.h"

#include "core/DateManager.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/MoneyEditBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/PageSelector.h"
#include "ui/widgets/transactions/SbSTransactionOB.h"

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
    selectedPlayer = selected;
    children = names;
    const float w = s.width, h = s.height;

    childSelector = PageSelector::create(
        names, [this](Node* sender) { pageSelectorCallback(sender); }, Size(0.96f * w, 0.05f * h));
    if (!childSelector)
        return false;
    childSelector->setPosition(-0.48f * w, 0.3f * h);
    childSelector->selectOption(selected);
    addChild(childSelector, 1);

    const float f = 0.3f * 0.13f * h;
    addTitle("Deposit", f, 0.3f * h + 0.5f * childSelector->getContentSize().height + f, 1);

    amountBox = addMoneyBox("amountBox", Size(0.4f * w, 0.1f * h), "SendBG.png", 0.2f * h, 1);
    if (!amountBox)
        return false;
    amountBox->enableButtons();
    amountBox->setMinAndMax(0, 1000);

    const Size B(0.7f * w, 0.13f * h);
    float y = 0.2f * h - 0.1f * h - 0.7f * B.height;
    noteLabelButton = addPicker("noteLabelButton", "What for?", "list",
                                {"Allowance", "Present", "Reward", "Job", "Other"}, kBlue, B, y, 2);
    y -= B.height;
    dateLabelButton = addPicker("dateLabelButton", "Date?", "pastdate", {}, kBlue, B, y, 2);
    y -= B.height;
    freqLabelButton = addPicker("freqLabelButton", "Frequency?", "list",
                                {"Once", "Daily", "Weekly", "Monthly"}, kBlue, B, y, 2);
    y -= B.height;
    submitButton =
        addSendButton("Send it!", kBlue, B, y, 2, [this](Node* sender) { submitDepositCallback(sender); });
    if (!noteLabelButton || !dateLabelButton || !freqLabelButton || !submitButton)
        return false;
    const float lineH = 0.25f * 0.3f * 0.13f * h;
    createBorderWithSizeAt(Size(0.9f * w, lineH), Vec2(-0.45f * w, y - 0.065f * h - 2 * lineH),
                           Color4B(kBlue, 255));

    hideChildren();
    setUpdater(true);
    return true;
}

double ParentDepositOverlayBox::formAmount() const {
    return amountBox ? amountBox->getAmount() : 0;
}

std::string ParentDepositOverlayBox::periodFor(const std::string& word) {
    if (word == "Weekly")
        return "7";
    if (word == "Monthly")
        return "30";
    return "1";
}

// --- Fields -------------------------------------------------------------------------------------------

void ParentDepositOverlayBox::selectPlayer(const std::string& name) {
    selectedPlayer = name;
    childSelector->selectOption(name);
    clearAllFields();
}

void ParentDepositOverlayBox::setAmount(const std::string& text) {
    amount = text;
    const double value = StringTools::readMoneyText(text);
    amountBox->setAmount(value);
    if (amountBox->getAmount() != value)
        amount = SbSTransactionOB::formatAmount(amountBox->getAmount());
}

void ParentDepositOverlayBox::setNote(const std::string& text) {
    note = text;
    noteLabelButton->setSelectedOption(text);
}

void ParentDepositOverlayBox::setDate(const std::string& text) {
    date = text;
    dateLabelButton->setSelectedOption(text);
}

void ParentDepositOverlayBox::setFrequency(const std::string& text) {
    frequency = text;
    freqLabelButton->setSelectedOption(text);
}

void ParentDepositOverlayBox::clearAllFields() {
    amount.clear();
    note.clear();
    date.clear();
    frequency.clear();
    sending = false;
    amountBox->setAmount(amountBox->getMin());
    resetPicker(noteLabelButton.get(), "What for?");
    resetPicker(dateLabelButton.get(), "Date");
    resetPicker(freqLabelButton.get(), "Frequency");
    submitButton->setText("Send it!");
    submitButton->setButtonColor(kBlue);
}

void ParentDepositOverlayBox::pageSelectorCallback(Node*) {
    SoundManager::playSound(kSwipeSound);
    selectedPlayer = childSelector->getSelected();
}

// --- Sending ------------------------------------------------------------------------------------------

void ParentDepositOverlayBox::submitDepositCallback(Node*) {
    if (sending || SceneManager::getPickerOpen())
        return;
    SoundManager::playSound(kClickSound);
    sending = true;

    amount = SbSTransactionOB::formatAmount(amountBox->getAmount());
    date = dateLabelButton->getSelectedOption();
    note = noteLabelButton->getSelectedOption();
    frequency = freqLabelButton->getSelectedOption();

    bool missing = markIfEmpty(freqLabelButton.get(), kMissingRed);
    missing = markIfEmpty(dateLabelButton.get(), kMissingRed) || missing;
    missing = markIfEmpty(noteLabelButton.get(), kMissingRed) || missing;
    // An amount that shows as no money is no payment: nothing is sent, as on the recurring form.
    if (selectedPlayer.empty() || missing || amount == "0.00") {
        sending = false;
        return;
    }

    std::vector<std::string> recipients;
    if (selectedPlayer == kAllKids) {
        for (const auto& name : childSelector->getOptions())
            if (name != kAllKids)
                recipients.push_back(name);
    } else {
        recipients.push_back(selectedPlayer);
    }
    const std::string start = DateManager::formatDateForDB(date);
    const std::string period = periodFor(frequency);
    std::vector<DataQueueItem> items;
    for (const auto& child : recipients) {
        items.emplace_back(DM_ACTION(addNotification),
                           std::vector<std::string>{child, "Player", amount, note, "Income", ""}, 1);
        if (frequency != "Once")
            items.emplace_back(
                DM_ACTION(addRecurring),
                std::vector<std::string>{child, amount, note, start, start, period, "Spending"}, 1);
    }
    chain.set(std::move(items));
    chain.queueNext();
    startSubmitPoll(kPollKey);
}

void ParentDepositOverlayBox::submitCheckDone(float) {
    pollSubmit();
}

void ParentDepositOverlayBox::submitSucceeded() {
    // Each save is sent only once the one before it went through.
    if (chain.queueNext()) {
        startSubmitPoll(kPollKey);
        return;
    }
    SoundManager::playSound(kSuccessSound);
    submitButton->setText("Success!");
    submitButton->setButtonColor(kSuccessGreen);
    slideIn();
    sending = false;
}

void ParentDepositOverlayBox::submitFailed() {
    chain.clear();
    sending = false;
}
