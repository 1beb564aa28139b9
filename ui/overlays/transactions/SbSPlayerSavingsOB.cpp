/*
 * A savings deposit or withdrawal is entered here page by page, and the list of pages itself
 * changes with the kind. chooseType takes the choice page out for a withdrawal and puts the kept
 * record back for a deposit, moving amountStepIndex_ along with it. update copies the widgets into
 * the page records, while nextStep builds the confirmation sentence straight from the widgets.
 * init has to succeed first, because the other methods dereference the grid and the money box.
 */
#include "ui/overlays/transactions/SbSPlayerSavingsOB.h"

#include "core/MoneyText.h"
#include "engine/scene/Label.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

std::shared_ptr<SbSPlayerSavingsOB> SbSPlayerSavingsOB::create(const Size& size, Callback callback) {
    auto panel = std::make_shared<SbSPlayerSavingsOB>();
    if (!panel->init(size, std::move(callback)))
        return nullptr;
    return panel;
}

bool SbSPlayerSavingsOB::init(const Size& size, Callback callback) {
    ChildPanelParts parts;
    if (!initChildAccount(size, std::move(callback), "SaveBG.png", currentChildBalance(TransType::Savings),
                          "You want to spend $0.00 on Nothing", parts))
        return false;
    choiceGrid_ = addActivityGrid(*parts.firstPage);
    if (!choiceGrid_)
        return false;
    finishChildPanel(parts, "Where's The Money From?", "Item", "How much did you spend?");
    // Taken after finishChildPanel, which fills the list that stepAt reads. choicePagePresent
    // compares prompts with this record, so rewording the page in the list alone would make it
    // count as absent.
    keptChoiceStep_ = *stepAt(choiceStepIndex_);
    return true;
}

void SbSPlayerSavingsOB::update(float dt) {
    SbSTransactionOB::update(dt);
    if (Step* amountPage = stepAt(amountStepIndex_))
        copyAmountAndDate(*amountPage, *moneyBox_, *datePicker_);
    if (choicePagePresent())
        copyChoice(*stepAt(choiceStepIndex_), *choiceGrid_);
}

void SbSPlayerSavingsOB::chooseType(Node* sender) {
    if (!sender)
        return;
    SbSTransactionOB::chooseType(sender);
    // Choosing the same kind again ends here, so it does not clear a choice already made in the
    // grid.
    if (!typeChanged_)
        return;
    if (type_ == TransType::Deposit) {
        if (!choicePagePresent()) {
            insertStep(keptChoiceStep_, choiceStepIndex_);
            amountStepIndex_ = choiceStepIndex_ + 1;
        }
        stepAt(amountStepIndex_)->prompt = "How Much Did You Deposit?";
        choiceGrid_->setSelectedItem("");
        setLimits(*moneyBox_, 1000, "Maximum Deposit");
    } else if (type_ == TransType::Withdraw) {
        if (choicePagePresent()) {
            // The amount page moves from index 1 to 0. The index has to follow before the prompt
            // is set, or the confirmation page, now at 1, would get the withdrawal's prompt.
            removeStep(choiceStepIndex_);
            amountStepIndex_ = choiceStepIndex_;
        }
        stepAt(amountStepIndex_)->prompt = "How Much Did You Withdraw?";
        choiceGrid_->setSelectedItem("");
        setLimits(*moneyBox_, currentChildBalance(TransType::Savings), "Available Balance");
    }
    refreshHeader();
}

void SbSPlayerSavingsOB::nextStep(Node* sender) {
    SbSTransactionOB::nextStep(sender);
    const std::string amount = MoneyText::withDollarSign(moneyBox_->getAmount());
    // A withdrawal has no choice: its sentence names the day instead.
    const std::string first =
        type_ == TransType::Withdraw ? datePicker_->getSelectedOption() : choiceGrid_->getSelectedItem();
    showColoured(*summaryLabel_, getConfirmationString(first, amount), {amount, first}, kTeal);
}

void SbSPlayerSavingsOB::resetSteps() {
    SbSTransactionOB::resetSteps();
    moneyBox_->setAmount(0);
    choiceGrid_->setSelectedItem("");
    // copyAmountAndDate does not write a zero amount, so setting the box to 0 leaves the old text
    // in the record until it is cleared here.
    if (Step* amountPage = stepAt(amountStepIndex_))
        amountPage->values[1].clear();
    if (choicePagePresent())
        stepAt(choiceStepIndex_)->values = {""};
    // After a withdrawal the choice page is out of the list, so the kept record is blanked
    // separately for the next deposit.
    keptChoiceStep_.values = {""};
}

std::string SbSPlayerSavingsOB::getConfirmationString(const std::string& first,
                                                      const std::string& amount) const {
    if (type_ == TransType::Deposit)
        return "You got " + amount + " from " + first + ".";
    if (type_ == TransType::Withdraw)
        return "You withdrew " + amount + " on " + first + ".";
    return "";
}
