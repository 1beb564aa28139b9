// The run state: its start and reset values, the dash cap, copied lists and the ranged draw.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Random.h"
#include "games/dash/DataStorage.h"
#include "shell/SceneManager.h"
#include "support/LogCapture.h"
#include "support/ScriptedDraws.h"

namespace {

// Checks the dash game's run state: start values, what a reset touches and spares, the dash cap,
// list copying and integer draws. The state is static and outlives a test, so the fixture restores
// the start values both before and after each one, and no test depends on the order they run in.
// The draw tests go from real randomness through scripted values to a random device that cannot be
// opened.
class DataStorageTest : public ::testing::Test {
  protected:
    void SetUp() override { DataStorage::restoreStartValuesForTests(); }
    void TearDown() override { DataStorage::restoreStartValuesForTests(); }
};

TEST_F(DataStorageTest, AFreshProgramStartsAtLevelOneWithOneDash) {
    EXPECT_FALSE(DataStorage::getGameRunning());
    EXPECT_EQ(DataStorage::getScore(), 0);
    EXPECT_EQ(DataStorage::getLevel(), 1);
    EXPECT_EQ(DataStorage::getLap(), 1);
    EXPECT_EQ(DataStorage::getDashes(), 1);
    EXPECT_EQ(DataStorage::getLevelScore(), 0);
    EXPECT_FALSE(DataStorage::getMusicLoaded());
    EXPECT_TRUE(DataStorage::getFirstDash());
    EXPECT_FLOAT_EQ(DataStorage::getSpeed(), 1.0f);
    EXPECT_FALSE(DataStorage::getJoystickControls());
    EXPECT_EQ(DataStorage::getProgress(), 0);
    EXPECT_TRUE(DataStorage::getLastTenQuestions().empty());
}

TEST_F(DataStorageTest, DashesAreCappedAtFiveWithNoLowerLimit) {
    // 7 is cut to 5, the cap itself passes, and 0 and 3 are stored as given.
    for (auto [given, stored] : {std::pair{7, 5}, {5, 5}, {0, 0}, {3, 3}}) {
        DataStorage::setDashes(given);
        EXPECT_EQ(DataStorage::getDashes(), stored) << given;
    }
}

TEST_F(DataStorageTest, AResetStartsANewGameAndKeepsTheControlModeSpeedRunningFlagAndQuestions) {
    // Every value is moved off its start value first, so that a field that was reset can be told
    // from one that was kept.
    DataStorage::setGameRunning(true);
    DataStorage::setScore(120);
    DataStorage::setLevel(7);
    DataStorage::setLap(4);
    DataStorage::setDashes(4);
    DataStorage::setLevelScore(85);
    DataStorage::setMusicLoaded(true);
    DataStorage::setFirstDash(false);
    DataStorage::setSpeed(2.0f);
    DataStorage::setJoystickControls(true);
    DataStorage::setProgress(13);
    DataStorage::setLastTenQuestions({4, 8, 15});

    DataStorage::resetToDefault();

    EXPECT_EQ(DataStorage::getLevel(), 1);
    EXPECT_EQ(DataStorage::getLap(), 1);
    EXPECT_EQ(DataStorage::getDashes(), 1);
    EXPECT_TRUE(DataStorage::getFirstDash());
    EXPECT_EQ(DataStorage::getScore(), 0);
    EXPECT_EQ(DataStorage::getLevelScore(), 0);
    EXPECT_EQ(DataStorage::getProgress(), 0);
    EXPECT_FALSE(DataStorage::getMusicLoaded());
    // From here on come the fields a reset must leave alone; each still holds what was set above.
    EXPECT_TRUE(DataStorage::getGameRunning());
    EXPECT_FLOAT_EQ(DataStorage::getSpeed(), 2.0f);
    EXPECT_TRUE(DataStorage::getJoystickControls());
    EXPECT_EQ(DataStorage::getLastTenQuestions(), (std::vector<int>{4, 8, 15}));
}

TEST_F(DataStorageTest, TheQuestionListIsCopiedInAndOut) {
    std::vector<int> given{1, 2, 3};
    DataStorage::setLastTenQuestions(given);
    // Changes the caller's list after storing it, and then the returned list; neither change may
    // reach the stored one.
    given.push_back(4);
    auto out = DataStorage::getLastTenQuestions();
    out[0] = 99;
    EXPECT_EQ(DataStorage::getLastTenQuestions(), (std::vector<int>{1, 2, 3}));
    // Storing the list's own current content back must not lose it.
    DataStorage::setLastTenQuestions(DataStorage::getLastTenQuestions());
    EXPECT_EQ(DataStorage::getLastTenQuestions(), (std::vector<int>{1, 2, 3}));
}

TEST_F(DataStorageTest, RangedDrawsCoverTheClosedRange) {
    EXPECT_EQ(DataStorage::getRandomIntInRange(3, 3), 3);
    // A reversed range gives its first bound instead of failing.
    EXPECT_EQ(DataStorage::getRandomIntInRange(5, 2), 5);
    std::set<int> seen;
    // Stops once both ends have been seen. With 101 equally likely values, missing one end in
    // 20000 draws has a chance of about e to the power of -199.
    for (int i = 0; i < 20000 && (!seen.count(0) || !seen.count(100)); ++i) {
        const int v = DataStorage::getRandomIntInRange(0, 100);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 100);
        seen.insert(v);
    }
    EXPECT_TRUE(seen.count(0));
    EXPECT_TRUE(seen.count(100));
}

TEST_F(DataStorageTest, ScriptedDrawsComeOutInOrder) {
    testkit::ScriptedDraws draws({7, 0, 100});
    EXPECT_EQ(DataStorage::getRandomIntInRange(0, 10), 7);
    // Even a range of one value uses up a draw: otherwise the 0 would still be waiting for the
    // next call, which expects 100.
    EXPECT_EQ(DataStorage::getRandomIntInRange(0, 0), 0);
    EXPECT_EQ(DataStorage::getRandomIntInRange(1, 100), 100);
    EXPECT_EQ(draws.remaining(), 0u);
}

TEST_F(DataStorageTest, ADeviceThatCannotBeOpenedStillDrawsAndLogsOnce) {
    testkit::LogCapture log;
    // Without a process seed, new sources have to be seeded some other way, here with a device
    // path that does not open.
    engine::Random::clearProcessSeed();
    DataStorage::setRandomDeviceForTests("/nonexistent/random-device");
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // -1 lies outside 0 to 9, so a value that no draw assigned cannot pass for a real one.
        int v = -1, fresh = -1;
        EXPECT_NO_THROW(v = DataStorage::getRandomIntInRange(0, 9));
        EXPECT_NO_THROW(v = SceneManager::getRandomIntInRange(0, 9));
        EXPECT_NO_THROW(fresh = engine::Random().nextInt(0, 9));  // a new source takes a new seed
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        seen.insert(fresh);
    }
    // If every new source fell back to one fixed seed, all 200 first draws would be equal and the
    // set would hold one value.
    EXPECT_GT(seen.size(), 1u);
    size_t lines = 0;
    for (const auto& line : log.lines()) lines += line.find("cannot be opened") != std::string::npos;
    // 600 draws, 200 of them from new sources, may report the failure only once.
    EXPECT_EQ(lines, 1u);
}

}  // namespace
