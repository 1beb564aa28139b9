/*
 * Runs the child's gift wizard on top of the shared child panel and keeps its page values, amount
 * limit and summary in line with the widgets. init puts three source buttons on the first page; a
 * press reaches chooseType, which stores the source on page 0, sets the limit and picks the name
 * used in the summary. update copies amount and date into page 1 on each frame, and nextStep words
 * the summary from type_, sourceName_ and the money box. A source therefore has to be chosen
 * before the summary can name it.
 */
#include "ui/overlays/transactions/SbSPlayerGivingOB.h"

#include "core/MoneyText.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

std::shared_ptr<SbSPlayerGivingOB> SbSPlayerGivingOB::create(const Size& size, Callback callback) {
    auto panel = std::make_shared<SbSPlayerGivingOB>();
    if (!panel->init(size, std::move(callback)))
        return nullptr;
    return panel;
}

bool SbSPlayerGivingOB::init(const Size& size, Callback callback) {
    // Until a source is chosen the gift is limited as a small one.
    ChildPanelParts parts;
    // Fills parts, whose first page is dereferenced below, so a failure has to end init here.
    if (!initChildAccount(size, std::move(callback), "GiveBG.png", StringTools::readMoneyText("20.00"),
                          "You want to give $0.00 from Nothing", parts))
        return false;

    auto dm = DataManager::getInstance();
    auto choose = [](SbSTransactionOB& panel, Node* button) { panel.chooseType(button); };
    Node& page = *parts.firstPage;
    // The tag carries the TransType that chooseType compares against later. The text is entry 1 of
    // the name vector, which needs at least two entries.
    savingsButton_ = addTagButton(page, dm->getSaveNameVec()[1], "CW_Savings.png", TransType::Savings, -0.25f,
                                  0.125f, choose);
    spendingButton_ = addTagButton(page, dm->getWalletNameVec()[1], "CW_Wallet.png", TransType::Spending,
                                   0.25f, 0.125f, choose);
    otherButton_ = addTagButton(page, "Other", "CW_OtherIcon.png", TransType::Other, 0.f, -0.125f, choose);
    if (!savingsButton_ || !spendingButton_ || !otherButton_)
        return false;
    // Stored only after the null check, because chooseType and resetSteps use each entry directly.
    sourceButtons_ = {savingsButton_, spendingButton_, otherButton_};
    finishChildPanel(parts, "Where did you give from?", "Type", "How much did you give?");
    return true;
}

void SbSPlayerGivingOB::update(float dt) {
    SbSTransactionOB::update(dt);
    if (Step* amountPage = stepAt(kAmountStepIndex))
        copyAmountAndDate(*amountPage, *moneyBox_, *datePicker_);
}

void SbSPlayerGivingOB::chooseType(Node* sender) {
    if (!sender)
        return;
    SbSTransactionOB::chooseType(sender);
    if (!typeChanged_)
        return;
    // The kind is stored as text, so Savings becomes "2".
    if (Step* sourcePage = stepAt(kSourceStepIndex))
        sourcePage->values = {std::to_string(static_cast<int>(type_))};
    // Comparing tags lights exactly the button of the chosen kind at 255 and dims the others to
    // 125.
    for (const auto& button : sourceButtons_)
        button->setIconOpacity(button->getTag() == static_cast<int>(type_) ? 255 : 125);
    auto dm = DataManager::getInstance();
    if (type_ == TransType::Savings) {
        // The balance is read at the moment of the press, and the limit stays at that value until
        // another source is chosen.
        setLimits(*moneyBox_, currentChildBalance(TransType::Savings), "Available Balance");
        sourceName_ = dm->getSaveNameVec()[1];
    } else if (type_ == TransType::Spending) {
        setLimits(*moneyBox_, currentChildBalance(TransType::Spending), "Available Balance");
        sourceName_ = dm->getWalletNameVec()[1];
    } else if (type_ == TransType::Other) {
        setLimits(*moneyBox_, 1000, "Max Amount");
        sourceName_ = "Somewhere";
    }
}

void SbSPlayerGivingOB::nextStep(Node* sender) {
    SbSTransactionOB::nextStep(sender);
    // Written after every Next, so the summary follows the amount and source as they stand when
    // the confirmation page is reached.
    const std::string amount = MoneyText::withDollarSign(moneyBox_->getAmount());
    showColoured(*summaryLabel_, getConfirmationString(sourceName_, amount), {amount, sourceName_}, kTeal);
}

void SbSPlayerGivingOB::resetSteps() {
    SbSTransactionOB::resetSteps();
    moneyBox_->setAmount(0);
    // Value 1 is the amount and value 0 the date, which is kept. The direct access needs the page
    // to hold both values.
    if (Step* amountPage = stepAt(kAmountStepIndex))
        amountPage->values[1].clear();
    if (Step* sourcePage = stepAt(kSourceStepIndex))
        sourcePage->values = {""};
    // All sources start dimmed again, as no kind is chosen after a reset.
    for (const auto& button : sourceButtons_) button->setIconOpacity(125);
}

std::string SbSPlayerGivingOB::getConfirmationString(const std::string& first,
                                                     const std::string& amount) const {
    // Only the wording differs by kind. With "$5.00" and the source name "Somewhere", the last
    // line gives "You gave $5.00 from Somewhere."
    if (type_ == TransType::Savings)
        return "You gave " + amount + " from your precious " + first + ".";
    if (type_ == TransType::Spending)
        return "You gave " + amount + " from your own " + first + ".";
    return "You gave " + amount + " from " + first + ".";
}
