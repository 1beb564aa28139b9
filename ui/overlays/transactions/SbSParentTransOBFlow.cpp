// The parent wizard's page flow: the register and type buttons, Next, the page-set updates, the reset,
// and the confirmation texts.
#include "core/MoneyText.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "ui/overlays/transactions/SbSParentTransOB.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/forms/MultipleChoice.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

namespace {

std::string asNumber(int value) {
    return std::to_string(value);
}

}  // namespace

// --- Page list ----------------------------------------------------------------------------------------

void SbSParentTransOB::reindex() {
    typeStepIndex = 1;
    amountStepIndex = isPageAt(typeStepIndex, typeStep.prompt) ? typeStepIndex + 1 : typeStepIndex;
    activityStepIndex = amountStepIndex + 1;
    recurStepIndex = activityStepIndex + (isPageAt(activityStepIndex, activityStep.prompt) ? 1 : 0);
}

void SbSParentTransOB::insertPage(const Step& page, int index) {
    // Pages change only ahead of the one shown, so the shown page stays the current one.
    if (index <= getCurrentStep())
        return;
    insertStep(page, index);
    reindex();
}

void SbSParentTransOB::removePage(int index) {
    if (index <= getCurrentStep())
        return;
    removeStep(index);
    reindex();
}

std::string SbSParentTransOB::withPlayer(const std::string& format) const {
    return StringTools::str_replace("%s", player, format);
}

void SbSParentTransOB::setActivityPrompt(const std::string& prompt) {
    // The page is recognised by the copy's prompt, so both change together.
    if (activityPagePresent()) {
        Step* page = stepAt(activityStepIndex);
        page->prompt = prompt;
        page->values = {""};
    }
    activityStep.prompt = prompt;
    activityStep.values = {""};
    refreshHeader();
}

// --- Buttons ------------------------------------------------------------------------------------------

void SbSParentTransOB::chooseAcctType(Node* sender) {
    if (!sender || sender->getTag() == acctType)
        return;
    acctType = sender->getTag();
    const auto acct = static_cast<TransType>(acctType);
    for (const auto& button : registerButtons) {
        if (button->getTag() == acctType)
            button->setIconOpacity(255);
        else if (button != givingButton || type != TransType::Withdraw)
            button->setIconOpacity(125);
    }
    if (Step* page = stepAt(acctStepIndex))
        page->values = {asNumber(acctType)};

    if (acct == TransType::Giving) {
        if (typePagePresent())
            removePage(typeStepIndex);
        setType(TransType::Deposit);
        setLimits(*moneyBox, 1000, "Maximum Deposit");
    } else if (acct == TransType::Savings || acct == TransType::Spending) {
        if (!typePagePresent()) {
            Step page = typeStep;
            page.values = {""};
            insertPage(page, typeStepIndex);
            // Giving chose Deposit without a press. Cleared without a reaction, the type page stays
            // empty until Deposit or Withdraw is pressed, and either press records its type.
            type = TransType::None;
            depositButton->setIconOpacity(125);
            withdrawButton->setIconOpacity(125);
        }
    }

    if (acct == TransType::Savings || acct == TransType::Spending) {
        const auto& looks = typeButtonLooks[acct == TransType::Savings ? 0 : 1];
        depositButton->setLabelText(looks[0]);
        withdrawButton->setLabelText(looks[1]);
        depositButton->setNormalImage(looks[2]);
        depositButton->setSelectedImage(looks[2]);
        withdrawButton->setNormalImage(looks[3]);
        withdrawButton->setSelectedImage(looks[3]);
    }
}

void SbSParentTransOB::chooseType(Node* sender) {
    if (!sender)
        return;
    SbSTransactionOB::chooseType(sender);
    if (!typeChanged)
        return;
    if (typePagePresent())
        stepAt(typeStepIndex)->values = {asNumber(static_cast<int>(type))};
    int filter = 0;
    if (type == TransType::Deposit) {
        depositButton->setIconOpacity(255);
        withdrawButton->setIconOpacity(125);
        filter = acctType == static_cast<int>(TransType::Savings) ? 2 : 1;
    } else if (type == TransType::Withdraw) {
        depositButton->setIconOpacity(125);
        withdrawButton->setIconOpacity(255);
    }
    activitySelector->filterItemsByTag(filter);
}

// --- Next and the page-set updates --------------------------------------------------------------------

void SbSParentTransOB::nextStep(Node* sender) {
    rebuildConfirmation();
    updateSteps();
    SbSTransactionOB::nextStep(sender);
}

void SbSParentTransOB::prevStep(Node* sender) {
    SbSTransactionOB::prevStep(sender);
}

void SbSParentTransOB::endCallback(Node* sender) {
    finishAndClose(sender);
}

void SbSParentTransOB::rebuildConfirmation() {
    const std::string amount = MoneyText::withDollarSign(moneyBox->getAmount());
    const std::string activity = activitySelector->getSelectedItem();
    showColoured(*summaryLabel, getConfirmationString(activity, amount), {amount, activity}, kTheme);
    const std::string repetition = getConfRecurStr();
    showColoured(*recurLabel, "Recurring: " + repetition, {repetition}, kTheme);
}

void SbSParentTransOB::updateSteps() {
    const int current = getCurrentStep();
    Step* amountPage = stepAt(amountStepIndex);
    if (amountPage && current < amountStepIndex) {
        if (type == TransType::Deposit) {
            amountPage->prompt = withPlayer(amountPrompts[1]);
            setLimits(*moneyBox, 1000, "Maximum Deposit");
        } else if (type == TransType::Withdraw) {
            amountPage->prompt = withPlayer(amountPrompts[0]);
            setLimits(*moneyBox, StringTools::readMoneyText(getBalanceForPlayerAcct()), "Available Balance");
        }
    }
    updateActStep();
    updateRecurStep();
}

void SbSParentTransOB::updateActStep() {
    if (type != TransType::Deposit && type != TransType::Withdraw)
        return;
    if (getCurrentStep() >= activityStepIndex)
        return;
    const auto acct = static_cast<TransType>(acctType);
    const bool dropped = type == TransType::Deposit ? acct == TransType::Giving
                                                    : acct == TransType::Savings || acct == TransType::Giving;
    if (dropped) {
        if (activityPagePresent())
            removePage(activityStepIndex);
    } else if (!activityPagePresent()) {
        insertPage(activityStep, activityStepIndex);
    }
    setActivityPrompt(withPlayer(activityPrompts[type == TransType::Withdraw ? 0 : 1]));
    activitySelector->setSelectedItem("");
}

void SbSParentTransOB::updateRecurStep() {
    // Money moved between the child's own accounts does not repeat; a payment that must recur keeps
    // its repetition whatever name was typed for it.
    if (!mustRecur && DataManager::isStrInVec(activitySelector->getSelectedItem(), transferNames)) {
        if (recurPagePresent())
            removePage(recurStepIndex);
        recurChoice->setSelected("No");
    } else if (!recurPagePresent()) {
        insertPage(recurStep, recurStepIndex);
        recurChoice->setSelected("");
    }
}

// --- Reset --------------------------------------------------------------------------------------------

void SbSParentTransOB::resetSteps() {
    SbSTransactionOB::resetSteps();
    moneyBox->setAmount(0);
    activitySelector->setSelectedItem("");
    acctType = static_cast<int>(TransType::None);

    if (Step* page = stepAt(acctStepIndex))
        page->values = {""};
    if (typePagePresent())
        stepAt(typeStepIndex)->values = {""};
    if (Step* page = stepAt(amountStepIndex); page && page->values.size() >= 2)
        page->values[1].clear();

    activityStep.values = {""};
    if (activityPagePresent())
        stepAt(activityStepIndex)->values = {""};
    else
        insertPage(activityStep, activityStepIndex);

    depositButton->setIconOpacity(125);
    withdrawButton->setIconOpacity(125);
    datePicker->setSelectedOption(displayDate);
    recurChoice->setSelected("");

    recurStep.values = {""};
    if (recurPagePresent())
        stepAt(recurStepIndex)->values = {""};
    else
        insertPage(recurStep, recurStepIndex);

    for (const auto& button : registerButtons) {
        button->setButtonEnabled(true);
        button->setButtonOpacity(255);
        button->setIconOpacity(125);
    }
}

// --- Texts --------------------------------------------------------------------------------------------

std::string SbSParentTransOB::getConfirmationString(const std::string& activity,
                                                    const std::string& amount) const {
    const auto acct = static_cast<TransType>(acctType);
    if (type == TransType::Deposit) {
        if (acct == TransType::Giving)
            return player + " donated " + amount + " to charity.";
        return player + " got " + amount + " from " + activity + ".";
    }
    if (type == TransType::Withdraw) {
        if (acct == TransType::Savings)
            return player + " withdrew " + amount + ".";
        return player + " spent " + amount + " on " + activity + ".";
    }
    return activity + amount + " ERROR: NO TYPE SELECTED";
}
