#include "screens/goals/SGGoalOverlayBox.h"

#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "screens/goals/GoalEntryKit.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

std::shared_ptr<SGGoalOverlayBox> SGGoalOverlayBox::create(const std::string& kind, const Size& size,
                                                           Callback callback) {
    return createNode<SGGoalOverlayBox>(kind, size, std::move(callback));
}

bool SGGoalOverlayBox::init(const std::string& kind, const Size& size, Callback callback) {
    if (!OverlayBox::init(size))
        return false;
    addEvents();
    setContentSize(size);
    kind_ = kind;
    callback_ = std::move(callback);
    const float W = size.width, H = size.height;

    const float ruleY = GoalEntryKit::addTitle(*this, kind + " Goal", size);
    const bool giving = DataManager::isStrInVec(kind, {"Give", "Giving", "Charity"});
    auto prompt =
        GoalEntryKit::addPrompt(*this, giving ? kGivePrompt : kSavePrompt, 0.9f * W, ruleY, 0.52f, size);
    const float promptY = prompt ? prompt->getPositionY() : ruleY;
    const float promptH = prompt ? prompt->getContentSize().height : 0.f;
    moneyBox_ = GoalEntryKit::addMoneyBox(*this, kind + "BG.png", promptY, promptH, 0.5f, 0.52f, size);
    if (!moneyBox_)
        return false;

    submitButton_ = GenericButton::create("Set it!", Color3B(250, 175, 64),
                                          [this](Node* sender) { submitMenuCallback(sender); });
    if (!submitButton_)
        return false;
    submitButton_->setButtonSize(Size(0.7f * W, 0.13f * H));
    submitButton_->setPosition(0, moneyBox_->getPositionY() - 0.1f * H - 0.13f * H);
    submitButton_->setName(kSubmitName);
    submitButton_->setVisible(false);
    addChild(submitButton_, 2);

    hideChildren();
    setUpdater(true);
    return true;
}

double SGGoalOverlayBox::getAmount() {
    if (moneyBox_)
        amount_ = moneyBox_->getAmount();
    return amount_;
}

void SGGoalOverlayBox::setAmount(double amount) {
    amount_ = amount;
    if (moneyBox_)
        moneyBox_->setAmount(amount);
}

void SGGoalOverlayBox::submitMenuCallback(Node*) {
    if (getAmount() == 0 || SceneManager::getPickerOpen())
        return;
    SoundManager::playSound("menuclickv3.mp3");
    // A panel made without a callback has nobody to hand the goal to.
    if (callback_)
        callback_(this);
}

void SGGoalOverlayBox::update(float) {
    GoalEntryKit::dimSubmitFor(submitButton_.get(), getAmount());
}
