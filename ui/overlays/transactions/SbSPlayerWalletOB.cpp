/*
 * Spending wallet money or adding to it uses the same three pages, so the choice stays at index 0
 * and the amount at 1. A change of kind rewords those pages, filters the grid and sets new limits
 * in chooseType. update carries the widgets' values into the page records, and nextStep rewrites
 * the confirmation sentence from the widgets. init must have succeeded before a kind is set,
 * because chooseType uses the grid and both records.
 */
#include "ui/overlays/transactions/SbSPlayerWalletOB.h"

#include "core/MoneyText.h"
#include "engine/scene/Label.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

std::shared_ptr<SbSPlayerWalletOB> SbSPlayerWalletOB::create(const Size& size, Callback callback) {
    auto panel = std::make_shared<SbSPlayerWalletOB>();
    if (!panel->init(size, std::move(callback)))
        return nullptr;
    return panel;
}

bool SbSPlayerWalletOB::init(const Size& size, Callback callback) {
    ChildPanelParts parts;
    if (!initChildAccount(size, std::move(callback), "SpendBG.png", currentChildBalance(TransType::Spending),
                          "You want to spend $0.00 on Nothing", parts))
        return false;
    choiceGrid_ = addActivityGrid(*parts.firstPage);
    if (!choiceGrid_)
        return false;
    finishChildPanel(parts, "What did you buy?", "Item", "How much did you spend?");
    return true;
}

void SbSPlayerWalletOB::update(float dt) {
    SbSTransactionOB::update(dt);
    if (Step* amountPage = stepAt(amountStepIndex_))
        copyAmountAndDate(*amountPage, *moneyBox_, *datePicker_);
    if (Step* choicePage = stepAt(choiceStepIndex_))
        copyChoice(*choicePage, *choiceGrid_);
}

void SbSPlayerWalletOB::chooseType(Node* sender) {
    if (!sender)
        return;
    SbSTransactionOB::chooseType(sender);
    if (!typeChanged_)
        return;
    // The kind's number doubles as the tag that addActivityGrid reads from a choice's "Type", so
    // the enum and the choices file must use the same numbering.
    choiceGrid_->filterItemsByTag(static_cast<int>(type_));
    Step* choicePage = stepAt(choiceStepIndex_);
    Step* amountPage = stepAt(amountStepIndex_);
    if (type_ != TransType::Deposit && type_ != TransType::Withdraw)
        return;
    const bool deposit = type_ == TransType::Deposit;
    amountPage->prompt = deposit ? "How Much Did You Get?" : "How Much Did You Spend?";
    choicePage->prompt = deposit ? "Where's the Money From?" : "What Did You Buy?";
    // The record is blanked along with the grid because copyChoice ignores an empty selection;
    // otherwise a purchase such as "Books" would remain as the source of a deposit.
    choicePage->values = {""};
    choiceGrid_->setSelectedItem("");
    if (deposit)
        setLimits(*moneyBox_, 1000, "Maximum Deposit");
    else
        setLimits(*moneyBox_, currentChildBalance(TransType::Spending), "Available Balance");
    refreshHeader();
}

void SbSPlayerWalletOB::nextStep(Node* sender) {
    SbSTransactionOB::nextStep(sender);
    const std::string amount = MoneyText::withDollarSign(moneyBox_->getAmount());
    const std::string first = choiceGrid_->getSelectedItem();
    showColoured(*summaryLabel_, getConfirmationString(first, amount), {amount, first}, kTeal);
}

void SbSPlayerWalletOB::resetSteps() {
    SbSTransactionOB::resetSteps();
    moneyBox_->setAmount(0);
    choiceGrid_->setSelectedItem("");
    // A zero in the money box is not copied to the page, so the old amount text has to be removed
    // by hand.
    if (Step* amountPage = stepAt(amountStepIndex_))
        amountPage->values[1].clear();
    if (Step* choicePage = stepAt(choiceStepIndex_))
        choicePage->values = {""};
}

std::string SbSPlayerWalletOB::getConfirmationString(const std::string& first,
                                                     const std::string& amount) const {
    // nextStep also passes both strings as the phrases to colour, so they must stand unaltered in
    // the sentence: "$5.00" and "Books" give "You spent $5.00 on Books." with both in teal. A kind
    // that is neither deposit nor withdrawal empties the summary.
    if (type_ == TransType::Deposit)
        return "You got " + amount + " from " + first + ".";
    if (type_ == TransType::Withdraw)
        return "You spent " + amount + " on " + first + ".";
    return "";
}
