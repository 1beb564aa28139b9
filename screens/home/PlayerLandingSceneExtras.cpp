// The child's hub after its sections are built: the notifications box, the birthday greeting, the
// account-sync warning and the certificates of reached savings goals.
#include <algorithm>
#include <cstdlib>

#include "api/AccountData.h"
#include "api/PlayerData.h"
#include "core/DateManager.h"
#include "core/GameDataKeys.h"
#include "core/GlobalConfigs.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "screens/home/PlayerLandingScene.h"
#include "screens/home/SyncIssuePrompt.h"
#include "shell/SceneManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/notices/NotificationSlideoutBox.h"
#include "ui/overlays/panels/BirthdayOverlayBox.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/overlays/sheets/GoalMetFOO.h"
#include "ui/widgets/buttons/LabeledButton.h"

using namespace engine;

// ---- Notifications and birthday ------------------------------------------------------------------

void PlayerLandingScene::buildNotifications() {
    // Here y is the lower edge of the box, whose upper edge first rests at 0.81 of the top bound.
    // Take a top bound of 900, a scaled height of 1000 and a bottom bound of 100: the box is 700
    // high and y starts at 29. If the tab's lower edge is then at 329 and the games title reaches
    // 380, y rises by 51 to 80. The limit under the top bar would be 200, and the bottom bar
    // finally lifts y to 100.
    const Size s = UITools::getScaleScreen();
    const Size win = Director::getInstance()->getWinSize();
    notifications_ = NotificationSlideoutBox::create("Notifications", Size(0.7f * s.width, 0.7f * s.height),
                                                     DataManager::getInstance()->getAllNotifsForPlayer());
    if (!notifications_)
        return;
    const float top = getTopAndBot()->getTopBound();
    const float height = 0.7f * s.height;
    float y = 0.81f * top - height;
    // The tab rests at the right edge beside the bank button; raised when it would cover the title of
    // the games button below it, as long as the box stays under the top bar.
    if (Node* games = getSection(kGamesName); games && notifications_->getIcon()) {
        // The icon's bounds are relative to the box, which has not been positioned yet, so the
        // planned y is added to get a height comparable with the games section.
        const float tabBottom = y + notifications_->getIcon()->getBoundingBox().getMinY();
        // Starts from the upper edge of the button picture; the loop raises it if the title label
        // reaches higher.
        float gamesTop = games->getPositionY() + 0.5f * sectionSide();
        for (const auto& child : games->getChildren())
            if (auto* button = dynamic_cast<LabeledButton*>(child.get()); button && button->getLabel())
                gamesTop = std::max(gamesTop, games->getPositionY() + button->getPositionY() +
                                                  button->getLabel()->getBoundingBox().getMaxY());
        gamesTop += 0.02f * sectionSide();
        if (tabBottom < gamesTop)
            y = std::min(y + gamesTop - tabBottom, top - height);
    }
    // Out, the box stands on the bottom bar, not over it.
    y = std::max(y, getTopAndBot()->getBotBound());
    notifications_->setPosition(win.width, y);
    notifications_->setName(kNotificationsName);
    getOverlayLayer()->addChild(notifications_, 1);
}

bool PlayerLandingScene::compareTodayToBday(const std::string& today, const std::string& birthday) {
    // Only month and day are kept from today's date: "2024-03-09 10:00:00" becomes "03-09" and
    // then "0000-03-09". A date without a dash cannot be cut this way and counts as no match.
    const auto dash = today.find('-');
    if (dash == std::string::npos)
        return false;
    std::string monthDay = today.substr(dash + 1);
    const auto space = monthDay.find(' ');
    if (space != std::string::npos)
        monthDay.erase(space);
    // Both dates in year 0000, as birthdays are stored: the window does not reach into another year.
    const std::string t = "0000-" + monthDay;
    // A zero in this order is not yet taken as the same day. The count is repeated with the dates
    // swapped, and if that gives 3, for example, it is the 3 that is compared with the seven-day
    // limit.
    int days = DateManager::getNumDaysBetween(birthday, t);
    if (days == 0) {
        days = DateManager::getNumDaysBetween(t, birthday);
        if (days == 0)
            return true;
    }
    return days <= kBirthdayDays;
}

void PlayerLandingScene::buildBirthdayOverlay() {
    const auto player = DataManager::getInstance()->getCurrentPlayer();
    if (!player || !compareTodayToBday(DateManager::getTodaysDateDB(), player->birthday) ||
        SceneManager::getBirthdaySeen())
        return;
    const float top = getTopAndBot()->getTopBound();
    const float bot = getTopAndBot()->getBotBound();
    // The box fills the height between the two bars and is placed with its base on the bottom bar.
    birthday_ = BirthdayOverlayBox::create(Size(UITools::getScaleScreen().width, top - bot), kBalloons);
    if (!birthday_)
        return;
    birthday_->setPosition(0.5f * Director::getInstance()->getWinSize().width, bot);
    getOverlayLayer()->addChild(birthday_, 15);
    scheduleOnce([this](float dt) { cueBirthdayOverlay(dt); }, 0.1f, kBirthdayKey);
    // Set only once the box exists, so a failed creation leaves the greeting open for a later
    // build. Afterwards the flag, kept in SceneManager and not in this screen, stops the greeting
    // from coming back whenever the hub is rebuilt.
    SceneManager::setBirthdaySeen(true);
}

void PlayerLandingScene::cueBirthdayOverlay(float) {
    if (birthday_)
        birthday_->slideOutWithBalloons();
}

// ---- Account-sync warning ------------------------------------------------------------------------

void PlayerLandingScene::buildSyncIssuePrompt() {
    const auto player = DataManager::getInstance()->getCurrentPlayer();
    const int status = DataManager::getInstance()->getDetailStatus();
    // None of these states is among the two that isUsableLink accepts, so a link whose balance is
    // loaded for the hub does not raise the warning as well.
    if (!player || player->syncname.empty() || !(status == 0 || status == 4 || status == 5) ||
        !GlobalConfigs::SYNC_ENABLED)
        return;
    syncPrompt_ =
        SyncIssuePrompt::open(*this, kSyncText, [this](FmtConfOB* prompt) { syncIssueCallback(prompt); });
}

void PlayerLandingScene::syncIssueCallback(FmtConfOB* prompt) {
    // A section tap already under way wins, so the answer to the prompt cannot start a second
    // screen switch. A missing prompt is treated like a refusal.
    if (busy_)
        return;
    if (!prompt || prompt->getSelectedOption() == SecondOption)
        return;
    // The link can only be renewed in the parent's section.
    busy_ = true;
    SceneManager::runHome();
}

// ---- Goals met -----------------------------------------------------------------------------------

namespace {

// Empty text reads as 0, which checkForGoalsMet takes as no goal set or nothing celebrated so far.
float amountOf(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}

// The year is the third part of the parsed date. A date that does not split into three parts gives
// -1, which matches no real year.
int yearOf(const std::string& date) {
    const auto parts = DateManager::parseDateIntoAmJulianFormat(date);
    return parts.size() == 3 ? parts[2] : -1;
}

}  // namespace

void PlayerLandingScene::cueGoalCelebration(std::shared_ptr<AccountData> account) {
    // Null accounts are dropped here, so nextGoalMetCelebration can use what it takes from the
    // queue without a check.
    if (account)
        goalQueue_.push_back(std::move(account));
}

void PlayerLandingScene::checkForGoalsMet() {
    auto dm = DataManager::getInstance();
    const auto player = dm->getCurrentPlayer();
    const auto account = player ? player->savingsAccount : nullptr;
    if (account) {
        const int thisYear = yearOf(DateManager::getTodaysDateDB());
        const float ytd = amountOf(account->ytdbalance);
        const float goal = amountOf(account->goal);
        const float celebrated = amountOf(dm->getGameDataByGameAndKey(
            GameDataKeys::kGoalsGame, GameDataKeys::goalAmountKey(account->type)));
        const std::string date =
            dm->getGameDataByGameAndKey(GameDataKeys::kGoalsGame, GameDataKeys::goalDateKey(account->type));
        // Suppose the year's balance is 120 and a goal of 100 was celebrated this year: the
        // recorded 100 covers the goal and nothing is queued. Raise the goal to 110 and the
        // recorded 100 no longer covers it, so it is celebrated again. A record from another year
        // does not count.
        if (goal > 0) {
            // A goal is celebrated once a year; a higher goal reached later that year counts again.
            const bool already = yearOf(date) == thisYear && celebrated != 0 && celebrated >= goal;
            if (!already && ytd >= goal)
                cueGoalCelebration(account);
        }
    }
    if (goalQueue_.empty())
        return;
    // The direct call shows the first certificate at once instead of after one interval. The timer
    // is needed even for a single account, because it is what notices that the sheet is completed
    // and removes it.
    nextGoalMetCelebration(0);
    schedule([this](float dt) { nextGoalMetCelebration(dt); }, kGoalSeconds, kGoalKey);
}

// Each tick looks up the open sheet by name, so there is one certificate at a time and the next
// waits until the current one is completed.
void PlayerLandingScene::nextGoalMetCelebration(float) {
    Node* layer = getOverlayLayer();
    if (auto* sheet = dynamic_cast<GoalMetFOO*>(layer->getChildByName(kGoalSheetName))) {
        // Open until the child has collected the reward and its actions have run.
        if (!sheet->getCompleted())
            return;
        // The finished sheet goes before a new one is added under the same name; otherwise the
        // lookup could find the old one again.
        sheet->removeFromParentAndCleanup(true);
        if (goalQueue_.empty()) {
            unschedule(kGoalKey);
            const auto player = DataManager::getInstance()->getCurrentPlayer();
            const bool noGoal = !player || !player->savingsAccount || player->savingsAccount->goal.empty();
            // The periodic refresh leaves the goals caption alone, so it is brought up to date
            // here, after the last certificate.
            setCaption(kGoalsName, noGoal ? "Not Set!" : getGoalString());
            setCaption(kGamesName, "Snoutly Points: " + pointsText());
            return;
        }
    }
    if (goalQueue_.empty()) {
        unschedule(kGoalKey);  // nothing on screen and nothing waiting
        return;
    }
    auto account = goalQueue_.back();
    // The account leaves the queue before its sheet is created. If creation fails, that account is
    // not tried again and the next tick moves on to the one after it.
    goalQueue_.pop_back();
    const Size s = UITools::getScaleScreen();
    const Size win = Director::getInstance()->getWinSize();
    auto sheet = GoalMetFOO::create(Size(0.95f * s.width, 0.75f * s.height), account);
    if (!sheet)
        return;
    sheet->setName(kGoalSheetName);
    layer->addChild(sheet, 15);
    sheet->addCoins();
    // Starts one sheet height below the window's lower edge, so the certificate flies in from
    // below to the centre.
    sheet->setPosition(0.5f * win.width, -sheet->getContentSize().height);
    sheet->flyToPoint(Vec2(0.5f * win.width, 0.5f * win.height));
}
