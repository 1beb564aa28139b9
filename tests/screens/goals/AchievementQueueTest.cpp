// The pop-up queue of earned achievements on running screens: one card at a time in the answer's
// order, never over an overlay, the busy indicator or a transition, held for a screen that can show
// it, and its check armed once per screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/GameData.h"
#include "api/PlayerAchievementData.h"
#include "data/DataModel.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "screens/goals/AchievementManager.h"
#include "screens/goals/AchievementScene.h"
#include "screens/goals/GoalScene.h"
#include "shell/SceneManager.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/widgets/buttons/AchievementScroller.h"
#include "ui/widgets/buttons/TextureButton.h"
#include "ui/widgets/cards/AchievementPanel.h"

using namespace engine;

namespace {

// Builds one achievement as the service sends it, with a date in "achieved" so that it counts as
// earned. The texts are joined without escaping, so ids and rewards must hold no quotes.
std::string earned(const std::string& id, const std::string& reward) {
    return R"({"id":")" + id + R"(","name":"Badge )" + id +
           R"(","description":"Well done","achieved":"2017-06-15",)"
           R"("reward":")" +
           reward + R"(","type":"Trophy"})";
}

// The tests put achievements into the shared queue, through a save's answer or directly, and watch
// which card appears on the current screen. The manager looks for a chance every half second and
// hangs a card on the screen that carries the current title; the tests move time past those checks
// or call nextPanel() themselves. The manager outlives a screen change but the screen does not, so
// a test that changes screens must point `screen` at the new one before asking what is showing.
class AchievementQueueTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        ada = datakit::makePlayer("7", "Ada");
        auto points = std::make_shared<GameData>();
        points->gameid = "SnoutlyPoints";
        points->name = "SnoutlyPoints";
        // The starting 5 is the base for the later total: 5 + 10 + 20 + 30 is 65.
        points->value = "5";
        dm->apply([&](DataModel& m) {
            m.players = {ada};
            m.currentPlayer = ada;
            m.gameData = {points};
        });
        screen = showTitle("Lessons");
        // A fatal failure here keeps the test body from running, so the tests can use the screen
        // without checking it again.
        ASSERT_TRUE(screen);
        queue = AchievementManager::getInstance();
    }
    // The card on screen; one dismissed stays named so for the 0.2 s before it removes itself.
    AchievementPanel* showing() {
        // The lookup can still find a card that was just dismissed, so a hidden one counts as no
        // card.
        auto* card = screen->getChildByName<AchievementPanel>(AchievementManager::kShowingName);
        return card && card->isVisible() ? card : nullptr;
    }
    // No card and a card without data both give an empty text, so a comparison fails cleanly
    // instead of following a null pointer.
    std::string showingId() {
        auto* card = showing();
        return card && card->getAchievementData() ? card->getAchievementData()->id : "";
    }
    // The date makes it an earned achievement.
    std::shared_ptr<PlayerAchievementData> record(const std::string& id) {
        auto a = datakit::makeAchievement(id, "1");
        a->name = id;
        a->achieved = "2017-06-01";
        return a;
    }

    std::shared_ptr<PlayerData> ada;
    // Not owned: the running scene keeps it alive, and a screen change leaves this pointing at the
    // old one until it is assigned again.
    Node* screen = nullptr;
    std::shared_ptr<AchievementManager> queue;
};

TEST_F(AchievementQueueTest, ThreeFromOneAnswerShowOneAtATimeInOrder) {
    // The save's answer carries the three; the save of the points they give answers plainly.
    service.onSequence("updategamedata", {R"({"status":"success","achievements":[)" + earned("a1", "10") +
                                              "," + earned("a2", "20") + "," + earned("a3", "30") + "]}",
                                          R"({"status":"success"})"});
    // An ordinary save of a score sets everything off; the achievements come back in its answer.
    dm->queueDataAction(DM_ACTION(updateGame), {"Ada", "Dash", "HiScore", "12"}, 2);
    ASSERT_TRUE(driver.until([&] { return showing() != nullptr; }, 3.0));
    // All three rewards are already credited when the first card appears, so the points do not
    // wait for the cards to be seen.
    EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), "65") << "each reward once";

    std::vector<std::string> order;
    std::vector<double> shownAt;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(driver.until([&] { return showing() != nullptr; }, 3.0)) << i;
        order.push_back(showingId());
        shownAt.push_back(driver.now());
        EXPECT_TRUE(showing()->isVisible());
        EXPECT_TRUE(SceneManager::getOverlayOpen());
        EXPECT_EQ(showing()->getLocalZOrder(), 10001);
        // Nothing else comes while it is up.
        driver.seconds(1.2);
        EXPECT_EQ(showingId(), order.back());
        // Dismissing clears the overlay flag at once, which lets a later check bring the next
        // card.
        showing()->dismissPanel(nullptr);
        EXPECT_FALSE(SceneManager::getOverlayOpen());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "a3"}));
    for (size_t i = 1; i < shownAt.size(); ++i) EXPECT_GE(shownAt[i] - shownAt[i - 1], 0.5 - 1e-6);
    // Two more checks run on an empty queue, which must not show a card again.
    driver.seconds(1.0);
    EXPECT_EQ(showing(), nullptr);
    EXPECT_EQ(queue->getQueueSize(), 0u);
    // Showing the cards has not added the rewards a second time.
    EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), "65");
    EXPECT_EQ(service.last("updategamedata").field("value"), "65") << "the points shown are saved";
    EXPECT_EQ(effectsPlayed(AchievementPanel::kTrumpets), 3u) << "each card celebrates";
}

// Each guard has to stop both ways in, the timed check and a direct nextPanel(), and the entry
// must stay queued through all of them.
TEST_F(AchievementQueueTest, WaitsForOverlaysTheBusyIndicatorAndTransitions) {
    // Set before queuing, so that the card cannot appear before the guards are tried.
    SceneManager::setOverlayOpen(true);
    queue->addPanelToQueue(record("a1"));
    EXPECT_TRUE(SceneManager::getOverlayOpen()) << "queuing leaves the overlay flag alone";
    // Plain function pointers let the static setters and the lambda, which captures nothing, share
    // one table.
    struct Guard {
        const char* name;
        void (*set)(bool);
    } guards[] = {{"overlay", SceneManager::setOverlayOpen},
                  {"busy",
                   [](bool on) {
                       // The busy layers are told apart by address, so switching on and off must
                       // pass the same one; being static, it keeps its address between calls.
                       static const int overlay = 0;  // a busy layer showing, as the layers report it
                       SceneManager::noteBusyOverlay(&overlay, on);
                   }},
                  {"transition", SceneManager::setIsTransition}};
    // No time passes between this and the first guard, so no check can slip through the gap. The
    // same holds between one guard and the next.
    SceneManager::setOverlayOpen(false);
    for (const auto& g : guards) {
        SCOPED_TRACE(g.name);
        g.set(true);
        // Long enough for two timed checks to be turned away.
        driver.seconds(1.1);
        EXPECT_EQ(showing(), nullptr);
        queue->nextPanel();
        EXPECT_EQ(showing(), nullptr);
        g.set(false);
    }
    // Just over one half-second period: with every guard released, the next check is enough.
    driver.seconds(0.55);
    EXPECT_EQ(showingId(), "a1");
}

// A null is counted when it is added and removed only when its turn comes, using up one call
// without showing anything. No time runs in this test, so the sizes reflect the direct calls
// alone.
TEST_F(AchievementQueueTest, ANullEntryIsDropped) {
    queue->addPanelToQueue(nullptr);
    queue->addPanelToQueue(record("a1"));
    EXPECT_EQ(queue->getQueueSize(), 2u);
    queue->nextPanel();
    EXPECT_EQ(queue->getQueueSize(), 1u);
    EXPECT_EQ(showing(), nullptr);
    queue->nextPanel();
    EXPECT_EQ(showingId(), "a1");
}

TEST_F(AchievementQueueTest, WithoutAScreenOfTheTitleTheCardWaitsForTheNextScreen) {
    // The title now matches no screen, so the manager finds nothing to hang the card on.
    SceneManager::setCurrentSceneTitle("Nowhere");
    queue->addPanelToQueue(record("a1"));
    driver.seconds(1.1);
    // The entry leaves the queue only when it can be shown, so failed checks do not lose it.
    EXPECT_EQ(queue->getQueueSize(), 1u);
    EXPECT_EQ(showing(), nullptr);

    screen = showTitle("Goals");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver.until([&] { return showing() != nullptr; }, 1.0));
    EXPECT_EQ(showingId(), "a1");
    EXPECT_EQ(queue->getQueueSize(), 0u);
}

TEST_F(AchievementQueueTest, ACardOpenWhenLeavingGoesWithItsScreen) {
    queue->addPanelToQueue(record("a1"));
    queue->addPanelToQueue(record("a2"));
    ASSERT_TRUE(driver.until([&] { return showing() != nullptr; }, 1.0));
    EXPECT_EQ(showingId(), "a1");
    SceneManager::setOverlayOpen(false);  // the switch clears it in any case
    // The first card is a child of the old screen and goes with it, while the second is still in
    // the queue, which survives the change.
    screen = showTitle("Goals");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver.until([&] { return showing() != nullptr; }, 1.0));
    EXPECT_EQ(showingId(), "a2") << "the first is gone with its screen";
}

TEST_F(AchievementQueueTest, AnAchievementEarnedOnTheGoalScreenPopsUpThenStandsOnItsShelf) {
    // The real screens replace the test's plain ones here, since the shelf and its lock are what
    // is checked at the end.
    testkit::setScreenBuilder("Goals", [] { return GoalScene::scene(); });
    testkit::setScreenBuilder("Achievements", [] { return AchievementScene::scene(); });
    // It has the same id as the one in the coming answer and no date, so the case starts with a
    // locked badge.
    auto locked = datakit::makeAchievement("g1", "15");
    locked->name = "Goal Getter";
    locked->type = "Trophy";
    dm->apply([&](DataModel& m) { m.achievements = {locked}; });
    screen = showTitle("Goals");
    ASSERT_TRUE(dynamic_cast<GoalScene*>(screen));

    // The points save after the goal brings the achievement with its answer.
    service.on("updategamedata", R"({"status":"success","achievements":[)" + earned("g1", "15") + "]}");
    dm->queueDataAction(DM_ACTION(updateGame), {"Ada", "SnoutlyPoints", "SnoutlyPoints", "5"}, 2);
    ASSERT_TRUE(driver.until([&] { return showing() != nullptr; }, 3.0));
    EXPECT_EQ(showingId(), "g1");
    EXPECT_EQ(effectsPlayed(AchievementPanel::kTrumpets), 1u);
    showing()->dismissPanel(nullptr);
    // A dismissed card needs 0.2 s to remove itself, so it is gone before the next screen opens.
    driver.seconds(0.3);

    auto* trophyCase = dynamic_cast<AchievementScene*>(showTitle("Achievements"));
    ASSERT_TRUE(trophyCase);
    const auto& trophies = trophyCase->getTrophyShelf()->getButtons();
    // Still one badge: the answer updated the locked record instead of adding a second one.
    ASSERT_EQ(trophies.size(), 1u);
    EXPECT_EQ(trophies[0]->getName(), "g1");
    EXPECT_FALSE(trophies[0]->getLockSprite()->isVisible()) << "earned now";
}

// A manager of its own counts its checks, so the schedule can be counted.
class CountingManager : public AchievementManager {
  public:
    // Replacing the check means that nothing is taken from a queue and each run of the timer shows
    // up as one count.
    void checkPanelQueue(float) override { ++checks; }
    int checks = 0;
};

// Arming has to be repeatable because both the switch and the new screen's entry do it.
TEST_F(AchievementQueueTest, ArmingTwiceSchedulesOnceAndASwitchCancelsTheCheck) {
    auto counting = engine::createNode<CountingManager>();
    ASSERT_TRUE(counting);
    // It must be in the running scene, or its timer would not run.
    running()->addChild(counting);
    counting->schedulePanelQueue();
    counting->schedulePanelQueue();
    // At one check every 0.5 s, 1.02 s holds two. Two timers side by side would have counted four.
    driver.seconds(1.02);
    EXPECT_EQ(counting->checks, 2);

    // The single manager: a switch takes it out with clean-up and arms it again in the new scene at
    // once, whatever screen that is; the new screen's entry finds it armed.
    ASSERT_TRUE(queue->isScheduled(AchievementManager::kCheckKey));
    SceneManager::runGoal();
    // Waiting for the transition itself lets the next check look at the middle of the switch,
    // before the new screen has taken over.
    ASSERT_TRUE(
        driver.until([&] { return dynamic_cast<TransitionScene*>(running().get()) != nullptr; }, 3.0));
    EXPECT_TRUE(queue->isScheduled(AchievementManager::kCheckKey)) << "re-armed by the switch";
    ASSERT_TRUE(settle());
    // After the transition the manager belongs to the final scene, on the same high layer as
    // before and with its check still armed.
    EXPECT_EQ(queue->getParent(), running().get());
    EXPECT_EQ(queue->getLocalZOrder(), 10001);
    EXPECT_TRUE(queue->isScheduled(AchievementManager::kCheckKey));
}

}  // namespace
