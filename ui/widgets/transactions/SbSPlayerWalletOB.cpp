/*
 * Builds a three-page panel for recording money received or spent: pick an item, enter date and
 * amount, then confirm a sentence summing it up. The input widgets hold what the user enters, and
 * the per-frame update copies it into the step records. Choosing a transaction type refilters the
 * items, rewords the prompts and changes the amount limit. The other methods use the widgets
 * without null checks, so init must have succeeded first.
 */
#include "ui/widgets/transactions/SbSPlayerWalletOB.h"

#include "core/DateManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/widgets/MoneyEditBox.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"

using namespace engine;

std::shared_ptr<SbSPlayerWalletOB> SbSPlayerWalletOB::create(const Size& size, Callback callback) {
    auto panel = std::make_shared<SbSPlayerWalletOB>();
    if (!panel->init(size, std::move(callback)))
        return nullptr;
    return panel;
}

bool SbSPlayerWalletOB::init(const Size& size, Callback callback) {
    if (!SbSTransactionOB::init(size, std::move(callback), kTeal))
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kChoicesSheet);
    startDateText = DateManager::formatDateForDisplay(DateManager::getTodaysDateDB());

    auto choicePage = addPage();
    auto amountPage = addPage();
    auto confirmationPage = addPage();
    // Checked at once because the date picker call below dereferences it; the other widgets can be
    // checked together.
    moneyBox = addMoneyBox(*amountPage, "SpendBG.png", currentChildBalance(TransType::Spending));
    if (!moneyBox)
        return false;
    datePicker = addDatePicker(*amountPage, *moneyBox, startDateText);
    choiceGrid = addActivityGrid(*choicePage);
    summaryLabel = addConfirmationTexts(*confirmationPage, "You want to spend $0.00 on Nothing");
    if (!datePicker || !choiceGrid || !summaryLabel)
        return false;

    // Values line up with labels by position: on the amount page slot 0 is the date and slot 1 the
    // amount, an order resetSteps relies on. The date slot starts with today in database form,
    // while the picker gets the display form.
    setSteps({
        {choicePage, "What did you buy?", {"Item"}, {""}},
        {amountPage, "How much did you spend?", {"Date", "Amount"}, {DateManager::getTodaysDateDB(), ""}},
        {confirmationPage, "Make sure it's right!", {}, {}},
    });
    createBottomBorder(Color4B(kTeal, 255));
    hideChildren();
    return true;
}

void SbSPlayerWalletOB::update(float dt) {
    SbSTransactionOB::update(dt);
    if (Step* amountPage = stepAt(amountStepIndex))
        copyAmountAndDate(*amountPage, *moneyBox, *datePicker);
    if (Step* choicePage = stepAt(choiceStepIndex))
        copyChoice(*choicePage, *choiceGrid);
}

void SbSPlayerWalletOB::chooseType(Node* sender) {
    if (!sender)
        return;
    SbSTransactionOB::chooseType(sender);
    // An unchanged type leaves the current item selection and limits alone.
    if (!typeChanged)
        return;
    // Items are matched by the numeric value of the type, so grid tags must agree with the enum.
    choiceGrid->filterItemsByTag(static_cast<int>(type));
    Step* choicePage = stepAt(choiceStepIndex);
    Step* amountPage = stepAt(amountStepIndex);
    if (type != TransType::Deposit && type != TransType::Withdraw)
        return;
    const bool deposit = type == TransType::Deposit;
    amountPage->prompt = deposit ? "How Much Did You Get?" : "How Much Did You Spend?";
    choicePage->prompt = deposit ? "Where's the Money From?" : "What Did You Buy?";
    // Clear the grid along with the stored value, or the next update would copy the old selection
    // back.
    choicePage->values = {""};
    choiceGrid->setSelectedItem("");
    if (deposit)
        setLimits(*moneyBox, 1000, "Maximum Deposit");
    else
        setLimits(*moneyBox, currentChildBalance(TransType::Spending), "Available Balance");
    refreshHeader();
}

void SbSPlayerWalletOB::nextStep(Node* sender) {
    SbSTransactionOB::nextStep(sender);
    // Rebuilt on every forward step, so the summary reflects the latest item and amount.
    const std::string amount = formatDollars(moneyBox->getAmount());
    const std::string first = choiceGrid->getSelectedItem();
    summaryLabel->setString(getConfirmationString(first, amount));
    colourFirstOccurrences(*summaryLabel, {amount, first}, kTeal);
}

void SbSPlayerWalletOB::prevStep(Node* sender) {
    SbSTransactionOB::prevStep(sender);
}

void SbSPlayerWalletOB::endCallback(Node* sender) {
    // Keeps the panel alive through the base handler, since slideIn still needs it afterwards.
    auto hold = self();
    SbSTransactionOB::endCallback(sender);
    slideIn();
}

void SbSPlayerWalletOB::resetSteps() {
    SbSTransactionOB::resetSteps();
    moneyBox->setAmount(0);
    choiceGrid->setSelectedItem("");
    // Only the amount in slot 1 is cleared here; the date in slot 0 is not touched.
    if (Step* amountPage = stepAt(amountStepIndex))
        amountPage->values[1].clear();
    if (Step* choicePage = stepAt(choiceStepIndex))
        choicePage->values = {""};
}

// For a deposit, "Gift" and "$5.00" give "You got $5.00 from Gift."; types other than deposit and
// withdraw give an empty string.
std::string SbSPlayerWalletOB::getConfirmationString(const std::string& first,
                                                     const std::string& amount) const {
    if (type == TransType::Deposit)
        return "You got " + amount + " from " + first + ".";
    if (type == TransType::Withdraw)
        return "You spent " + amount + " on " + first + ".";
    return "";
}
