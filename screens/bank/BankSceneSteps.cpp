// The bank screen's step-by-step deposit and withdrawal: two pages (amount and date, then the
// category) under a step controller, then a confirmation whose "Save" files the transaction.
#include <cmath>
#include <cstdio>

#include "api/PlayerData.h"
#include "core/DateManager.h"
#include "core/MoneyText.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "screens/bank/BankScene.h"
#include "screens/bank/BankStepManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/dialogs/ConfirmationDialog.h"
#include "ui/widgets/bank/PipCounter.h"
#include "ui/widgets/bank/QuickMoneyEditBox.h"
#include "ui/widgets/bank/StepController.h"
#include "ui/widgets/buttons/ControlButtonSet.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"

using namespace engine;

namespace {

// The scene finds its step buttons by these captions, so they serve as lookup keys as well as
// text. One button reads Back or Prev, the other Next or Finish, and a lookup works only with the
// caption the button carries at that moment.
constexpr const char* kBack = "Back";
constexpr const char* kPrev = "Prev";
constexpr const char* kNext = "Next";
constexpr const char* kFinish = "Finish";

}  // namespace

// Opens a fresh entry: it swaps the views, drops the last entry's strings and widgets, builds the
// pages and moves to the first one. The sender's tag picks the kind, and any tag other than
// STEP_WITHDRAWAL means a deposit.
void BankScene::startTransaction(Node* sender) {
    // While a transaction is being filed a new entry could file the same money twice.
    if (saving_ || !sender)
        return;
    SoundManager::playSound(kClickSound);
    hideBank(nullptr);
    hidePFM(nullptr);
    showTransaction(nullptr);
    amount_.clear();
    category_.clear();
    date_.clear();
    transView_->removeAllChildrenWithCleanup(true);
    stepController_.reset();
    pipCounter_.reset();
    stepLabel_.reset();
    transType_ = sender->getTag() == STEP_WITHDRAWAL ? STEP_WITHDRAWAL : STEP_DEPOSIT;

    std::weak_ptr<Node> weak = self();
    auto pages = BankStepManager::getStepDataForType(
        transView_.get(), transType_,
        [this, weak](Node* page) {
            // The lock keeps the scene alive for the length of the call, and the raw `this` is
            // touched only once it has succeeded. The callbacks below follow the same pattern.
            if (auto hold = weak.lock())
                stepDoneCallback(page);
        },
        transView_->getContentSize());

    const Size win = Director::getInstance()->getWinSize();
    const Size scale = UITools::getScaleScreen();
    const float botBound = getTopAndBot() ? getTopAndBot()->getBotBound() : 0.f;
    // One pip more than there are pages, the last standing for the confirmation: two pages give
    // three pips.
    pipCounter_ = PipCounter::create(int(pages.size()) + 1);
    if (pipCounter_) {
        const float width = pipCounter_->getContentSize().width;
        // Scales the pips to a fifth of the view's width, and the test avoids dividing by zero.
        // Pips 50 wide in a view of 400 get a scale of 1.6 and span 80. The bounding box is read
        // after this, so it has the scaled size.
        if (width > 0)
            pipCounter_->setScale(0.2f * transView_->getContentSize().width / width);
        const Size box = pipCounter_->getBoundingBox().size;
        const Vec2 point(win.width / 2 - box.width / 2,
                         botBound + 0.075f * scale.height - 1.75f * box.height);
        pipCounter_->setPosition(transView_->convertToNodeSpace(point));
        pipCounter_->setName("pipCounter");
        transView_->addChild(pipCounter_);
    }

    stepController_ = StepController::create(pages, [this, weak](Node* controller) {
        if (auto hold = weak.lock())
            allStepsDoneCallback(controller);
    });
    if (stepController_) {
        stepController_->setPosition(0, 0);
        transView_->addChild(stepController_);
    }
    // The step row is kept from one entry to the next, so its right button may still read Finish.
    // Disabling both captions covers either case.
    stepButtons_->disableButton(kFinish);
    stepButtons_->disableButton(kNext);

    const float pipHeight = pipCounter_ ? pipCounter_->getBoundingBox().size.height : 0.02f * scale.height;
    stepLabel_ = Label::createWithTTF("", "Archer-Semibold.otf", pipHeight > 0 ? pipHeight : 12.f);
    if (stepLabel_) {
        stepLabel_->setTextColor(Color4B::white());
        // It stands over the skyline, light in places: a dark rim keeps its letters apart from it. It
        // sits just above the pips, below the skyline's top edge, not across it.
        stepLabel_->enableOutline(Color4B(38, 50, 56, 255), 2);
        stepLabel_->setPosition(0, (pipCounter_ ? pipCounter_->getPositionY() : 0.f) + 1.9f * pipHeight);
        stepLabel_->setName("stepLabel");
        transView_->addChild(stepLabel_);
    }
    setStepLabel();

    // The null sender keeps the click from sounding a second time, as it has already been played
    // above.
    nextStepCallback(nullptr);
    // The controls are polled while the entry is open. Leaving by the first page or finishing the
    // last one stops the timer by this key.
    schedule([this](float dt) { stepsUpdateCheck(dt); }, 0.2f, kStepsKey);
}

void BankScene::setStepLabel() {
    if (!stepLabel_ || !stepController_)
        return;
    char text[48];
    std::snprintf(text, sizeof text, "Step %d of %d", stepController_->getCurrentStepPos() + 1,
                  stepController_->getTotalSteps() + 1);
    stepLabel_->setString(text);
}

// Copies what the current page's controls hold into the scene's strings, for the confirmation, and
// into the page's parameters. Controls are looked up by parameter key, which BankStepManager also
// gives them as their name; one that is missing or of another type is skipped.
void BankScene::stepsUpdateCheck(float) {
    StepObject* page = stepController_ ? stepController_->getCurrentStep() : nullptr;
    if (!page)
        return;
    const StepData data = page->getStepData();
    setContextBarStr(data.title);
    auto node = data.node.lock();
    if (!node)
        return;
    for (const auto& key : page->getParamKeys()) {
        Node* control = node->getChildByName(key);
        if (key == BankStepManager::kMoneyBox) {
            auto* box = dynamic_cast<QuickMoneyEditBox*>(control);
            if (!box)
                continue;
            // The amount as the box shows it; one that shows as 0.00 files nothing.
            const double amount = box->getAmount();
            const std::string text = MoneyText::dollars(amount);
            if (amount > 0 && text != "0.00")
                amount_ = text;
            else
                amount_.clear();
            // An emptied amount is written too, so it replaces an earlier one. Date and category
            // differ: an empty selection is ignored and the last choice stays.
            page->insertStrForKey(key, amount_);
        } else if (key == BankStepManager::kDateSelect) {
            auto* date = dynamic_cast<GenericPickerButton*>(control);
            if (date && !date->getSelectedOption().empty()) {
                date_ = date->getSelectedOption();
                page->insertStrForKey(key, date_);
            }
        } else if (key == BankStepManager::kScroller) {
            auto* grid = dynamic_cast<LabeledIconSelector*>(control);
            if (grid && !grid->getSelectedItem().empty()) {
                category_ = grid->getSelectedItem();
                page->insertStrForKey(key, category_);
            }
        }
    }
}

// Looks the right button up by the caption that fits the current page, so any relabelling has to
// come first. With no current page the button is disabled.
void BankScene::enableRightButton() {
    if (!stepController_)
        return;
    StepObject* page = stepController_->getCurrentStep();
    const char* right = stepController_->isOnLastStep() ? kFinish : kNext;
    if (page && page->isStepDone())
        stepButtons_->enableButton(right);
    else
        stepButtons_->disableButton(right);
}

void BankScene::stepDoneCallback(Node*) {
    enableRightButton();
}

// Does nothing when no button reads `from`, so callers may ask for a change that has already been
// made.
void BankScene::relabel(const char* from, const char* to) {
    if (LabeledButton* button = stepButtons_->getButtonByLabel(from))
        button->setLabelText(to);
}

void BankScene::nextStepCallback(Node* sender) {
    if (!stepController_)
        return;
    if (sender)
        SoundManager::playSound(kClickSound);
    // The page being left must be stopped before the controller moves, since getCurrentStep would
    // then return a different one.
    if (StepObject* page = stepController_->getCurrentStep())
        page->stopUpdate();
    // Past the last page this ends the entry (allStepsDoneCallback) before it returns.
    stepController_->nextStep(sender);
    setStepLabel();
    if (pipCounter_)
        pipCounter_->setActivePip(pipCounter_->getActivePip() + 1);

    // With two pages, position 0 shows Back and Next, and position 1 shows Prev and Finish.
    const int position = stepController_->getCurrentStepPos();
    if (stepController_->isOnLastStep())
        relabel(kNext, kFinish);
    if (position == 1)
        relabel(kBack, kPrev);
    if (position == 0) {
        relabel(kFinish, kNext);
        relabel(kPrev, kBack);
    }
    // Once the entry has ended the position may lie outside the pages, and then there is no page
    // whose completeness the button could follow.
    if (position >= 0 && position < stepController_->getTotalSteps())
        enableRightButton();
}

void BankScene::prevStepCallback(Node* sender) {
    if (!stepController_)
        return;
    if (sender)
        SoundManager::playSound(kClickSound);
    // Going back from the first page leaves the entry. The poll is stopped first, or it would go
    // on writing the page's title into the context bar.
    if (stepController_->isOnFirstStep()) {
        unschedule(kStepsKey);
        backButtonCB(nullptr);
        return;
    }
    if (pipCounter_)
        pipCounter_->setActivePip(pipCounter_->getActivePip() - 1);
    if (StepObject* page = stepController_->getCurrentStep())
        page->stopUpdate();
    stepController_->prevStep(sender);
    setStepLabel();
    if (stepController_->getCurrentStepPos() == 0)
        relabel(kPrev, kBack);
    // Finish has to become Next before enableRightButton runs, because off the last page that
    // method looks for Next.
    if (!stepController_->isOnLastStep())
        relabel(kFinish, kNext);
    enableRightButton();
}

// Ends the entry: returns to the bank view and asks the child to confirm. Stopping the poll first
// freezes amount_, category_ and date_, which the sentence shows now and transConfirmCallback
// reads later.
void BankScene::allStepsDoneCallback(Node*) {
    unschedule(kStepsKey);
    hideTransaction(nullptr);
    hidePFM(nullptr);
    showBank(nullptr);
    if (confirmation_) {
        confirmation_->removeFromParent();
        confirmation_.reset();
    }
    const bool withdrawal = transType_ == STEP_WITHDRAWAL;
    const std::string verb = withdrawal ? "Withdrew" : "Deposited";
    const std::string preposition = withdrawal ? "for" : "from";
    // An amount of 12.50 and a category "Gift" read "You Deposited $12.50 from Gift on", followed
    // by the date as the picker shows it.
    const std::string sentence =
        "You " + verb + " $" + amount_ + " " + preposition + " " + category_ + " on " + date_;

    std::weak_ptr<Node> weak = self();
    ConfirmationData data;
    data.title = "Make sure it's right";
    data.message = sentence;
    data.highlights = {"$" + amount_, category_};
    data.confirmText = "Save";
    data.confirmCallback = [this, weak](Node* dialog) {
        if (auto hold = weak.lock())
            transConfirmCallback(dialog);
    };
    data.rejectText = "Cancel";
    data.rejectCallback = [this, weak](Node* dialog) {
        if (auto hold = weak.lock())
            transRejectCallback(dialog);
    };
    data.color = Color4B(27, 187, 194, 255);
    confirmation_ = ConfirmationDialog::create(data);
    if (!confirmation_)
        return;
    confirmation_->setPosition(0, 0);
    confirmation_->setName("confirmation");
    // The dialog hangs on the frame layer, not on transView_, which has just been hidden.
    getFrameLayer()->addChild(confirmation_, 8);
    confirmation_->popIn(nullptr);
}

// Files the entry once: saving_ turns away a second tap on "Save" and also keeps startTransaction
// from opening a new entry.
void BankScene::transConfirmCallback(Node*) {
    if (saving_)
        return;
    saving_ = true;
    // The sign alone tells the two kinds apart in what is queued: a withdrawal of 12.50 goes out
    // as "-12.50". The date is turned from its display form into the database's.
    const std::string amount = transType_ == STEP_WITHDRAWAL ? "-" + amount_ : amount_;
    const std::string date = DateManager::formatDateForDB(date_);
    DataManager::getInstance()->queueDataAction(DM_ACTION(addTransactionFP),
                                                {currentPlayerName(), amount, category_, date, "Savings"}, 1);
    scheduleCheck();
}

// Nothing needs undoing: the bank view is already back, nothing has been queued, and the next
// startTransaction clears the strings.
void BankScene::transRejectCallback(Node*) {}
