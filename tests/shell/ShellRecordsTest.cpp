// The shell's mirrors of the current records, the points, the birthday greeting and the small stores.
#include <gtest/gtest.h>

#include "api/GameData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "data/InlineWorkerLauncher.h"
#include "engine/base/EngineThread.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/FixedToday.h"
#include "support/FrameDriver.h"
#include "support/SceneManagerTestPeer.h"
#include "support/TestEnvironment.h"
#include "support/TestScreens.h"

namespace {

// Each player gets the same id, so only the name tells two of them apart; it leads the saved
// parameters and the birthday key.
std::shared_ptr<PlayerData> player(const std::string& name) {
    auto p = std::make_shared<PlayerData>();
    p->id = "7";
    p->playername = name;
    return p;
}

// The using-declaration makes apply public here, so the fixture can edit the model directly
// instead of queuing an action.
struct OpenManager : DataManager {
    using DataManager::apply;
};

// SceneManager is called through static functions and keeps its state between tests, so it is
// reset at both ends. Otherwise a player or a village left by one test would show up in the next.
class ShellRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::markEngineThread();
        SceneManagerTestPeer::reset();
        dm = engine::createNode<OpenManager>();
        DataManagerTestPeer::install(dm);
        dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
    }
    void TearDown() override {
        DataManagerTestPeer::install(nullptr);
        SceneManagerTestPeer::reset();
    }
    // Places the points datum as the game data load would.
    void loadPoints(const std::string& value) {
        auto datum = std::make_shared<GameData>();
        datum->gameid = "SnoutlyPoints";
        datum->name = "SnoutlyPoints";
        datum->value = value;
        // The whole gameData list is replaced, so loading twice in one test leaves a single datum
        // and the later value is the one read.
        dm->apply([datum](DataModel& model) { model.gameData = {datum}; });
    }

    // Declared before dm because members are destroyed in reverse order: the fixture lets go of
    // the manager while the environment still stands.
    testkit::TestEnvironment env;
    std::shared_ptr<OpenManager> dm;
};

}  // namespace

// 2000000 is cut to the limit, which the second row pins at 1000000, while -5 passes through
// because there is no lower bound. Each value is checked both as the datum's text and through the
// getter, so the two cannot drift apart.
TEST_F(ShellRecords, PointsAreClampedAboveOnlyAndWrittenIntoTheLoadedDatum) {
    struct Case {
        int set;
        int kept;
    };
    loadPoints("10");
    for (const Case& c : {Case{2000000, GlobalConfigs::MAX_POINTS}, Case{GlobalConfigs::MAX_POINTS, 1000000},
                          Case{-5, -5}, Case{250, 250}}) {
        SceneManager::setPigPoints(c.set);
        EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), std::to_string(c.kept));
        EXPECT_EQ(SceneManager::getPigPoints(), c.kept);
    }
    EXPECT_TRUE(dm->getActionQueueEmpty()) << "nothing is sent";
}

// Leading blanks are skipped, one sign is accepted and reading stops at the first non-digit, so "
// 42abc" gives 42. Text with no leading number gives 0 instead of an error.
TEST_F(ShellRecords, PointsTextReadsAsALeadingWholeNumber) {
    // Must come before the first loadPoints call, since the loop leaves a datum behind.
    EXPECT_EQ(SceneManager::getPigPoints(), 0) << "no datum loaded";
    for (const auto& [text, points] : std::vector<std::pair<std::string, int>>{
             {"  42abc", 42}, {"-3", -3}, {"abc", 0}, {"", 0}, {"+8", 8}}) {
        loadPoints(text);
        EXPECT_EQ(SceneManager::getPigPoints(), points) << text;
    }
}

// A child without a points datum yet (every child the parent adds) keeps its first pay-out.
TEST_F(ShellRecords, PointsSetWithoutADatumAreKeptAndSaved) {
    // loadPoints is left out on purpose: setPigPoints has to make the value readable by itself,
    // and the save then sends that same 40.
    SceneManager::setCurrentPlayer(player("Amy"));
    SceneManager::setPigPoints(40);
    EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), "40");
    EXPECT_EQ(SceneManager::getPigPoints(), 40) << "read back, not 0";
    SceneManager::savePigPoints();
    auto queue = dm->getActionQueue();
    ASSERT_EQ(queue.size(), 1u);
    // Parameter order is player name, game id, key, value, with the number sent as text.
    EXPECT_EQ(queue[0].params, (std::vector<std::string>{"Amy", "SnoutlyPoints", "SnoutlyPoints", "40"}));
}

TEST_F(ShellRecords, SavingPointsNeedsACurrentPlayerAndRunsInTheBackground) {
    // With no current player there is no name to save under, so the call queues nothing.
    SceneManager::savePigPoints();
    EXPECT_TRUE(dm->getActionQueueEmpty());
    SceneManager::setCurrentPlayer(player("Amy"));
    loadPoints("0");
    // Differs from the loaded "0", so the queued "315" proves that the save reads the value set
    // last.
    SceneManager::setPigPoints(315);
    SceneManager::savePigPoints();
    auto queue = dm->getActionQueue();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].action.name(), "updateGame");
    EXPECT_EQ(queue[0].priority, 2);
    EXPECT_EQ(queue[0].params, (std::vector<std::string>{"Amy", "SnoutlyPoints", "SnoutlyPoints", "315"}));
}

// Seen is stored as a date under the player's name plus "Birthday" and compared with today. The
// 2026-05-09 entry therefore stops counting on 2026-05-10 without anyone clearing it.
TEST_F(ShellRecords, TheBirthdayGreetingShowsOncePerDayPerPlayerName) {
    testkit::FixedToday today(2026, 5, 9);
    EXPECT_FALSE(SceneManager::getBirthdaySeen()) << "no current player";
    SceneManager::setCurrentPlayer(player("Amy"));
    EXPECT_FALSE(SceneManager::getBirthdaySeen());
    // Passing false does not mark the greeting as seen.
    SceneManager::setBirthdaySeen(false);
    EXPECT_FALSE(SceneManager::getBirthdaySeen());
    SceneManager::setBirthdaySeen(true);
    EXPECT_TRUE(SceneManager::getBirthdaySeen());
    EXPECT_EQ(engine::Settings::shared()->getString("AmyBirthday"), "2026-05-09");
    env.reopenStores();
    EXPECT_TRUE(SceneManager::getBirthdaySeen()) << "flushed";
    today.set(2026, 5, 10);
    EXPECT_FALSE(SceneManager::getBirthdaySeen());
}

TEST_F(ShellRecords, SmallStoresStartAtTheirDefaults) {
    EXPECT_EQ(SceneManager::getVillage(), "Default");
    EXPECT_EQ(SceneManager::getDayorNight(), "day");
    EXPECT_EQ(SceneManager::getSnoutlyHat(), "");
    SceneManager::setVillage("Harbor");
    SceneManager::setSnoutlyCoat("Raincoat");
    EXPECT_EQ(SceneManager::getVillage(), "Harbor");
    EXPECT_EQ(SceneManager::getSnoutlyCoat(), "Raincoat");
    // The same reset the fixture uses must bring the defaults back, or the other tests here would
    // not start alike.
    SceneManagerTestPeer::reset();
    EXPECT_EQ(SceneManager::getVillage(), "Default");
}

TEST_F(ShellRecords, ConnectionLostIsADirectSwitchWithItsOwnTitle) {
    testkit::FrameDriver driver;
    driver.runEmptyScene("Home");
    SceneManager::setCurrentSceneTitle("Home");
    std::shared_ptr<engine::Scene> lostScreen;
    // The builder fills lostScreen when the switch asks for the screen, so the pointer stays null
    // until runConnectionLost has run.
    testkit::setScreenBuilder("Connection Lost", [&] {
        lostScreen = std::make_shared<engine::Scene>();
        return lostScreen;
    });
    SceneManager::runConnectionLost();
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Connection Lost");
    ASSERT_TRUE(lostScreen);
    // The running scene is the built screen itself, with no transition scene wrapped around it.
    EXPECT_EQ(driver.director().getRunningScene(), lostScreen);
    EXPECT_EQ(dm->getParent(), lostScreen.get()) << "the data manager rides along";
}
