/*
 * Shows the player's savings goal and lets it be changed. updateView is the one refresh path, run
 * by init and again by successResponse; its steps make their node if it is missing and then bring
 * it up to date from the account, except that the dialog is left as it is and the details box is
 * replaced. Touches go to the frame first, then to the mascot or the money box. A save only queues
 * an action, and the screen follows when the response arrives.
 */
#include "screens/goals/GoalScene.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "api/AccountData.h"
#include "api/PlayerData.h"
#include "core/DateManager.h"
#include "core/ErrorManager.h"
#include "core/GlobalConfigs.h"
#include "core/MoneyText.h"
#include "core/StringTools.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "screens/goals/EditGoalDialog.h"
#include "screens/goals/InfoPopUpBox.h"
#include "shell/SceneManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/widgets/buttons/ControlButtonSet.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/goals/GoalSnoutly.h"
#include "ui/widgets/goals/GoalStandNode.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

namespace {
// The same colour as the one EditGoalDialog::init sets; change both together.
const Color3B kGoalColour(0, 140, 163);

// Null without a data manager or a current player, so callers test the result before using it.
std::shared_ptr<PlayerData> currentPlayer() {
    auto dm = DataManager::getInstance();
    return dm ? dm->getCurrentPlayer() : nullptr;
}

// Accounts hold money as text, so goal and savings are parsed again at each use.
double goalOf(const AccountData& account) {
    return StringTools::readMoneyText(account.goal);
}

double savedOf(const AccountData& account) {
    return StringTools::readMoneyText(account.ytdbalance);
}
}  // namespace

std::shared_ptr<Scene> GoalScene::scene() {
    return engine::sceneHolding<GoalScene>();
}

std::shared_ptr<GoalScene> GoalScene::create() {
    return createNode<GoalScene>();
}

GoalScene::~GoalScene() {
    // The node is shared with its parent and may outlive this scene's pointer, so its per-frame
    // update is stopped here.
    if (goalPig_)
        goalPig_->unscheduleUpdate();
}

std::shared_ptr<AccountData> GoalScene::goalAccount() {
    auto player = currentPlayer();
    return player ? player->getSavingsData() : nullptr;
}

std::shared_ptr<AccountData> GoalScene::switchAwareGoalAccount() {
    auto player = currentPlayer();
    if (!player)
        return nullptr;
    // Both conditions are needed: a player with a sync name still gets the savings account while
    // sync is off. submitEditCallback repeats this test to choose the account type, so the two
    // must change together. The result may be null.
    if (!player->syncname.empty() && GlobalConfigs::SYNC_ENABLED)
        return player->syncAccount;
    return player->savingsAccount;
}

float GoalScene::fillPercentFor(const AccountData* account) {
    if (!account || account->goal.empty())
        return 0.f;
    const double goal = goalOf(*account);
    // Written as a negated comparison so that NaN is turned away along with 0 and negative goals
    // before the division.
    if (!(goal > 0))
        return 0.f;
    const float r = float(savedOf(*account) / goal);
    // Capped at the top only: 50 saved of 200 gives 25, and 300 of 200 gives 1.5, so 100.
    return r > 1 ? 100.f : r * 100.f;
}

std::string GoalScene::percentTextFor(const AccountData* account) {
    // Stays 0 without an account or a goal above 0. Unlike the fill, the text is not capped at
    // 100: 300 saved of 200 reads "150%", and a fraction is cut, so 1 of 3 reads "33%".
    int q = 0;
    if (account) {
        const double goal = goalOf(*account);
        if (goal > 0) {
            // A tiny goal with large savings would overflow the int: keep the value inside its range.
            const float p = float(savedOf(*account) / goal) * 100.f;
            // NaN fails both range tests and would reach int(p), which is undefined, so it is
            // caught first. As a float the largest int rounds up to 2147483648, one too many for
            // an int, hence >= and not >.
            if (std::isnan(p))
                q = 0;
            else if (p >= float(std::numeric_limits<int>::max()))
                q = std::numeric_limits<int>::max();
            else if (p <= float(std::numeric_limits<int>::min()))
                q = std::numeric_limits<int>::min();
            else
                q = int(p);
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", q);
    return text;
}

bool GoalScene::init() {
    if (!StyleNode::init())
        return false;
    // Loaded before updateView, so that the nodes made there can find the sheet's frames.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    updateView(0);
    return true;
}

void GoalScene::successResponse() {
    updateView(0);
}

// The stand has to be updated before the mascot, which takes its height and its base from it.
void GoalScene::updateView(float) {
    updateContextBar();
    updateGoalStand();
    updateGoalPig();
    updateEditGoalBox();
    updateControlButtons();
    updateGoalInfoBox();
}

void GoalScene::updateContextBar() {
    const std::string year = DateManager::getCurrentYear();
    std::string text = "Set Savings Goal for " + year;
    if (auto account = switchAwareGoalAccount(); account && !account->goal.empty()) {
        text = "Savings Goal for " + year;
        // Equal counts as reached: with a goal of 200, savings of 199.99 keep the plain heading
        // and 200 brings the congratulations.
        if (goalOf(*account) <= savedOf(*account))
            text = "Congratulations!\nYou've reached your " + year + " goal of";
    }
    setContextBarStr(text);
}

void GoalScene::updateGoalStand() {
    const Size W = Director::getInstance()->getWinSize();
    const Size S = UITools::getScaleScreen();
    if (!goalStand_) {
        goalStand_ = GoalStandNode::create();
        if (!goalStand_)
            return;
        getFrameLayer()->addChild(goalStand_, 6);
    }
    const float y0 = getTopAndBot()->getTopOfScape();
    const float c = getContextShadow() ? getContextShadow()->getPositionY() : getTopAndBot()->getTopBound();
    // Takes 90% of the room between the scape and the context shadow, or the top bound if there is
    // no shadow. From 100 to 600 that is 450, centred at 100 + 225 = 325, which leaves the spare
    // 50 at the top.
    const float h = (c - y0) * 0.9f;
    goalStand_->setContentSize(Size(S.width * 0.9f, h));
    goalStand_->setPosition(W.width * 0.5f, y0 + h * 0.5f);
    if (auto account = goalAccount())
        goalStand_->setAmount(float(goalOf(*account)));
}

void GoalScene::updateGoalPig() {
    const Size W = Director::getInstance()->getWinSize();
    const Size S = UITools::getScaleScreen();
    auto account = switchAwareGoalAccount();
    const float p = fillPercentFor(account.get());
    if (!goalPig_) {
        goalPig_ = GoalSnoutly::create(p);
        if (!goalPig_)
            return;
        getFrameLayer()->addChild(goalPig_, 7);
    }
    goalPig_->setPercent(p);
    // Half the stand's height: a stand of 450 gives 225, with the middle 112.5 above the top of
    // the scale. Without a stand, half the screen height and the top of the scape take their
    // place.
    const float standHeight = goalStand_ ? goalStand_->getContentSize().height : 0.5f * S.height;
    goalPig_->setContentSize(Size(S.width * 0.7f, standHeight * 0.5f));
    const float base = goalStand_ ? goalStand_->getTopOfScale() : getTopAndBot()->getTopOfScape();
    goalPig_->setPosition(W.width * 0.5f, base + goalPig_->getContentSize().height * 0.5f);
}

void GoalScene::updateEditGoalBox() {
    // Made once and then left alone, so a refresh does not overwrite an amount being typed. The
    // account's goal is used only for this first creation.
    if (editGoalBox_)
        return;
    auto account = goalAccount();
    const float amount = account ? float(goalOf(*account)) : 0.f;
    editGoalBox_ = EditGoalDialog::create([this](Node* sender) { submitEditCallback(sender); }, amount);
    if (!editGoalBox_)
        return;
    editGoalBox_->setPosition(0, 0);
    getOverlayLayer()->addChild(editGoalBox_, kPopUpZOrder);
}

void GoalScene::updateControlButtons() {
    const Size W = Director::getInstance()->getWinSize();
    const Size S = UITools::getScaleScreen();
    std::string label = "Edit";
    auto account = goalAccount();
    // "Edit" is kept for a goal that is set and not yet reached; no account, a goal of 0 or a goal
    // already covered by the savings gives "New".
    if (!account)
        label = "New";
    else {
        const float goal = float(goalOf(*account)), saved = float(savedOf(*account));
        if (goal == 0.f || goal <= saved)
            label = "New";
    }
    if (!controlButtons_) {
        ControlButtonData data;
        data.label = label;
        data.image = "Edit_Icon.png";
        data.selectedImage = "Edit_Icon.png";
        data.color = kGoalColour;
        data.callback = [this](Node* sender) { editGoalCallback(sender); };
        controlButtons_ = ControlButtonSet::create({data});
        if (!controlButtons_)
            return;
        // White on the goal's light tag is faint.
        controlButtons_->setCaptionInk(kDarkTextInk);
        controlButtons_->setPosition(W.width * 0.5f,
                                     getTopAndBot()->getBotBound() + S.height * 0.15f * 0.55f);
        // Under the pop-ups, which are made before it: a button over an open dialog's backdrop would
        // take the touches the dialog means to keep.
        getOverlayLayer()->addChild(controlButtons_, kButtonsZOrder);
        return;
    }
    // Looks the button up by the opposite caption. If it already carries the right one, the lookup
    // is not expected to find a button and nothing is changed.
    if (auto* button = controlButtons_->getButtonByLabel(label == "New" ? "Edit" : "New"))
        button->setLabelText(label);
}

void GoalScene::updateGoalInfoBox() {
    std::string saved = "$0.00", goal = "$0.00";
    auto account = goalAccount();
    if (account) {
        // The account's own text is shown unparsed, while the percentage is worked out from the
        // parsed numbers: "50.00" of "200.00" reads $50.00, $200.00 and 25%.
        saved = "$" + account->ytdbalance;
        goal = "$" + account->goal;
    }
    InfoPopUpData data;
    data.title = "Goal Details";
    data.body = "Goal: " + goal + "\n\nYou've saved " + saved + " which is " + percentTextFor(account.get()) +
                " of your goal!";
    data.buttonText = "Ok";
    data.color = kGoalColour;
    // The box takes its texts at creation, so a refresh removes the old one and builds another in
    // its place.
    if (goalInfoBox_)
        goalInfoBox_->removeFromParentAndCleanup(true);
    goalInfoBox_ = InfoPopUpBox::create(data);
    if (!goalInfoBox_)
        return;
    goalInfoBox_->setPosition(0, 0);
    getOverlayLayer()->addChild(goalInfoBox_, kPopUpZOrder);
}

bool GoalScene::inPig(const Touch& touch) const {
    if (!goalPig_ || !goalPig_->getParent())
        return false;
    // The mascot's position is in its parent's space, so the touch is converted to that space too.
    // The area is centred on the position: at (300, 400) with a box of 200 by 100 it covers x 200
    // to 400 and y 350 to 450.
    const Vec2 p = goalPig_->getParent()->convertToNodeSpace(touch.getLocation());
    const Size box = goalPig_->getBoundingBox().size;
    const Vec2 c = goalPig_->getPosition();
    return Rect(c.x - 0.5f * box.width, c.y - 0.5f * box.height, box.width, box.height).containsPoint(p);
}

bool GoalScene::inMoneyBox(const Touch& touch) const {
    if (!goalStand_)
        return false;
    // The money box rectangle is measured inside the stand, so here the touch goes to the stand's
    // own space and not its parent's.
    return goalStand_->getMoneyBoxRect().containsPoint(goalStand_->convertToNodeSpace(touch.getLocation()));
}

bool GoalScene::onTouchBegan(Touch* touch, Event* event) {
    // The answer is remembered because onTouchEnded must send the end of a touch to the same side
    // that took its beginning.
    frameTookTouch_ = StyleNode::onTouchBegan(touch, event);
    if (frameTookTouch_)
        return true;
    // An open picker or overlay lies over the scene, so the mascot and the money box below it must
    // not react.
    if (SceneManager::getPickerOpen() || SceneManager::getOverlayOpen())
        return false;
    return inPig(*touch) || inMoneyBox(*touch);
}

void GoalScene::onTouchEnded(Touch* touch, Event* event) {
    if (frameTookTouch_) {
        // Cleared before the frame handles the end, so the next touch starts fresh whatever that
        // call does.
        frameTookTouch_ = false;
        StyleNode::onTouchEnded(touch, event);
        return;
    }
    // The place is tested again at release: lifting the finger elsewhere cancels the tap. Where
    // the two areas overlap, the mascot wins.
    if (inPig(*touch)) {
        if (goalInfoBox_)
            goalInfoBox_->popIn(this);
    } else if (inMoneyBox(*touch)) {
        editGoalCallback(this);
    }
}

void GoalScene::editGoalCallback(Node*) {
    if (editGoalBox_)
        editGoalBox_->popIn(this);
}

void GoalScene::submitEditCallback(Node*) {
    const float amount = editGoalBox_ ? editGoalBox_->getAmount() : 0.f;
    // Without a dialog the amount is 0 and is refused here as well. Nothing is queued for a
    // refused amount; the banner is shown if there is one.
    if (amount < kMinimumGoal) {
        if (auto* banner = getErrorMgr())
            banner->showUserMsg(kTooLowMessage, MSG_ERROR);
        return;
    }
    auto player = currentPlayer();
    auto dm = DataManager::getInstance();
    if (!player || !dm)
        return;
    const std::string type = !player->syncname.empty() && GlobalConfigs::SYNC_ENABLED ? "Sync" : "Savings";
    const std::string goal = MoneyText::dollars(double(amount));
    const std::string year = DateManager::getCurrentYear();
    // The values are passed by position, so their order matters: player, account type, an empty
    // text, goal, "Saving", today, and the last day of the current year. The views are not touched
    // here; they change when successResponse runs updateView.
    dm->queueDataAction(
        DM_ACTION(updateAccount),
        {player->playername, type, "", goal, "Saving", DateManager::getTodaysDateDB(), year + "-12-31"}, 1);
    scheduleCheck();
}
