// Screen switches through the transitioner: waiting on the data manager, moving the nodes that live
// across screens, the effect, and what happens to switches and back moves asked for meanwhile.
#include <gtest/gtest.h>

#include "engine/input/Event.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionPageTurn.h"
#include "shell/AchievementHost.h"
#include "shell/PickerClearer.h"
#include "shell/SceneManager.h"
#include "shell/SceneTransitioner.h"
#include "shell/SnoutlyThinkerWheel.h"
#include "support/SceneTree.h"
#include "support/ShellFixture.h"
#include "support/TestScreens.h"
#include "support/TouchInjector.h"

namespace {

class Transitions : public shellkit::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        registerAllScreens();
    }
    std::shared_ptr<engine::Scene> screen(const std::string& title) { return built.at(title); }
    bool shows(const std::string& title) { return built.count(title) && running() == built.at(title); }
};

TEST_F(Transitions, AnIdleSwitchHappensInTheSameCall) {
    SceneManager::runParentHome();
    auto scene = screen("Parent Home");
    auto turn = std::dynamic_pointer_cast<engine::TransitionPageTurn>(running());
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->getInScene(), scene);
    EXPECT_FALSE(SceneManager::getIsTransition());
    // The clearer came after the switch, into the new scene.
    EXPECT_NE(scene->getChildByName(PickerClearer::kName), nullptr);
    EXPECT_EQ(SceneTransitioner::getWaiting(), nullptr);
}

TEST_F(Transitions, TheNodesThatLiveAcrossScreensMoveWithTheirOrders) {
    // Kept from before the switch: asking the manager for itself would restart its queue check.
    auto achievements = AchievementHost::getNode();
    ASSERT_NE(achievements, nullptr);
    SceneManager::runParentHome();
    auto scene = screen("Parent Home");
    EXPECT_EQ(scene->getName(), "Parent Home");
    EXPECT_EQ(dm->getParent(), scene.get());
    EXPECT_EQ(dm->getLocalZOrder(), 10000);
    EXPECT_EQ(tips->getParent(), scene.get());
    EXPECT_EQ(tips->getLocalZOrder(), 10000);
    EXPECT_EQ(achievements->getParent(), scene.get());
    EXPECT_EQ(achievements->getLocalZOrder(), 10001);
    EXPECT_TRUE(achievements->isScheduled(AchievementManager::kCheckKey)) << "restarted by the switch";
    auto* wheel = scene->getChildByName(SceneManager::kThinkerWheelName);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->getLocalZOrder(), 1000);
    EXPECT_FALSE(wheel->isVisible());
    EXPECT_FALSE(SceneManager::getThinkerOpen()) << "a hidden overlay leaves the busy flag alone";
}

TEST_F(Transitions, APendingLoadIsWaitedForUntilTheFirstCheckAfterIt) {
    holdDataManager(1);
    SceneManager::runParentHome();
    EXPECT_TRUE(SceneManager::getIsTransition());
    driver.seconds(1.2);
    EXPECT_FALSE(shows("Parent Home"));
    EXPECT_EQ(running(), first) << "still waiting while the load runs";
    releaseDataManager();  // the load finishes now, between two checks
    // The data manager takes the success up at its next 0.2 s checks (dropping the failed navigation log
    // of a signed-out user on the way); the next 0.5 s check after that switches.
    const double finished = driver.now();
    ASSERT_TRUE(driver.until([&] { return running() != first; }, 1.5));
    EXPECT_LE(driver.now() - finished, 0.4 + 0.5 + 1e-3);
    EXPECT_FALSE(SceneManager::getIsTransition());
}

TEST_F(Transitions, AFailedLoadIsClearedAndSwitchedThrough) {
    datakit::ScriptedAction failing("failing", {datakit::failure("Nope", "X1")});
    dm->queueDataAction(failing.item(0));
    dm->checkState(0.f);
    SceneManager::runParentHome();
    releaseDataManager();
    ASSERT_TRUE(driver.until([&] { return running() != first; }, 2.0));
    driver.seconds(0.6);
    EXPECT_TRUE(shows("Parent Home"));
    EXPECT_NE(dm->getManagerState(), DataManager::kError);
    EXPECT_FALSE(SceneManager::getIsTransition());
}

TEST_F(Transitions, ALostConnectionDivertsBeforeAndDuringTheWait) {
    testkit::setScreenBuilder("Connection Lost", [this] {
        auto scene = engine::Scene::create("lost");
        built["Connection Lost"] = scene;
        return scene;
    });
    SceneManager::setConnectionLost(true);
    SceneManager::runParentHome();
    EXPECT_TRUE(shows("Connection Lost"));
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Connection Lost");
    EXPECT_EQ(queued("addOwnerLog"), 0);

    // Raised while a switch waits: the data manager's check diverts, and nothing stays waiting.
    SceneManager::setConnectionLost(false);
    SceneManager::storeSceneTitle("Home");
    holdDataManager(1);
    SceneManager::runParentBank();
    ASSERT_TRUE(SceneManager::getIsTransition());
    SceneManager::setConnectionLost(true);
    driver.seconds(0.3);
    EXPECT_EQ(running()->getName(), "lost");
    EXPECT_FALSE(SceneManager::getIsTransition()) << "the waiting switch is given up";
    releaseDataManager();
    driver.seconds(1.0);
    EXPECT_EQ(running()->getName(), "lost");
}

TEST_F(Transitions, TouchFlagsAreClearedShortlyAfterEntry) {
    SceneManager::runParentHome();
    // A widget of the old screen raises them during the effect.
    SceneManager::setPickerOpen(true);
    SceneManager::setOverlayOpen(true);
    driver.seconds(0.15);
    EXPECT_TRUE(SceneManager::getPickerOpen());
    driver.seconds(0.1);
    EXPECT_FALSE(SceneManager::getPickerOpen());
    EXPECT_FALSE(SceneManager::getOverlayOpen());
    EXPECT_EQ(screen("Parent Home")->getChildByName(PickerClearer::kName), nullptr) << "it removed itself";
}

TEST_F(Transitions, TheClearerCountsFromEntryNotFromTheRequest) {
    holdDataManager(1);
    SceneManager::runParentHome();
    driver.seconds(1.2);
    releaseDataManager();
    ASSERT_TRUE(driver.until([&] { return running() != first; }, 2.0));
    SceneManager::setOverlayOpen(true);
    driver.seconds(0.1);
    EXPECT_TRUE(SceneManager::getOverlayOpen()) << "the wait did not count";
    driver.seconds(0.15);
    EXPECT_FALSE(SceneManager::getOverlayOpen());
}

TEST_F(Transitions, ASecondSwitchDuringTheWaitIsTheOnlyOneToComplete) {
    // Runner rows skip the clean-up, so the first transitioner's check would otherwise go on.
    holdDataManager(1);
    SceneManager::runDashToll();
    SceneManager::runDashGame();
    releaseDataManager();
    driver.seconds(2.5);
    EXPECT_TRUE(shows("Dash"));
    EXPECT_FALSE(SceneManager::getIsTransition());
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dash");
}

TEST_F(Transitions, ASwitchDuringTheEffectEndsOnTheLaterScreen) {
    SceneManager::runParentHome();
    ASSERT_TRUE(std::dynamic_pointer_cast<engine::TransitionScene>(running()));
    driver.seconds(0.1);
    holdDataManager(1);  // so the second switch has to wait while the page still turns
    SceneManager::runParentBank();
    auto waiting = SceneTransitioner::getWaiting();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->getParent(), screen("Parent Home").get()) << "on the scene being shown";
    driver.seconds(0.6);
    releaseDataManager();
    driver.seconds(2.0);
    EXPECT_TRUE(shows("Parent Bank"));
    EXPECT_FALSE(SceneManager::getIsTransition());
}

TEST_F(Transitions, TheBusyWheelTurnsOnAfterItsMove) {
    holdDataManager(1);
    dm->checkState(0.f);
    auto* layer = testkit::findFirst<SnoutlyThinkerLayer>(*dm);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->isVisible());
    ASSERT_TRUE(layer->isAnimationActive());
    SceneManager::runParentHome();
    releaseDataManager();
    ASSERT_TRUE(driver.until([&] { return running() != first; }, 2.0));
    // A new action keeps the wheel up in the new scene.
    holdDataManager(1);
    dm->checkState(0.f);
    auto* sprite = layer->getWheel()->getWheelSprite();
    const float before = sprite->getRotation();
    driver.seconds(0.3);
    EXPECT_NE(sprite->getRotation(), before);
}

TEST_F(Transitions, BackDuringTheWaitIsRefusedAndDuringTheEffectReachesNobody) {
    SceneManager::runHome();
    driver.seconds(0.6);
    SceneManager::runParentHome();
    driver.seconds(0.6);
    ASSERT_TRUE(shows("Parent Home"));
    // Home queued; a switch waits on a load.
    holdDataManager(1);
    SceneManager::runParentBank();
    ASSERT_TRUE(SceneManager::getIsTransition());
    {
        testkit::LogCapture log;
        testkit::TouchInjector().backKey();
        SceneManager::runPreviousScene();
        EXPECT_TRUE(log.contains("Hardware Back Key Pressed but transition:(1)"));
        EXPECT_TRUE(log.contains("Back move refused"));
    }
    releaseDataManager();
    ASSERT_TRUE(driver.until(
        [&] { return std::dynamic_pointer_cast<engine::TransitionScene>(running()) != nullptr; }));
    // During the page turn the back key reaches nobody.
    testkit::TouchInjector().backKey();
    driver.seconds(0.6);
    EXPECT_TRUE(shows("Parent Bank"));
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Parent Bank");
    // Afterwards one press is one step: the newest queued title, "Home" before it.
    testkit::TouchInjector().backKey();
    driver.seconds(0.6);
    EXPECT_TRUE(shows("Parent Home"));
    EXPECT_EQ(testkit::takeBackQueue(), std::vector<std::string>{"Home"});
}

}  // namespace
