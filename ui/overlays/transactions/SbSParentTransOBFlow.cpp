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

// Page values are texts, so a register or type is stored as its number: Savings becomes "2".
std::string asNumber(int value) {
    return std::to_string(value);
}

}  // namespace

// --- Page list ----------------------------------------------------------------------------------------

void SbSParentTransOB::reindex() {
    typeStepIndex_ = 1;
    // An absent page's index is the place where it would be inserted, so it equals the index of
    // the page that follows. With all pages the four indexes are 1, 2, 3, 4; for Giving, without
    // type and activity pages, they are 1, 1, 2, 2; for a savings withdrawal they are 1, 2, 3, 3.
    amountStepIndex_ = isPageAt(typeStepIndex_, typeStep_.prompt) ? typeStepIndex_ + 1 : typeStepIndex_;
    activityStepIndex_ = amountStepIndex_ + 1;
    recurStepIndex_ = activityStepIndex_ + (isPageAt(activityStepIndex_, activityStep_.prompt) ? 1 : 0);
}

// A refused call changes nothing and reports nothing, so the list and the indexes still agree
// afterwards.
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
    // The pages behind the removed one have moved up by one, so the indexes are read again before
    // anyone uses them.
    reindex();
}

std::string SbSParentTransOB::withPlayer(const std::string& format) const {
    return StringTools::str_replace("%s", player_, format);
}

void SbSParentTransOB::setActivityPrompt(const std::string& prompt) {
    // The page is recognised by the copy's prompt, so both change together.
    if (activityPagePresent()) {
        Step* page = stepAt(activityStepIndex_);
        page->prompt = prompt;
        page->values = {""};
    }
    // Changed after the page itself: activityPagePresent compares against this prompt, so changing
    // it first would make the page look absent and leave its old text in place.
    activityStep_.prompt = prompt;
    activityStep_.values = {""};
    refreshHeader();
}

// --- Buttons ------------------------------------------------------------------------------------------

void SbSParentTransOB::chooseAcctType(Node* sender) {
    // Pressing the register that is already chosen does nothing, so the type and the limits picked
    // since then stay.
    if (!sender || sender->getTag() == acctType_)
        return;
    acctType_ = sender->getTag();
    const auto acct = static_cast<TransType>(acctType_);
    // The chosen button gets full opacity and the others 125, except that the giving button keeps
    // its present opacity while the type is a withdrawal.
    for (const auto& button : registerButtons_) {
        if (button->getTag() == acctType_)
            button->setIconOpacity(255);
        else if (button != givingButton_ || type_ != TransType::Withdraw)
            button->setIconOpacity(125);
    }
    if (Step* page = stepAt(acctStepIndex_))
        page->values = {asNumber(acctType_)};

    // Giving can only receive money, so the type page goes and Deposit is set in its place. The
    // next updateSteps then drops the activity page too, because it finds a deposit into Giving.
    if (acct == TransType::Giving) {
        if (typePagePresent())
            removePage(typeStepIndex_);
        setType(TransType::Deposit);
        setLimits(*moneyBox_, 1000, "Maximum Deposit");
    } else if (acct == TransType::Savings || acct == TransType::Spending) {
        if (!typePagePresent()) {
            // Reached when the register changes from Giving to Savings or Spending. The page goes
            // back in at index 1, which insertPage accepts only while the register page, index 0,
            // is shown.
            Step page = typeStep_;
            page.values = {""};
            insertPage(page, typeStepIndex_);
            // Giving chose Deposit without a press. Cleared without a reaction, the type page stays
            // empty until Deposit or Withdraw is pressed, and either press records its type.
            type_ = TransType::None;
            depositButton_->setIconOpacity(125);
            withdrawButton_->setIconOpacity(125);
        }
    }

    if (acct == TransType::Savings || acct == TransType::Spending) {
        // Only Savings (row 0) and Spending (row 1) have looks, hence the condition around this.
        // For Spending the buttons read "Add" and "Spend". The normal and the selected picture are
        // set to the same file, so a press does not swap the image.
        const auto& looks = typeButtonLooks_[acct == TransType::Savings ? 0 : 1];
        depositButton_->setLabelText(looks[0]);
        withdrawButton_->setLabelText(looks[1]);
        depositButton_->setNormalImage(looks[2]);
        depositButton_->setSelectedImage(looks[2]);
        withdrawButton_->setNormalImage(looks[3]);
        withdrawButton_->setSelectedImage(looks[3]);
    }
}

void SbSParentTransOB::chooseType(Node* sender) {
    if (!sender)
        return;
    // The base call goes first because type_ and typeChanged_ are read right after it. Without a
    // change the page value, the opacities and the activity filter are left as they are.
    SbSTransactionOB::chooseType(sender);
    if (!typeChanged_)
        return;
    if (typePagePresent())
        stepAt(typeStepIndex_)->values = {asNumber(static_cast<int>(type_))};
    // A withdrawal filters with 0, a deposit into Savings with 2 and a deposit into another
    // register with 1, so the register has to be known before the type is handled.
    int filter = 0;
    if (type_ == TransType::Deposit) {
        depositButton_->setIconOpacity(255);
        withdrawButton_->setIconOpacity(125);
        filter = acctType_ == static_cast<int>(TransType::Savings) ? 2 : 1;
    } else if (type_ == TransType::Withdraw) {
        depositButton_->setIconOpacity(125);
        withdrawButton_->setIconOpacity(255);
    }
    activitySelector_->filterItemsByTag(filter);
}

// --- Next and the page-set updates --------------------------------------------------------------------

void SbSParentTransOB::nextStep(Node* sender) {
    // The order counts: the texts are built before updateActStep can clear the selected activity,
    // and the page set changes before the base call moves on, because insertPage and removePage
    // refuse the page that is already shown.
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
    // The same amount and activity strings go into the sentence and into the list for
    // showColoured, so the listed parts occur in the text exactly as written.
    const std::string amount = MoneyText::withDollarSign(moneyBox_->getAmount());
    const std::string activity = activitySelector_->getSelectedItem();
    showColoured(*summaryLabel_, getConfirmationString(activity, amount), {amount, activity}, kTheme);
    const std::string repetition = getConfRecurStr();
    showColoured(*recurLabel_, "Recurring: " + repetition, {repetition}, kTheme);
}

void SbSParentTransOB::updateSteps() {
    const int current = getCurrentStep();
    Step* amountPage = stepAt(amountStepIndex_);
    // Prompt and limit change only while the amount page is still ahead; once it is shown, its
    // limit stays. A deposit may go up to 1000, a withdrawal up to the balance, for example 12.50.
    // For "All Kids" that is the smallest balance, so every shown child can cover it. Without a
    // type neither branch runs.
    if (amountPage && current < amountStepIndex_) {
        if (type_ == TransType::Deposit) {
            amountPage->prompt = withPlayer(amountPrompts_[1]);
            setLimits(*moneyBox_, 1000, "Maximum Deposit");
        } else if (type_ == TransType::Withdraw) {
            amountPage->prompt = withPlayer(amountPrompts_[0]);
            setLimits(*moneyBox_, StringTools::readMoneyText(getBalanceForPlayerAcct()), "Available Balance");
        }
    }
    // The activity step goes first: it can shift the recurrence page's index, and it clears the
    // selection that updateRecurStep tests.
    updateActStep();
    updateRecurStep();
}

void SbSParentTransOB::updateActStep() {
    if (type_ != TransType::Deposit && type_ != TransType::Withdraw)
        return;
    // From the activity page onwards the choice stands; going on would erase the activity just
    // picked.
    if (getCurrentStep() >= activityStepIndex_)
        return;
    const auto acct = static_cast<TransType>(acctType_);
    // A deposit loses the activity page only for Giving, a withdrawal for Savings and Giving. A
    // deposit into Savings therefore asks "Where From?", and a withdrawal from Spending asks what
    // was bought.
    const bool dropped = type_ == TransType::Deposit
                             ? acct == TransType::Giving
                             : acct == TransType::Savings || acct == TransType::Giving;
    if (dropped) {
        if (activityPagePresent())
            removePage(activityStepIndex_);
    } else if (!activityPagePresent()) {
        insertPage(activityStep_, activityStepIndex_);
    }
    // Set even when the page was just dropped, so the copy carries the right prompt if the page
    // returns. For "All Kids" a withdrawal gives "What Did All Kids Buy?". The selector is emptied
    // along with the page value, or update would copy the old selection back.
    setActivityPrompt(withPlayer(activityPrompts_[type_ == TransType::Withdraw ? 0 : 1]));
    activitySelector_->setSelectedItem("");
}

void SbSParentTransOB::updateRecurStep() {
    // Money moved between the child's own accounts does not repeat; a payment that must recur keeps
    // its repetition whatever name was typed for it.
    if (!mustRecur_ && DataManager::isStrInVec(activitySelector_->getSelectedItem(), transferNames_)) {
        if (recurPagePresent())
            removePage(recurStepIndex_);
        // With the page gone the user cannot choose, so "No" is selected here and getRecurringFreq
        // returns "0".
        recurChoice_->setSelected("No");
    } else if (!recurPagePresent()) {
        insertPage(recurStep_, recurStepIndex_);
        // Clears the "No" left by a transfer, so the user has to choose again. A recurrence page
        // that was never removed keeps its selection.
        recurChoice_->setSelected("");
    }
}

// --- Reset --------------------------------------------------------------------------------------------

void SbSParentTransOB::resetSteps() {
    // The base reset comes first because insertPage below refuses any place at or before the page
    // shown.
    SbSTransactionOB::resetSteps();
    moneyBox_->setAmount(0);
    activitySelector_->setSelectedItem("");
    // Back to None, or chooseAcctType would ignore a press on the register used last time.
    acctType_ = static_cast<int>(TransType::None);

    if (Step* page = stepAt(acctStepIndex_))
        page->values = {""};
    // A type page dropped by Giving is not put back here; chooseAcctType inserts it when Savings
    // or Spending is pressed.
    if (typePagePresent())
        stepAt(typeStepIndex_)->values = {""};
    if (Step* page = stepAt(amountStepIndex_); page && page->values.size() >= 2)
        page->values[1].clear();

    // The activity page is restored before the recurrence page, since inserting it shifts the
    // latter's index. After a Giving run both indexes are 2; once the activity page is in, the
    // recurrence page is looked for at 3. The copy is emptied first so the inserted page starts
    // empty.
    activityStep_.values = {""};
    if (activityPagePresent())
        stepAt(activityStepIndex_)->values = {""};
    else
        insertPage(activityStep_, activityStepIndex_);

    depositButton_->setIconOpacity(125);
    withdrawButton_->setIconOpacity(125);
    datePicker_->setSelectedOption(displayDate_);
    recurChoice_->setSelected("");

    recurStep_.values = {""};
    if (recurPagePresent())
        stepAt(recurStepIndex_)->values = {""};
    else
        insertPage(recurStep_, recurStepIndex_);

    for (const auto& button : registerButtons_) {
        button->setButtonEnabled(true);
        button->setButtonOpacity(255);
        button->setIconOpacity(125);
    }
}

// --- Texts --------------------------------------------------------------------------------------------

std::string SbSParentTransOB::getConfirmationString(const std::string& activity,
                                                    const std::string& amount) const {
    // Giving deposits and savings withdrawals leave the activity out, matching the cases in which
    // updateActStep drops its page. A deposit into Spending of "$5.00" with the activity "Gift"
    // reads "All Kids got $5.00 from Gift."
    const auto acct = static_cast<TransType>(acctType_);
    if (type_ == TransType::Deposit) {
        if (acct == TransType::Giving)
            return player_ + " donated " + amount + " to charity.";
        return player_ + " got " + amount + " from " + activity + ".";
    }
    if (type_ == TransType::Withdraw) {
        if (acct == TransType::Savings)
            return player_ + " withdrew " + amount + ".";
        return player_ + " spent " + amount + " on " + activity + ".";
    }
    // rebuildConfirmation runs on each Next, so this text is also put into the label when the
    // register page is left without a type; a later Next overwrites it.
    return activity + amount + " ERROR: NO TYPE SELECTED";
}
