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

constexpr int kTopZOrder = 100;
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
    player = name;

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

    std::vector<Step> steps{
        {registerPage, "Let's start by selecting a register...", {"AcctType"}, {""}},
        {typePage, "What type of transaction was it?", {"Type"}, {""}},
        {amountPage, "How much did you spend?", {"Date", "Amount"}, {DateManager::getTodaysDateDB(), ""}},
        {activityPage, "What did you buy?", {"Item"}, {""}},
        {recurPage, "Should this payment recur?", {"Recur"}, {""}},
        {confirmationPage, "Make sure it's right!", {}, {}},
    };
    typeStep = steps[1];
    activityStep = steps[3];
    recurStep = steps[4];
    setSteps(steps);
    reindex();

    createBottomBorder(Color4B(kTheme, 255));
    hideChildren();
    return true;
}

bool SbSParentTransOB::buildTypePage(Node& page) {
    auto choose = [](SbSTransactionOB& wizard, Node* button) { wizard.chooseType(button); };
    // Their looks follow the register before the page can show.
    depositButton =
        addTagButton(page, "Deposit", "CW_Savings.png", TransType::Deposit, -0.25f, 0.125f, choose);
    withdrawButton =
        addTagButton(page, "Withdraw", "CW_Wallet.png", TransType::Withdraw, 0.25f, 0.125f, choose);
    return depositButton && withdrawButton;
}

bool SbSParentTransOB::buildRegisterPage(Node& page) {
    auto dm = DataManager::getInstance();
    auto choose = [](SbSTransactionOB& wizard, Node* button) {
        static_cast<SbSParentTransOB&>(wizard).chooseAcctType(button);
    };
    savingsButton = addTagButton(page, dm->getSaveNameVec()[1], "CW_Savings.png", TransType::Savings, -0.25f,
                                 0.125f, choose);
    spendingButton = addTagButton(page, dm->getWalletNameVec()[1], "CW_Wallet.png", TransType::Spending,
                                  0.25f, 0.125f, choose);
    givingButton = addTagButton(page, dm->getGiveNameVec()[1], "CW_CharityIcon.png", TransType::Giving, 0.f,
                                -0.125f, choose);
    registerButtons.clear();
    if (!savingsButton || !spendingButton || !givingButton)
        return false;
    registerButtons = {savingsButton, spendingButton, givingButton};
    return true;
}

bool SbSParentTransOB::buildAmountPage(Node& page) {
    moneyBox = addMoneyBox(page, "SendBG.png", StringTools::readMoneyText(getBalanceForPlayerAcct()));
    if (!moneyBox)
        return false;
    displayDate = DateManager::formatDateForDisplay(DateManager::getTodaysDateDB());
    datePicker = addDatePicker(page, *moneyBox, displayDate, kTopZOrder);
    return datePicker != nullptr;
}

bool SbSParentTransOB::buildActivityPage(Node& page) {
    activitySelector = addActivityGrid(page);
    return activitySelector != nullptr;
}

bool SbSParentTransOB::buildRecurPage(Node& page) {
    recurChoice = MultipleChoice::create("Recurring?", kRecurOptions, kTheme);
    if (!recurChoice)
        return false;
    recurChoice->setSelectedColor(kRecurSelected);
    const float own = recurChoice->getContentSize().height;
    if (own > 0)
        recurChoice->setScale(0.56f * getPanelSize().height / own);
    recurChoice->setPosition(0, 0);
    recurChoice->setName("RecurringSelect");
    page.addChild(recurChoice);
    return true;
}

bool SbSParentTransOB::buildConfirmationPage(Node& page) {
    const float h = getPanelSize().height;
    const float f = 0.05f * h;
    summaryLabel = addText(page, "You want to spend $0.00 on Nothing", f, 0.2f * h);
    recurLabel = addText(page, "Recurring: Never", f, 0.2f * h - 2.25f * f);
    auto question = addText(page, "Is that correct?", f, recurLabel->getPositionY() - 3.f * f);
    return summaryLabel && recurLabel && question;
}

// --- Per frame ----------------------------------------------------------------------------------------

void SbSParentTransOB::update(float dt) {
    SbSTransactionOB::update(dt);
    if (Step* amountPage = stepAt(amountStepIndex))
        copyAmountAndDate(*amountPage, *moneyBox, *datePicker);
    if (activityPagePresent())
        copyChoice(*stepAt(activityStepIndex), *activitySelector);
    const std::string repetition = recurChoice->getSelected();
    if (!repetition.empty() && recurPagePresent())
        stepAt(recurStepIndex)->values = {repetition};
}

// --- Results ------------------------------------------------------------------------------------------

std::string SbSParentTransOB::getRecurringFreq() const {
    const std::string option = recurChoice->getSelected();
    if (option == "Daily")
        return "1";
    if (option == "Weekly")
        return "7";
    if (option == "Monthly")
        return "30";
    return "0";
}

std::string SbSParentTransOB::getConfRecurStr() const {
    const std::string option = recurChoice->getSelected();
    if (option == "Daily")
        return "Every day";
    if (option == "Weekly")
        return "Once a week";
    if (option == "Monthly")
        return "Once a month";
    return "Never";
}

std::string SbSParentTransOB::getBalanceForPlayerAcct() const {
    const auto acct = static_cast<TransType>(acctType);
    const bool counted = acct == TransType::Savings || acct == TransType::Spending;
    auto accountOf = [acct](const PlayerData& child) {
        return acct == TransType::Savings ? child.savingsAccount : child.spendingAccount;
    };
    auto dm = DataManager::getInstance();
    if (player != kAllKids) {
        auto child = counted ? dm->getPlayerDataByName(player) : nullptr;
        return MoneyText::dollars(child ? balanceOf(accountOf(*child)) : 0.0);
    }
    // Compared as doubles: a float minimum could be a cent off the balance it came from.
    double lowest = 2147483648.0;
    if (counted) {
        for (const auto& child : dm->getAllPlayersForUser()) {
            if (child && child->hidden != "True")
                lowest = std::min(lowest, balanceOf(accountOf(*child)));
        }
    }
    return MoneyText::dollars(lowest);
}

void SbSParentTransOB::setMustRecur(bool on) {
    mustRecur = on;
    if (on) {
        recurChoice->setOptions(kMustRecurOptions);
        for (const auto& name : transferNames) activitySelector->hideItemsByLabel(name);
    } else {
        recurChoice->setOptions(kRecurOptions);
        activitySelector->clearHiddenLabels();
    }
}
