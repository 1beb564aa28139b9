/*
 * Collects the player's unsplit income, hands its total in cents to a three-way slider and files
 * the resulting shares. The notifications are read once in init and kept, so the amount being
 * split and the records approved later are the same set, even if more income arrives meanwhile. A
 * press of the button queues the shares, successResponse then queues the approvals, and the bank
 * screen follows. The button accepts a split only when the slider has no cents left over.
 */
#include "screens/bank/NewIncomeScene.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "api/NotificationData.h"
#include "api/PlayerData.h"
#include "core/MoneyText.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/sliders/TriSlider.h"

using namespace engine;

namespace {

// Gives an empty name when there is no data manager or no current player, so callers need no test
// of their own.
std::string currentPlayerName() {
    auto player = DataManager::getInstance() ? DataManager::getInstance()->getCurrentPlayer() : nullptr;
    return player ? player->playername : std::string();
}

}  // namespace

std::shared_ptr<Scene> NewIncomeScene::scene() {
    return engine::sceneHolding<NewIncomeScene>();
}

std::shared_ptr<NewIncomeScene> NewIncomeScene::create() {
    return createNode<NewIncomeScene>();
}

// Null records are left out, which totalCentsOf relies on when it dereferences each entry.
RecordList<NotificationData> NewIncomeScene::getIncomeNotifications() {
    RecordList<NotificationData> income;
    auto dm = DataManager::getInstance();
    if (!dm)
        return income;
    // Income already split is "Approved": offering it again would file it twice.
    for (const auto& n : dm->getAllNotifsForPlayer())
        if (n && n->type == "Income" && n->status == "New")
            income.push_back(n);
    return income;
}

// Each amount is rounded before it is added, so the sum stays in whole cents. Rounding matters
// because 19.99 * 100 comes out just below 1999 in binary floating point, and a plain cast would
// lose a cent.
int64_t NewIncomeScene::totalCentsOf(const RecordList<NotificationData>& notifications) {
    int64_t cents = 0;
    for (const auto& n : notifications) {
        // Text that does not start with a number is read as 0 and adds nothing.
        const double amount = std::strtod(n->amount.c_str(), nullptr);
        // A bad or absurd amount from the service counts as nothing rather than overflowing.
        if (std::isfinite(amount) && std::fabs(amount) < 1e13)
            cents += static_cast<int64_t>(std::llround(amount * 100.0));
    }
    return cents;
}

// Dollars, computed from the kept notifications rather than from a fresh query.
double NewIncomeScene::getTotalNewIncome() const {
    return static_cast<double>(totalCentsOf(incomeNotifications_)) / 100.0;
}

// Fails when the slider or the button cannot be made. update and bankItCallback use the slider
// without a test, so updates are scheduled only at the end, once it exists.
bool NewIncomeScene::init() {
    const Color3B sky(27, 187, 194);
    if (!StyleNode::init(Color4B(27, 187, 194, 255), sky, currentPlayerName(), kTitle, "ShadowForeground.png",
                         LOGO_BOTTOM))
        return false;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);

    const Size win = Director::getInstance()->getWinSize();
    const float w = UITools::getScaleScreen().width;
    incomeNotifications_ = getIncomeNotifications();
    slider_ = TriSlider::create(totalCentsOf(incomeNotifications_));
    if (!slider_)
        return false;
    getFrameLayer()->addChild(slider_, 1);

    auto* bars = getTopAndBot();
    // Without bars, the strip for the button is taken to run from 10 % to 30 % of the window's
    // height.
    const float top = bars ? bars->getTopOfScape() : 0.3f * win.height;
    const float bottom = bars ? bars->getBotBound() : 0.1f * win.height;
    if (auto* scape = getScapeBG())
        scape->setSilhouettePosition(Vec2(0.5f * win.width, top));

    auto button =
        GenericButton::create(SceneManager::getIsCreditUnion() ? "Send it!" : "Bank it!",
                              Color3B(27, 187, 194), [this](Node* sender) { bankItCallback(sender); });
    if (!button)
        return false;
    // The button fills half the strip's height and sits in its middle: a strip from 100 to 300
    // gives a button 100 high centred at 200.
    button->setButtonSize(Size(0.65f * w, (top - bottom) / 2));
    button->setPosition(0.5f * win.width, (top + bottom) / 2);
    getFrameLayer()->addChild(button, 6, kButtonName);
    bankItButton_ = button;
    scheduleUpdate();
    return true;
}

// Reads the slider on each update, so the button dims as soon as cents are left unassigned.
// Dimming changes only the look: a press still arrives and is answered with the slider's error
// message.
void NewIncomeScene::update(float dt) {
    StyleNode::update(dt);
    if (bankItButton_)
        bankItButton_->setButtonOpacity(slider_->getRemainingCents() == 0 ? 255 : 155);
}

// A split of 1000 cents into 400 Save, 500 Spend and 100 Give queues two requests and one
// transaction. A share of 0 queues nothing.
void NewIncomeScene::bankItCallback(Node*) {
    if (banked_)
        return;
    if (slider_->getRemainingCents() != 0) {
        SoundManager::playSound("menutick.mp3");
        slider_->setErrorMessage();
        return;
    }
    // Set before anything is queued, so that a second press cannot file the same shares again. A
    // press refused for leftover cents does not reach this line, and the child can correct the
    // split and try again.
    banked_ = true;
    auto dm = DataManager::getInstance();
    if (!dm)
        return;
    const std::string player = currentPlayerName();
    // Shares are whole cents, written exactly.
    const int64_t save = slider_->getAssignedCentsByHeader("Save");
    const int64_t spend = slider_->getAssignedCentsByHeader("Spend");
    const int64_t give = slider_->getAssignedCentsByHeader("Give");
    // Save and Give go out as notifications with the status "Request", whereas Spend is written
    // directly as a transaction on the "Spending" account.
    if (save > 0)
        dm->queueDataAction(DM_ACTION(addNotification),
                            {player, "User", MoneyText::cents(save), "Save", "Request", ""}, 1);
    if (spend > 0)
        dm->queueDataAction(DM_ACTION(addTransactionFP),
                            {player, MoneyText::cents(spend), "Income", "", "Spending"}, 1);
    if (give > 0)
        dm->queueDataAction(DM_ACTION(addNotification),
                            {player, "User", MoneyText::cents(give), "Give", "Request", ""}, 1);
    // The approvals are not queued along with the shares but left to successResponse, so income is
    // not marked as split before its shares have gone through.
    scheduleCheck();
}

void NewIncomeScene::successResponse() {
    updateIncomeNotifications();
}

// No approvals are queued on an error, so the notifications keep the status "New".
void NewIncomeScene::errorResponse() {}

// Approves exactly the notifications whose total was split. The screen changes as soon as the
// updates are queued, without waiting for their outcome.
void NewIncomeScene::updateIncomeNotifications() {
    if (auto dm = DataManager::getInstance()) {
        for (const auto& n : incomeNotifications_)
            dm->queueDataAction(DM_ACTION(updateNotification), {n->id, "Approved", "", "", ""}, 2);
    }
    SceneManager::runAccount();
}

// The unused float gives the method the signature of a timer callback.
void NewIncomeScene::goToBankOnDelay(float) {
    SceneManager::runAccount();
}
