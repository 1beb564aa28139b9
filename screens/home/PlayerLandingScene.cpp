/*
 * Brings up the child's hub and answers taps on its sections. The first tick after init starts
 * loadDataFP, which either finds the model filled or queues loads, and the outcome arrives in
 * successResponse or errorResponse. Both responses also serve the bank button's later loads, and
 * busy_ tells the two cases apart: false means the hub is still to be built, true means a section
 * tap is being carried out. The captions are worked out from the data manager's model at build
 * time, and a timer rewrites those for points and achievements. Sections and captions are found
 * again by node name, not through stored pointers.
 */
#include "screens/home/PlayerLandingScene.h"

#include <cstdio>
#include <cstdlib>

#include "api/AccountData.h"
#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/LessonData.h"
#include "api/PlayerAchievementData.h"
#include "api/PlayerData.h"
#include "api/PlayerLessonData.h"
#include "core/DateManager.h"
#include "core/ErrorManager.h"
#include "core/GameDataKeys.h"
#include "core/GlobalConfigs.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/notices/NotificationSlideoutBox.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

namespace {

// Both link states in which the linked account can be read.
bool isUsableLink(int status) {
    return status == 1 || status == 7;
}

// The format must hold exactly one %d, as count is the only argument passed. Text beyond 63
// characters would be cut off by snprintf rather than overrun the buffer.
std::string withCount(const char* format, int count) {
    char text[64];
    std::snprintf(text, sizeof text, format, count);
    return text;
}

// The format needs two %d, filled in the order given: 3 and 12 turn "Completed: %d/%d" into
// "Completed: 3/12".
std::string withCounts(const char* format, int first, int second) {
    char text[64];
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

}  // namespace

std::shared_ptr<Scene> PlayerLandingScene::scene() {
    return engine::sceneHolding<PlayerLandingScene>();
}

std::shared_ptr<PlayerLandingScene> PlayerLandingScene::create() {
    return createNode<PlayerLandingScene>();
}

bool PlayerLandingScene::init() {
    // Without a current player the greeting becomes "Hi, !" and the screen is still set up.
    const auto player = DataManager::getInstance()->getCurrentPlayer();
    const std::string header = "Hi, " + (player ? player->playername : std::string()) + "!";
    if (!StyleNode::init(Color4B(139, 197, 65, 255), Color3B(139, 197, 65), header, "Home",
                         "HomeForeground.png", LOGO_BOTTOM))
        return false;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);
    // On the first tick of the shown screen: a load failing while the screen switch still waits for
    // the data manager would be cleared by the switch, and the hub would build on half its data.
    scheduleOnce([this](float) { loadDataFP(); }, 0.f, kLoadKey);
    return true;
}

// ---- Loading -------------------------------------------------------------------------------------

bool PlayerLandingScene::hasLinkedAccount(const PlayerData& player) {
    return !player.syncname.empty() && GlobalConfigs::SYNC_ENABLED;
}

void PlayerLandingScene::loadDataFP() {
    auto dm = DataManager::getInstance();
    // buildSectionButtons stamps this time, so a load that fails before the build does not mark
    // the child's data as present.
    if (dm->getLastPlayerUpdateTime() != 0) {
        // This child's data is already in the model.
        successResponse();
        return;
    }
    const auto player = dm->getCurrentPlayer();
    const std::string id = player ? player->id : std::string();
    dm->queueDataAction(DM_ACTION(loadPlayerHome), {id}, 1);
    dm->queueDataAction(DM_ACTION(parseChoresForPlayer), {}, 1);
    // The linked balance is requested only when the child has a link name, sync is switched on and
    // the link status is 1 or 7. In other cases the hub is built from the first two actions alone.
    if (player && hasLinkedAccount(*player) && isUsableLink(dm->getDetailStatus()))
        dm->queueDataAction(DM_ACTION(loadSyncBalance), {id}, 1);
    scheduleCheck();
}

void PlayerLandingScene::successResponse() {
    // Only a tap sets busy_, and the bank button is the section that waits for loads after its
    // tap. A response that arrives while it is set therefore opens the account screen instead of
    // building the sections a second time.
    if (busy_) {
        // The bank button's loads are in.
        SceneManager::runAccount();
        return;
    }
    // The frame sheet goes into the cache first because the buttons ask for their pictures by
    // frame name. The sections must exist before buildNotifications, which measures the games
    // button to place its tab, and before checkForGoalsMet, whose celebrations end by rewriting
    // two captions.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");
    buildSectionButtons();
    buildNotifications();
    buildBirthdayOverlay();
    buildSyncIssuePrompt();
    checkForGoalsMet();
}

// Handles a failure of either batch of loads. loadPlayerHome is not in the list of followers
// because it is queued first and so cannot be waiting behind a failed action of its batch.
void PlayerLandingScene::errorResponse() {
    // The loads queued with the failed one would run for nobody.
    dropQueuedFollowers({"parseChoresForPlayer", "loadSyncBalance", "loadTransactionsForPlayer"});
    if (!busy_)
        return;  // the child's data did not load: the hub stays without its sections
    if (getErrorMgr())
        getErrorMgr()->showUserMsg(kBankFailure + GlobalConfigs::SUPPORT_EMAIL, MSG_ERROR);
    // The failed bank tap is over, so the section buttons must react again. Without this reset
    // takeSectionTap would refuse every later tap on this screen.
    busy_ = false;
}

void PlayerLandingScene::menuBankCallback(Node*) {
    // From here busy_ is true, which is what makes successResponse open the account screen once
    // the loads queued below are in.
    if (!takeSectionTap())
        return;
    auto dm = DataManager::getInstance();
    const auto player = dm->getCurrentPlayer();
    const bool linked = player && hasLinkedAccount(*player);
    // With no savings entries in the model and no usable link, the savings register is fetched
    // first. With a usable link an empty savings list does not matter, as the linked branch below
    // loads the "Sync" register instead.
    if (dm->getAllSavingsForPlayer().empty() && !(linked && isUsableLink(dm->getDetailStatus()))) {
        dm->queueDataAction(DM_ACTION(loadTransactionsForPlayer),
                            {player ? player->playername : "", "Savings"}, 1);
        scheduleCheck();
        return;
    }
    // The linked flag implies a current player, so player can be dereferenced here without another
    // check. The balance and the register are fetched on each tap, even if savings entries are
    // already in the model.
    if (linked) {
        dm->queueDataAction(DM_ACTION(loadSyncBalance), {player->id}, 1);
        dm->queueDataAction(DM_ACTION(loadTransactionsForPlayer), {player->playername, "Sync"}, 1);
        scheduleCheck();
        return;
    }
    // Reached when there is no link and the savings entries are already loaded, so the screen can
    // open without waiting.
    SceneManager::runAccount();
}

// ---- Captions ------------------------------------------------------------------------------------

std::shared_ptr<AccountData> PlayerLandingScene::shownAccount(const PlayerData& player) {
    return player.getSavingsData();
}

std::string PlayerLandingScene::bankTitle() {
    return SceneManager::getIsCreditUnion() ? "My Accounts" : "My Bank";
}

// The balance is shown as the text it is stored as: "12.50" gives "Savings: $12.50". A missing
// player, a missing account and an empty balance all give "Savings: $0.00".
std::string PlayerLandingScene::bankCaption() {
    const auto player = DataManager::getInstance()->getCurrentPlayer();
    const auto account = player ? shownAccount(*player) : nullptr;
    const std::string balance = account ? account->balance : std::string();
    return "Savings: $" + (balance.empty() ? std::string("0.00") : balance);
}

std::string PlayerLandingScene::goalsCaption() {
    const auto player = DataManager::getInstance()->getCurrentPlayer();
    const auto account = player ? shownAccount(*player) : nullptr;
    if (!account || account->goal.empty())
        return "Not set!";
    return "$" + account->goal;
}

// Unlike goalsCaption this has no wording for a missing goal and returns a bare "$", so a caller
// has to test for that case first.
std::string PlayerLandingScene::getGoalString() const {
    const auto player = DataManager::getInstance()->getCurrentPlayer();
    const auto account = player ? shownAccount(*player) : nullptr;
    return "$" + (account ? account->goal : std::string());
}

// An empty stored value becomes "0", so the caption has a figure to show and the conversion in
// buildSectionButtons has a digit to read.
std::string PlayerLandingScene::pointsText() {
    const std::string points = DataManager::getInstance()->getGameDataByGameAndKey(GameDataKeys::kPointsGame,
                                                                                   GameDataKeys::kPointsKey);
    return points.empty() ? "0" : points;
}

// Counts occurrences, not chores: one active chore with an occurrence assigned for today and two
// rejected ones adds 3. Chores that are not "Active" are skipped with all their occurrences, and
// occurrences in other states add nothing.
std::string PlayerLandingScene::choresCaption() {
    const std::string today = DateManager::getTodaysDateDB();
    int count = 0;
    for (const auto& chore : DataManager::getInstance()->getAllChoresForPlayer()) {
        if (!chore || chore->status != "Active")
            continue;
        for (const auto& occurrence : chore->activechores) {
            if (!occurrence)
                continue;
            if (occurrence->status == "Assigned") {
                if (!DateManager::isDateInPast(occurrence->date) &&
                    DateManager::getNumDaysBetween(today, occurrence->date) == 0)
                    ++count;
            } else if (occurrence->status == "Rejected") {
                // A handed-back chore waits for the child whatever its day.
                ++count;
            }
        }
    }
    return count > 0 ? withCount("Tasks today: %d", count) : "No tasks today!";
}

// A lesson counts as passed from 80 percent right answers. If the maximum were 10 questions, 8
// right would pass and 7 would not. An empty questions_right reads as 0 and does not pass. The
// second figure is the number of lessons in the model, not the number attempted.
std::string PlayerLandingScene::lessonsCaption() {
    auto dm = DataManager::getInstance();
    const auto results = dm->getAllPlayerLessons();
    if (results.empty())
        return "Get started!";
    int passed = 0;
    for (const auto& result : results) {
        if (!result)
            continue;
        const float right = std::strtof(result->questions_right.c_str(), nullptr);
        if (right / static_cast<float>(GlobalConfigs::MAX_LESSON_QUESTIONS) >= 0.8f)
            ++passed;
    }
    return withCounts("Completed: %d/%d", passed, static_cast<int>(dm->getAllLessons().size()));
}

// The given text appears only when the model holds no achievements at all. If there are some but
// none is earned, the result is "Earned: 0".
std::string PlayerLandingScene::achievementsCaption(const char* emptyText) {
    const auto achievements = DataManager::getInstance()->getAllAchievements();
    if (achievements.empty())
        return emptyText;
    int earned = 0;
    // The service writes "null" for an achievement not earned yet.
    for (const auto& a : achievements)
        if (a && !a->achieved.empty() && a->achieved != "null")
            ++earned;
    return withCount("Earned: %d", earned);
}

// ---- Section buttons -----------------------------------------------------------------------------

float PlayerLandingScene::sectionSide() {
    // Three buttons stand side by side in the middle row, so at 0.3 each they take 90 percent of
    // the scaled screen width: 900 of 1000.
    return 0.3f * UITools::getScaleScreen().width;
}

void PlayerLandingScene::fitCaption(Label& label, float side) {
    // The scale goes back to full size before fitting. Otherwise a caption once shrunk for a long
    // text would stay small after a shorter text replaced it.
    label.setScale(1.f);
    label.scaleDownToWidth(side, 1.1f * side);
}

std::shared_ptr<Node> PlayerLandingScene::createSectionButton(
    const std::string& title, const std::string& caption, const std::string& unselected,
    const std::string& selected, const std::string& name, std::function<void(Node*)> callback) {
    const float side = sectionSide();
    auto node = Node::create();
    auto button = LabeledButton::createWithSpriteFrame(title, unselected, selected, std::move(callback));
    if (!node || !button)
        return nullptr;
    // The node joins the overlay layer only after both it and the button exist, so a failed
    // creation leaves nothing behind. The name set here is what getSection looks for.
    node->setName(name);
    getOverlayLayer()->addChild(node, 1);
    button->setLabelFont("Archer-Bold-Pro.otf");
    // Dark letters read on the light green sky; white ones do not.
    button->setLabelColor(kDarkTextInk);
    if (auto* title = button->getLabel())
        title->disableShadow();
    button->setButtonSize(Size(side, side));
    button->setPosition(0, 0);
    node->addChild(button, 1);

    // The font size follows the button: a side of 300 gives 40. The caption is then placed 0.5 *
    // 300 + 0.55 * 40 = 172 below the button's centre, just clear of its lower edge.
    const float f = side / 6.f * 0.8f;
    auto label = Label::createWithTTF(caption, "Roboto-Regular.ttf", f);
    if (!label)
        return node;
    label->setTextColor(kDarkTextInk);
    label->setPosition(button->getPositionX(), button->getPositionY() - (0.5f * side + 0.55f * f));
    // The label carries the same name as its node, so getCaption can reach it in two steps with a
    // single name: the section in the overlay layer, then the label inside it.
    label->setName(name);
    fitCaption(*label, side);
    node->addChild(label, 1);
    // The size has to be set by hand to cover button and caption together, since
    // buildSectionButtons spaces the rows and columns by it.
    node->setContentSize(Size(button->getContentSize().width,
                              button->getContentSize().height + label->getContentSize().height));
    return node;
}

void PlayerLandingScene::buildSectionButtons() {
    auto dm = DataManager::getInstance();
    // Marks the child's data as loaded, so that loadDataFP goes straight to the build the next
    // time it finds this stamp.
    dm->setLastPlayerUpdateTime(Clock::wallSeconds());
    const auto player = dm->getCurrentPlayer();
    const std::string points = pointsText();
    SceneManager::setPigPoints(static_cast<int>(std::strtol(points.c_str(), nullptr, 10)));

    const Size win = Director::getInstance()->getWinSize();
    const float middle = 0.53f * win.height;
    auto bound = [this](void (PlayerLandingScene::*callback)(Node*)) {
        return [this, callback](Node* sender) { (this->*callback)(sender); };
    };

    auto bank =
        createSectionButton(bankTitle(), bankCaption(), "BankButtonUnselected.png", "BankButtonSelected.png",
                            kBankName, bound(&PlayerLandingScene::menuBankCallback));
    // The bank button hangs from the top bar and fixes the spacing of the rows. With a window
    // height of 1000, a top bound of 900 and a node height of 300, bankY is 735, the middle row
    // 530 and the bottom row 530 - 205 = 325. If the button could not be made, its height counts
    // as 0 and the other rows are still placed.
    const float bankY = getTopAndBot()->getTopBound() - 0.55f * (bank ? bank->getContentSize().height : 0.f);
    if (bank) {
        bank->setPosition(0.5f * win.width, bankY);
        if (player && !player->syncname.empty())
            TipManager::getInstance()->showTipWithKey(TK_PlayerBankSync, *bank, TPUB_BELOW);
    }
    // The bottom row lies as far below the middle row as the bank button lies above it.
    const float bottom = middle - (bankY - middle);

    if (auto games = createSectionButton("Games", "Points: " + points, "GamesButtonUnselected.png",
                                         "GamesButtonSelected.png", kGamesName,
                                         bound(&PlayerLandingScene::menuGamesCallback)))
        games->setPosition(0.5f * win.width + games->getContentSize().width, middle);
    if (auto chores = createSectionButton("Chores", choresCaption(), "ChoresButtonUnselected.png",
                                          "ChoresButtonSelected.png", kChoresName,
                                          bound(&PlayerLandingScene::menuChoresCallback)))
        chores->setPosition(0.5f * win.width - chores->getContentSize().width, middle);
    if (auto goals = createSectionButton("Goals", goalsCaption(), "GoalsButtonUnselected.png",
                                         "GoalsButtonSelected.png", kGoalsName,
                                         bound(&PlayerLandingScene::menuGoalsCallback)))
        goals->setPosition(0.5f * win.width - 0.5f * goals->getContentSize().width, bottom);
    if (auto lessons = createSectionButton("Lessons", lessonsCaption(), "LessonsButtonUnselected.png",
                                           "LessonsButtonSelected.png", kLessonsName,
                                           bound(&PlayerLandingScene::menuLessonsCallback)))
        lessons->setPosition(0.5f * win.width + 0.5f * lessons->getContentSize().width, bottom);
    if (auto achievements =
            createSectionButton("Devevuzi", achievementsCaption("Earn these for Snoutly Points!"),
                                "DevevuziButtonUnselected.png", "DevevuziButtonSelected.png",
                                kAchievementsName, bound(&PlayerLandingScene::menuAchievementCallback)))
        achievements->setPosition(0.5f * win.width, middle);

    // The timer is started after the sections are in place; setCaption ignores a section that has
    // no caption label.
    schedule([this](float dt) { updateSectionButtons(dt); }, kRefreshSeconds, kRefreshKey);
}

Node* PlayerLandingScene::getSection(const std::string& name) const {
    return getOverlayLayer() ? getOverlayLayer()->getChildByName(name) : nullptr;
}

Label* PlayerLandingScene::getCaption(const std::string& name) const {
    Node* section = getSection(name);
    return section ? dynamic_cast<Label*>(section->getChildByName(name)) : nullptr;
}

void PlayerLandingScene::setCaption(const std::string& name, const std::string& text) {
    Label* label = getCaption(name);
    if (!label)
        return;
    label->setString(text);
    fitCaption(*label, sectionSide());
}

// Only points and achievements are refreshed while the hub is open. The other captions keep the
// text they were built with, apart from the goals caption, which is rewritten after the last goal
// certificate.
void PlayerLandingScene::updateSectionButtons(float) {
    setCaption(kGamesName, "Points: " + pointsText());
    setCaption(kAchievementsName, achievementsCaption("Earn these for Points!"));
}

// ---- Navigation ----------------------------------------------------------------------------------

bool PlayerLandingScene::takeSectionTap() {
    // A tap is refused while the notifications box is out, an overlay is open or an earlier tap is
    // still being carried out. A refused tap makes no sound and changes nothing.
    if ((notifications_ && notifications_->getIsOut()) || SceneManager::getOverlayOpen() || busy_)
        return false;
    SoundManager::playSound(kClickSound);
    // Stays set while the next screen is brought up, so a quick second tap on this or another
    // section cannot start a second switch. Only errorResponse clears it.
    busy_ = true;
    return true;
}

void PlayerLandingScene::hideNotifications() {
    if (notifications_)
        notifications_->setVisible(false);
}

void PlayerLandingScene::menuGamesCallback(Node*) {
    if (!takeSectionTap())
        return;
    hideNotifications();
    SceneManager::runGames();
}

void PlayerLandingScene::menuChoresCallback(Node*) {
    if (takeSectionTap())
        SceneManager::runChores();
}

void PlayerLandingScene::menuGoalsCallback(Node*) {
    if (!takeSectionTap())
        return;
    hideNotifications();
    SceneManager::runGoal();
}

void PlayerLandingScene::menuLessonsCallback(Node*) {
    if (takeSectionTap())
        SceneManager::runLessons();
}

void PlayerLandingScene::menuAchievementCallback(Node*) {
    if (takeSectionTap())
        SceneManager::runAchievements();
}
