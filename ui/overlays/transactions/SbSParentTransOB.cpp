// The parent wizard: building the pages, the per-frame copying of the widgets into the page values,
// and the results. The page flow and the texts are in SbSParentTransOBFlow.cpp.
#include "ui/overlays/transactions/SbSParentTransOB.h"

#include <algorithm>

#include "api/PlayerData.h"
#include "core/DateManager.h"
#include "core/MoneyText.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/forms/MultipleChoice.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

namespace {

// Used for the amount and recurrence pages and for the date picker; the remaining pages are added
// without a z-order of their own.
constexpr int kTopZOrder = 100;
// getRecurringFreq, getConfRecurStr and updateRecurStep compare or select these exact strings. A
// renamed option would fall through to "0" and "Never".
const std::vector<std::string> kRecurOptions{"No", "Daily", "Weekly", "Monthly"};
const std::vector<std::string> kMustRecurOptions{"Daily", "Weekly", "Monthly"};

}  // namespace

std::shared_ptr<SbSParentTransOB> SbSParentTransOB::create(const Size& size, Callback callback,
                                                           const std::string& player) {
    auto wizard = std::make_shared<SbSParentTransOB>();
    if (!wizard->init(size, std::move(callback), player))
        return nullptr;
    return wizard;
}

bool SbSParentTransOB::init(const Size& size, Callback callback, const std::string& name) {
    if (!SbSTransactionOB::init(size, std::move(callback), kTheme))
        return false;
    auto& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile(kSheet);
    // The activity icons are frames of the children's sheet.
    frames.addSpriteFramesWithFile(kChoicesSheet);
    // Has to be set before the pages are built, because buildAmountPage asks
    // getBalanceForPlayerAcct, which reads it.
    player_ = name;

    // Pages are added in the order in which the steps below show them; the order of the build
    // calls further down does not matter for that.
    auto registerPage = addPage();
    auto typePage = addPage();
    auto amountPage = addPage(kTopZOrder);
    auto activityPage = addPage();
    auto recurPage = addPage(kTopZOrder);
    auto confirmationPage = addPage();
    if (!buildTypePage(*typePage) || !buildRegisterPage(*registerPage) || !buildAmountPage(*amountPage) ||
        !buildActivityPage(*activityPage) || !buildRecurPage(*recurPage) ||
        !buildConfirmationPage(*confirmationPage))
        return false;

    // Each step holds its page, prompt, value keys and starting values, with keys and values
    // matched by position. On the amount page value 0 is the date and value 1 the amount;
    // resetSteps relies on that when it clears only value 1.
    std::vector<Step> steps{
        {registerPage, "Let's start by selecting a register...", {"AcctType"}, {""}},
        {typePage, "What type of transaction was it?", {"Type"}, {""}},
        {amountPage, "How much did you spend?", {"Date", "Amount"}, {DateManager::getTodaysDateDB(), ""}},
        {activityPage, "What did you buy?", {"Item"}, {""}},
        {recurPage, "Should this payment recur?", {"Recur"}, {""}},
        {confirmationPage, "Make sure it's right!", {}, {}},
    };
    // These copies serve two purposes: a removed page is inserted again from its copy, and a page
    // counts as present when the prompt at its index equals the copy's prompt. The numbers 1, 3
    // and 4 hold only for the full list above.
    typeStep_ = steps[1];
    activityStep_ = steps[3];
    recurStep_ = steps[4];
    setSteps(steps);
    // Runs after setSteps because it looks for the pages in the list. With all six pages present
    // it gives type 1, amount 2, activity 3 and recurrence 4.
    reindex();

    createBottomBorder(Color4B(kTheme, 255));
    hideChildren();
    return true;
}

bool SbSParentTransOB::buildTypePage(Node& page) {
    // chooseType is virtual, so the call through the base reference still reaches this class's
    // override.
    auto choose = [](SbSTransactionOB& wizard, Node* button) { wizard.chooseType(button); };
    // Their looks follow the register before the page can show.
    depositButton_ =
        addTagButton(page, "Deposit", "CW_Savings.png", TransType::Deposit, -0.25f, 0.125f, choose);
    withdrawButton_ =
        addTagButton(page, "Withdraw", "CW_Wallet.png", TransType::Withdraw, 0.25f, 0.125f, choose);
    return depositButton_ && withdrawButton_;
}

bool SbSParentTransOB::buildRegisterPage(Node& page) {
    auto dm = DataManager::getInstance();
    // chooseAcctType is declared in this class, so the base reference is cast down first. The cast
    // holds because these buttons sit on this wizard's own page.
    auto choose = [](SbSTransactionOB& wizard, Node* button) {
        static_cast<SbSParentTransOB&>(wizard).chooseAcctType(button);
    };
    // The button texts are entry 1 of the name vectors, so each vector needs at least two entries.
    // The TransType becomes the button's tag, which chooseAcctType reads back as the register.
    savingsButton_ = addTagButton(page, dm->getSaveNameVec()[1], "CW_Savings.png", TransType::Savings, -0.25f,
                                  0.125f, choose);
    spendingButton_ = addTagButton(page, dm->getWalletNameVec()[1], "CW_Wallet.png", TransType::Spending,
                                   0.25f, 0.125f, choose);
    givingButton_ = addTagButton(page, dm->getGiveNameVec()[1], "CW_CharityIcon.png", TransType::Giving, 0.f,
                                 -0.125f, choose);
    // The list is filled only when all three buttons exist, since chooseAcctType and resetSteps
    // use its entries without a null check.
    registerButtons_.clear();
    if (!savingsButton_ || !spendingButton_ || !givingButton_)
        return false;
    registerButtons_ = {savingsButton_, spendingButton_, givingButton_};
    return true;
}

bool SbSParentTransOB::buildAmountPage(Node& page) {
    // No register is chosen yet, so the balance read here is 0.00 for a single child and
    // 2147483648.00 for "All Kids". updateSteps sets the limit that fits once the type is known.
    moneyBox_ = addMoneyBox(page, "SendBG.png", StringTools::readMoneyText(getBalanceForPlayerAcct()));
    if (!moneyBox_)
        return false;
    // Taken once, while building; resetSteps puts the picker back to this text.
    displayDate_ = DateManager::formatDateForDisplay(DateManager::getTodaysDateDB());
    datePicker_ = addDatePicker(page, *moneyBox_, displayDate_, kTopZOrder);
    return datePicker_ != nullptr;
}

bool SbSParentTransOB::buildActivityPage(Node& page) {
    activitySelector_ = addActivityGrid(page);
    return activitySelector_ != nullptr;
}

bool SbSParentTransOB::buildRecurPage(Node& page) {
    recurChoice_ = MultipleChoice::create("Recurring?", kRecurOptions, kTheme);
    if (!recurChoice_)
        return false;
    recurChoice_->setSelectedColor(kRecurSelected);
    // Scales the widget to 56% of the panel height: with a panel of 600 and a widget of 240 the
    // factor is 0.56 * 600 / 240 = 1.4. A height of zero skips the division and leaves the scale
    // alone.
    const float own = recurChoice_->getContentSize().height;
    if (own > 0)
        recurChoice_->setScale(0.56f * getPanelSize().height / own);
    recurChoice_->setPosition(0, 0);
    recurChoice_->setName("RecurringSelect");
    page.addChild(recurChoice_);
    return true;
}

bool SbSParentTransOB::buildConfirmationPage(Node& page) {
    const float h = getPanelSize().height;
    // All offsets are multiples of f, 5% of the panel height. With h = 400, f is 20: the summary
    // goes to y = 80, the recurrence line to 80 - 45 = 35, and the question 60 below that, at -25.
    const float f = 0.05f * h;
    summaryLabel_ = addText(page, "You want to spend $0.00 on Nothing", f, 0.2f * h);
    recurLabel_ = addText(page, "Recurring: Never", f, 0.2f * h - 2.25f * f);
    auto question = addText(page, "Is that correct?", f, recurLabel_->getPositionY() - 3.f * f);
    return summaryLabel_ && recurLabel_ && question;
}

// --- Per frame ----------------------------------------------------------------------------------------

void SbSParentTransOB::update(float dt) {
    SbSTransactionOB::update(dt);
    // The amount page sits at 2 behind the type page and at 1 without it, so it is looked up again
    // on each frame.
    if (Step* amountPage = stepAt(amountStepIndex_))
        copyAmountAndDate(*amountPage, *moneyBox_, *datePicker_);
    // The presence check matters: when the activity page is dropped, its index equals that of the
    // recurrence page, and the activity would be written into the wrong page's values.
    if (activityPagePresent())
        copyChoice(*stepAt(activityStepIndex_), *activitySelector_);
    // An empty selection is not copied, so unselecting the widget does not empty the page value;
    // resetSteps does that itself.
    const std::string repetition = recurChoice_->getSelected();
    if (!repetition.empty() && recurPagePresent())
        stepAt(recurStepIndex_)->values = {repetition};
}

// --- Results ------------------------------------------------------------------------------------------

std::string SbSParentTransOB::getRecurringFreq() const {
    // Reads the widget and not the page value, so it also answers after the recurrence page was
    // removed. updateRecurStep selects "No" in that case, which gives "0".
    const std::string option = recurChoice_->getSelected();
    if (option == "Daily")
        return "1";
    if (option == "Weekly")
        return "7";
    if (option == "Monthly")
        return "30";
    return "0";
}

std::string SbSParentTransOB::getConfRecurStr() const {
    // Tests the same option strings as getRecurringFreq; a new option needs a branch in both.
    const std::string option = recurChoice_->getSelected();
    if (option == "Daily")
        return "Every day";
    if (option == "Weekly")
        return "Once a week";
    if (option == "Monthly")
        return "Once a month";
    return "Never";
}

std::string SbSParentTransOB::getBalanceForPlayerAcct() const {
    const auto acct = static_cast<TransType>(acctType_);
    const bool counted = acct == TransType::Savings || acct == TransType::Spending;
    // Everything but Savings falls to the spending account here, so the result means something
    // only when counted is true; both uses below check that first.
    auto accountOf = [acct](const PlayerData& child) {
        return acct == TransType::Savings ? child.savingsAccount : child.spendingAccount;
    };
    auto dm = DataManager::getInstance();
    if (player_ != kAllKids) {
        auto child = counted ? dm->getPlayerDataByName(player_) : nullptr;
        return MoneyText::dollars(child ? balanceOf(accountOf(*child)) : 0.0);
    }
    // Compared as doubles: a float minimum could be a cent off the balance it came from.
    double lowest = 2147483648.0;
    if (counted) {
        // Null entries and children whose hidden text is "True" are skipped. Shown balances of
        // 12.50 and 7.25 next to a hidden 3.00 give "7.25". Without a counted child the starting
        // value is returned.
        for (const auto& child : dm->getAllPlayersForUser()) {
            if (child && child->hidden != "True")
                lowest = std::min(lowest, balanceOf(accountOf(*child)));
        }
    }
    return MoneyText::dollars(lowest);
}

void SbSParentTransOB::setMustRecur(bool on) {
    // updateRecurStep reads this flag to keep the recurrence page even for a transfer name. The
    // lines below use the widgets directly, so init must have succeeded before this is called.
    mustRecur_ = on;
    if (on) {
        recurChoice_->setOptions(kMustRecurOptions);
        for (const auto& name : transferNames_) activitySelector_->hideItemsByLabel(name);
    } else {
        recurChoice_->setOptions(kRecurOptions);
        activitySelector_->clearHiddenLabels();
    }
}
