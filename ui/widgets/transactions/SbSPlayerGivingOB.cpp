/*
 * Runs a three-page panel for recording a gift: the source, then the amount and date, then a
 * confirmation. The base class drives the steps, and the overrides here run its version before
 * adding their part. chooseType records the source and sets the money limits and sourceName,
 * update keeps the amount step in line with its widgets, and nextStep rewrites the summary from
 * the money box and sourceName.
 */
#include "ui/widgets/transactions/SbSPlayerGivingOB.h"

#include "core/DateManager.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/widgets/MoneyEditBox.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"

using namespace engine;

std::shared_ptr<SbSPlayerGivingOB> SbSPlayerGivingOB::create(const Size& size, Callback callback) {
    auto panel = std::make_shared<SbSPlayerGivingOB>();
    if (!panel->init(size, std::move(callback)))
        return nullptr;
    return panel;
}

bool SbSPlayerGivingOB::init(const Size& size, Callback callback) {
    if (!SbSTransactionOB::init(size, std::move(callback), kTeal))
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kChoicesSheet);
    startDateText = DateManager::formatDateForDisplay(DateManager::getTodaysDateDB());

    auto sourcePage = addPage();
    auto amountPage = addPage();
    auto confirmationPage = addPage();
    auto dm = DataManager::getInstance();
    // Both name lists need a second entry. chooseType reads the same entries into sourceName, so
    // the summary names the source as its button does.
    savingsButton = makeSource(*sourcePage, dm->getSaveNameVec()[1], "CW_Savings.png", TransType::Savings,
                               -0.25f, 0.125f);
    spendingButton = makeSource(*sourcePage, dm->getWalletNameVec()[1], "CW_Wallet.png", TransType::Spending,
                                0.25f, 0.125f);
    otherButton = makeSource(*sourcePage, "Other", "CW_OtherIcon.png", TransType::Other, 0.f, -0.125f);
    if (!savingsButton || !spendingButton || !otherButton)
        return false;
    sourceButtons = {savingsButton, spendingButton, otherButton};

    moneyBox = addMoneyBox(*amountPage, "GiveBG.png", StringTools::readMoneyText("20.00"));
    if (!moneyBox)
        return false;
    datePicker = addDatePicker(*amountPage, *moneyBox, startDateText);
    summaryLabel = addConfirmationTexts(*confirmationPage, "You want to give $0.00 from Nothing");
    if (!datePicker || !summaryLabel)
        return false;

    // The order must agree with kSourceStepIndex and kAmountStepIndex, by which the other methods
    // find their steps. Values line up with names by position, so values[1] of the amount step is
    // "Amount".
    setSteps({
        {sourcePage, "Where did you give from?", {"Type"}, {""}},
        {amountPage, "How much did you give?", {"Date", "Amount"}, {DateManager::getTodaysDateDB(), ""}},
        {confirmationPage, "Make sure it's right!", {}, {}},
    });
    createBottomBorder(Color4B(kTeal, 255));
    hideChildren();
    return true;
}

// The tag carries the TransType that chooseType later compares with the chosen type. fx and fy are
// fractions of the panel's size: -0.25 on a panel 400 wide gives x = -100.
std::shared_ptr<LabeledButton> SbSPlayerGivingOB::makeSource(Node& page, const std::string& label,
                                                             const std::string& frame, TransType tag,
                                                             float fx, float fy) {
    // The panel owns the button and the button owns this callback, so a strong pointer here would
    // form a cycle and the panel would never be freed.
    std::weak_ptr<Node> weak = self();
    auto button = LabeledButton::createWithSpriteFrame(label, frame, frame, [weak](Node* b) {
        if (auto me = weak.lock())
            static_cast<SbSPlayerGivingOB*>(me.get())->chooseType(b);
    });
    if (!button)
        return nullptr;
    const Size& size = getPanelSize();
    button->setButtonSize(Size(0.3f * size.width, 0.25f * size.height));
    button->setIconOpacity(125);
    button->setTag(static_cast<int>(tag));
    button->setPosition(fx * size.width, fy * size.height);
    page.addChild(button);
    return button;
}

void SbSPlayerGivingOB::update(float dt) {
    SbSTransactionOB::update(dt);
    if (Step* amountPage = stepAt(kAmountStepIndex))
        copyAmountAndDate(*amountPage, *moneyBox, *datePicker);
}

void SbSPlayerGivingOB::chooseType(Node* sender) {
    if (!sender)
        return;
    SbSTransactionOB::chooseType(sender);
    // Without a change of type, the step value, icons, limits and name stay as they are.
    if (!typeChanged)
        return;
    // The step stores the enum's number as text, not the button's label.
    if (Step* sourcePage = stepAt(kSourceStepIndex))
        sourcePage->values = {std::to_string(static_cast<int>(type))};
    // Full opacity marks the chosen source and 125 the others, the same dimness makeSource starts
    // them with.
    for (const auto& button : sourceButtons)
        button->setIconOpacity(button->getTag() == static_cast<int>(type) ? 255 : 125);
    auto dm = DataManager::getInstance();
    if (type == TransType::Savings) {
        setLimits(*moneyBox, currentChildBalance(TransType::Savings), "Available Balance");
        sourceName = dm->getSaveNameVec()[1];
    } else if (type == TransType::Spending) {
        setLimits(*moneyBox, currentChildBalance(TransType::Spending), "Available Balance");
        sourceName = dm->getWalletNameVec()[1];
    } else if (type == TransType::Other) {
        // This source has no balance to draw on, so a fixed ceiling stands in for one.
        setLimits(*moneyBox, 1000, "Max Amount");
        sourceName = "Somewhere";
    }
}

void SbSPlayerGivingOB::nextStep(Node* sender) {
    SbSTransactionOB::nextStep(sender);
    // The summary is rebuilt on every advance, whichever page comes next, so it reflects the
    // latest amount and source. The text is set before colouring, which looks for the amount and
    // name within it.
    const std::string amount = formatDollars(moneyBox->getAmount());
    summaryLabel->setString(getConfirmationString(sourceName, amount));
    colourFirstOccurrences(*summaryLabel, {amount, sourceName}, kTeal);
}

void SbSPlayerGivingOB::prevStep(Node* sender) {
    SbSTransactionOB::prevStep(sender);
}

void SbSPlayerGivingOB::endCallback(Node* sender) {
    // Keeps the panel alive until this method returns, even if the base call leads its last other
    // owner to let go; slideIn still needs it.
    auto hold = self();
    SbSTransactionOB::endCallback(sender);
    slideIn();
}

void SbSPlayerGivingOB::resetSteps() {
    SbSTransactionOB::resetSteps();
    // The box is emptied as well as the step, since update copies from the box and would otherwise
    // bring the old amount back. The step's date entry is not touched here.
    moneyBox->setAmount(0);
    if (Step* amountPage = stepAt(kAmountStepIndex))
        amountPage->values[1].clear();
    if (Step* sourcePage = stepAt(kSourceStepIndex))
        sourcePage->values = {""};
    for (const auto& button : sourceButtons) button->setIconOpacity(125);
}

// For Savings, "$5.00" and a source called "Savings" give "You gave $5.00 from your precious
// Savings." A type other than Savings or Spending gets the plain wording, such as "from
// Somewhere."
std::string SbSPlayerGivingOB::getConfirmationString(const std::string& first,
                                                     const std::string& amount) const {
    if (type == TransType::Savings)
        return "You gave " + amount + " from your precious " + first + ".";
    if (type == TransType::Spending)
        return "You gave " + amount + " from your own " + first + ".";
    return "You gave " + amount + " from " + first + ".";
}
