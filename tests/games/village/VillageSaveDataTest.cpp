// The village's save rows: keys, the older device copies, the merge of plot rows, the slot prefix, the
// tutorial start and the queued writes; then the writes through the real data manager against the
// loopback service.
#include <gtest/gtest.h>

#include "api/GameData.h"
#include "engine/platform/Settings.h"
#include "games/village/SVSaveData.h"
#include "support/SaveActionsFixture.h"
#include "support/SceneManagerTestPeer.h"
#include "tests/games/village/VillageFixture.h"
#include "tests/games/village/VillageRows.h"

using datakit::describe;
using datakit::Queued;

namespace {

using Plots = SVSaveData::Plots;
using Names = SVSaveData::Names;

// Pads the list to the ten entries that the copy below relies on. {"Park", "School"} becomes Park,
// School and eight times "No"; with an empty fill the other eight are "", which stands for plots
// without a row.
Plots plotsOf(std::vector<std::string> names, const std::string& fill = "No") {
    names.resize(10, fill);
    Plots out;
    std::copy(names.begin(), names.end(), out.begin());
    return out;
}

// These tests read the queue and the model without sending anything. rows() and device() set the
// two sources a village is read from, the service's rows and the device copy, and each stays as
// set until a test changes it.
class VillageSaveTest : public villagetest::VillageTest {
  protected:
    // Replaces the loaded game data by these "Village" rows.
    void rows(const std::vector<std::pair<std::string, std::string>>& pairs) {
        dm->apply([&](DataModel& m) {
            // The whole list goes, rows of other games included, so a table case sees its own rows
            // and none of the case before. An empty list of pairs therefore means "nothing on the
            // service".
            m.gameData.clear();
            for (const auto& [key, value] : pairs) {
                auto datum = std::make_shared<GameData>();
                datum->gameid = "Village";
                datum->name = key;
                datum->value = value;
                m.gameData.push_back(datum);
            }
        });
    }
    // rows() does not touch these settings, so a loop over cases has to remove the key itself.
    void device(const std::string& key, const std::string& value) {
        engine::Settings::shared()->setString(key, value);
    }
    // The player becomes both the only one in the list and the current one. The name, not the id
    // "7", is what the queued items carry as their first parameter.
    void setPlayer(const std::string& name) {
        auto player = datakit::makePlayer("7", name);
        dm->apply([&](DataModel& m) {
            m.players = {player};
            m.currentPlayer = player;
        });
    }
};

}  // namespace

// Slots count from 1 and plots from 0, so the tenth plot of slot 3 is "V3Plot9". The last case
// holds a village name with percent signs: used as a format string it would read arguments that
// don't exist, so the name has to come through unchanged.
TEST_F(VillageSaveTest, KeysAreJoinedNeverFormatted) {
    EXPECT_EQ(SVSaveData::nameKey(2), "V2Name");
    EXPECT_EQ(SVSaveData::plotKey(3, 9), "V3Plot9");
    EXPECT_EQ(SVSaveData::plotKey(1, 0), "V1Plot0");
    EXPECT_EQ(SVSaveData::dateKey(1), "V1Date");
    // The overloads that take a prefix give the same keys as those that take a number, so code
    // holding just the result of getSlotPrefix reaches the same rows.
    EXPECT_EQ(SVSaveData::plotKey("V2", 4), "V2Plot4");
    EXPECT_EQ(SVSaveData::dateKey("V3"), "V3Date");
    EXPECT_EQ(SVSaveData::builtKey("Pig Town"), "Pig TownSVBuilt");
    EXPECT_EQ(SVSaveData::builtKey("100% %s %n"), "100% %s %nSVBuilt");
}

// The device list gives the names first, then a row that isn't empty replaces the name of its
// slot. "Alpha*Beta*Gamma*" with V2Name "Delta" shows Alpha, Delta, Gamma.
TEST_F(VillageSaveTest, TheNamesTheChooserShows) {
    struct Case {
        const char* what;
        const char* deviceNames;  // nullptr: no device copy
        std::vector<std::pair<std::string, std::string>> rows;
        Names names;
    };
    // A missing or empty list gives "New Village" three times, but once the list has text, its
    // empty parts stay empty: "*Beta*" leaves slots 1 and 3 blank. A last name without a star
    // still counts here, unlike the last building in parseBuilt.
    const std::vector<Case> cases = {
        {"nothing at all", nullptr, {}, {"New Village", "New Village", "New Village"}},
        {"an empty copy", "", {}, {"New Village", "New Village", "New Village"}},
        {"a row beside the older list",
         "Alpha*Beta*Gamma*",
         {{"V2Name", "Delta"}},
         {"Alpha", "Delta", "Gamma"}},
        {"text after a third star", "Alpha*Beta*Gamma*Omega*Psi", {}, {"Alpha", "Beta", "Gamma"}},
        {"no star at all", "Alpha", {}, {"Alpha", "", ""}},
        {"empty parts", "*Beta*", {}, {"", "Beta", ""}},
        {"an empty row does not replace",
         "Alpha*Beta*Gamma*",
         {{"V1Name", ""}, {"V3Name", "Zed"}},
         {"Alpha", "Beta", "Zed"}},
        {"rows alone",
         nullptr,
         {{"V1Name", "One"}, {"V2Name", "New Village"}},
         {"One", "New Village", "New Village"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting outlives a case. Without the removal "rows alone" would still find
        // "Alpha*Beta*Gamma*" and show Gamma in slot 3 instead of "New Village".
        engine::Settings::shared()->remove(SVSaveData::kNamesKey);
        if (c.deviceNames)
            device(SVSaveData::kNamesKey, c.deviceNames);
        rows(c.rows);
        EXPECT_EQ(SVSaveData::getVillageNames(), c.names);
    }
}

// Plot by plot, a row that isn't empty wins over the device copy, and `stored` tells whether there
// was at least one such row. Park, School, Gobblers with rows for plots 1 and 4 gives Park, Mail
// Center, Gobblers, No, Mayor's House, then "No" to the end.
TEST_F(VillageSaveTest, TheDeviceCopyOfTheBuildingsMergedWithThePlotRows) {
    const std::string ten = "Buses*Park*No*School*Mayor's House*No*No*No*No*Cars*";
    struct Case {
        const char* what;
        std::string copy;
        Plots rows;
        Plots buildings;
        bool stored;
    };
    // Ten empty strings, not ten times "No": a "No" is a stored value, which would replace the
    // device copy and set `stored`.
    const Plots none = plotsOf({}, "");
    // Only an entry closed by a star counts, so "Park*School" holds Park alone. Plots past the end
    // of the copy become "No", an empty entry between stars stays empty, and entries after the
    // tenth are dropped.
    const std::vector<Case> cases = {
        {"nothing stored", "", none, plotsOf({}), false},
        {"ten entries", ten, none,
         plotsOf({"Buses", "Park", "No", "School", "Mayor's House", "No", "No", "No", "No", "Cars"}), false},
        {"fewer than ten", "Park*School*", none, plotsOf({"Park", "School"}), false},
        {"more than ten", ten + "Gobblers*Toy Express*", none,
         plotsOf({"Buses", "Park", "No", "School", "Mayor's House", "No", "No", "No", "No", "Cars"}), false},
        {"text after the last star", "Park*School", none, plotsOf({"Park"}), false},
        {"an empty entry stays empty", "*Park*", none, plotsOf({"", "Park"}), false},
        {"rows partly empty", "Park*School*Gobblers*",
         plotsOf({"", "Mail Center", "", "", "Mayor's House"}, ""),
         plotsOf({"Park", "Mail Center", "Gobblers", "No", "Mayor's House"}), true},
        {"a row of No still counts", "Park*", plotsOf({"No"}, ""), plotsOf({"No"}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto merged = SVSaveData::mergePlots(SVSaveData::parseBuilt(c.copy), c.rows);
        EXPECT_EQ(merged.buildings, c.buildings);
        EXPECT_EQ(merged.stored, c.stored);
    }
}

// The prefix comes from comparing the village's name, case included, with the names the chooser
// shows. If slots 2 and 3 share a name the lower one wins, and a name found in no slot gives "V1".
TEST_F(VillageSaveTest, TheSlotPrefixAndTheTutorialStart) {
    struct Case {
        const char* what;
        const char* deviceNames;
        std::vector<std::pair<std::string, std::string>> rows;
        const char* village;
        const char* prefix;
    };
    const std::vector<Case> cases = {
        {"slot 2's row", nullptr, {{"V2Name", "Delta"}, {"V3Name", "Delta"}}, "Delta", "V2"},
        {"slot 3's row", nullptr, {{"V2Name", "Beta"}, {"V3Name", "Gamma"}}, "Gamma", "V3"},
        {"no match", nullptr, {{"V2Name", "Beta"}}, "Zed", "V1"},
        {"slot 1 holds another name", nullptr, {{"V1Name", "Alpha"}, {"V2Name", "Beta"}}, "Zed", "V1"},
        {"slot 1's own", nullptr, {{"V1Name", "Alpha"}}, "Alpha", "V1"},
        {"case counts", nullptr, {{"V2Name", "Delta"}}, "delta", "V1"},
        // Named only by the older list: the slot it was shown in, not slot 1's plots.
        {"older list, slot 2", "Alpha*Beta*Gamma*", {}, "Beta", "V2"},
        {"older list, slot 3", "Alpha*Beta*Gamma*", {}, "Gamma", "V3"},
        {"a row replaces the older name", "Alpha*Beta*Gamma*", {{"V2Name", "New Village"}}, "Beta", "V1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Same clearing as for the chooser's names: a list left from an earlier case could match a
        // village that this case expects to be unknown.
        engine::Settings::shared()->remove(SVSaveData::kNamesKey);
        if (c.deviceNames)
            device(SVSaveData::kNamesKey, c.deviceNames);
        rows(c.rows);
        EXPECT_EQ(SVSaveData::getSlotPrefix(c.village), c.prefix);
    }
    // Exact text decides, so "mayor's house" in small letters still starts the tutorial, as do an
    // empty row and another building. Only the house and the mansion that may replace it are seen
    // to end it.
    for (const char* row : {"", "No", "Park", "mayor's house"})
        EXPECT_TRUE(SVSaveData::startsTutorial(row)) << row;
    for (const char* row : {"Mayor's House", "Mayor's Mansion"})
        EXPECT_FALSE(SVSaveData::startsTutorial(row)) << row;
}

// Three loads against one device copy: without rows, with rows, and without a player. The queue is
// inspected but not run, so the first load's items don't turn into rows for the second; rows()
// supplies those.
TEST_F(VillageSaveTest, LoadingMovesTheBuildingsToTheServiceOnce) {
    setPlayer("Amy");
    // The device copy alone: shown, written once at priority 2, and the tutorial starts.
    device(SVSaveData::kNamesKey, "Alpha*Beta*");
    device("BetaSVBuilt", "Park*No*No*No*Mayor's House*");
    // With no name row the slot comes from the device list, where Beta is second, hence "V2"
    // below.
    rows({});
    auto loaded = SVSaveData::loadVillage("Beta");
    EXPECT_EQ(loaded.prefix, "V2");
    EXPECT_TRUE(loaded.tutorial);  // read from the service's row, before the move
    EXPECT_TRUE(loaded.moved);
    EXPECT_EQ(loaded.buildings, plotsOf({"Park", "No", "No", "No", "Mayor's House"}));
    // All ten plots are expected, the "No" ones too. A "No" row counts as stored when plots are
    // merged, so once these rows are on the service a later load has nothing to move.
    std::vector<Queued> expected;
    for (int p = 0; p < 10; ++p)
        expected.push_back(
            {"updateGame", {"Amy", "Village", "V2Plot" + std::to_string(p), loaded.buildings[size_t(p)]}, 2});
    EXPECT_EQ(describe(dm->getActionQueue()), expected);

    // Rows on the service: nothing moves, and the mayor's house ends the tutorial.
    dm->clearActionQueue();
    // Rows for just two plots are enough to stop the move, yet plot 0 still shows the device
    // copy's Park. Plot 1 turns from "No" to Gobblers and plot 4 from the house to the mansion.
    rows({{"V2Name", "Beta"}, {"V2Plot4", "Mayor's Mansion"}, {"V2Plot1", "Gobblers"}});
    loaded = SVSaveData::loadVillage("Beta");
    EXPECT_FALSE(loaded.tutorial);
    EXPECT_FALSE(loaded.moved);
    EXPECT_EQ(loaded.buildings, plotsOf({"Park", "Gobblers", "No", "No", "Mayor's Mansion"}));
    EXPECT_TRUE(dm->getActionQueue().empty());
    // The device copy is never written.
    EXPECT_EQ(engine::Settings::shared()->getString("BetaSVBuilt"), "Park*No*No*No*Mayor's House*");
    EXPECT_EQ(engine::Settings::shared()->getString(SVSaveData::kNamesKey), "Alpha*Beta*");

    // Without a player nothing is queued, and the village still loads.
    dm->apply([](DataModel& m) { m.currentPlayer = nullptr; });
    rows({});
    // No slot has this name and the test stores no buildings for it, so all ten plots come back as
    // "No".
    loaded = SVSaveData::loadVillage("Nowhere");
    EXPECT_FALSE(loaded.moved);
    EXPECT_EQ(loaded.buildings, plotsOf({}));
    EXPECT_TRUE(dm->getActionQueue().empty());
}

// A reset queues the name, plots 0 to 9 and the date, in that order and at priority 1. A save uses
// priority 2 and holds the ten plots alone, leaving name and date as they are.
TEST_F(VillageSaveTest, TheQueuedItemsOfAResetADeleteAndASave) {
    std::vector<Queued> reset = {{"updateGame", {"Amy", "Village", "V2Name", "Pig Town"}, 1}};
    for (int p = 0; p < 10; ++p)
        reset.push_back({"updateGame", {"Amy", "Village", "V2Plot" + std::to_string(p), "No"}, 1});
    reset.push_back({"updateGame", {"Amy", "Village", "V2Date", ""}, 1});
    EXPECT_EQ(describe(SVSaveData::resetItems("Amy", 2, "V2Name", "Pig Town")), reset);

    // A delete is a reset under the old name followed by a second write of the name key. "New
    // Village" has to come last, since the reset's own name item would otherwise put "Pig Town"
    // back.
    auto deleting = reset;
    deleting.push_back({"updateGame", {"Amy", "Village", "V2Name", "New Village"}, 1});
    EXPECT_EQ(describe(SVSaveData::deleteItems("Amy", 2, "Pig Town")), deleting);

    const Plots built = plotsOf({"Park", "No", "No", "No", "Mayor's House", "No", "No", "No", "No", "Buses"});
    std::vector<Queued> save;
    for (int p = 0; p < 10; ++p)
        save.push_back({"updateGame", {"Amy", "Village", "V3Plot" + std::to_string(p), built[size_t(p)]}, 2});
    EXPECT_EQ(describe(SVSaveData::saveItems("Amy", "V3", built)), save);
}

// --- Through the data manager against the loopback service ----------------------------------------------

namespace {

// Here the items really leave the queue: settle() sends them, and saved() reads back what the
// service received, in order.
class VillageServiceTest : public datakit::SaveActionsFixture {
  protected:
    void SetUp() override {
        SaveActionsFixture::SetUp();
        service.on("updategamedata", R"({"status":"success"})");
    }
    void TearDown() override {
        SaveActionsFixture::TearDown();
        // The parent section flag is static and one test switches it on; carried over, it would
        // change the player under whom the next test writes.
        SceneManagerTestPeer::reset();
    }
    villagetest::Rows saved() const { return villagetest::savedRows(service); }
    static villagetest::Rows slotRows(const std::string& player, int slot, const std::string& name) {
        return villagetest::slotRows(player, slot, name);
    }
};

}  // namespace

TEST_F(VillageServiceTest, ResetDeleteAndSaveSendTheirRowsInOrder) {
    setCurrent(amy);
    ASSERT_TRUE(SVSaveData::queueReset(1, "V1Name", "Pig & Co"));
    // One name, ten plots and one date make 12.
    EXPECT_EQ(barTasks(), 12);
    settle();
    EXPECT_EQ(saved(), slotRows("Amy", 1, "Pig & Co"));
    // The model holds the new name after the write, without a fresh load of the game data.
    EXPECT_EQ(dm->getGameDataByGameAndKey("Village", "V1Name"), "Pig & Co");

    // The service keeps its requests, so they are cleared for saved() to hold the next step's rows
    // alone.
    service.clearRequests();
    ASSERT_TRUE(SVSaveData::queueDelete(1, "Pig & Co"));
    settle();
    // Thirteen rows, with V1Name both first and last; the model ends on the last value.
    auto deleted = slotRows("Amy", 1, "Pig & Co");
    deleted.push_back({"Amy", "Village", "V1Name", "New Village"});
    EXPECT_EQ(saved(), deleted);
    EXPECT_EQ(dm->getGameDataByGameAndKey("Village", "V1Name"), "New Village");

    service.clearRequests();
    const Plots built = plotsOf({"Park", "No", "No", "No", "Mayor's House", "No", "No", "No", "No", "Buses"});
    ASSERT_TRUE(SVSaveData::queueSave("V3", built));
    settle();
    std::vector<std::vector<std::string>> rows;
    for (int p = 0; p < 10; ++p)
        rows.push_back({"Amy", "Village", "V3Plot" + std::to_string(p), built[size_t(p)]});
    EXPECT_EQ(saved(), rows);
    EXPECT_EQ(dm->getGameDataByGameAndKey("Village", "V3Plot9"), "Buses");
}

// Amy is the current player throughout, yet in the parent section the rows carry the name "42" of
// the other player.
TEST_F(VillageServiceTest, TheParentSectionWritesUnderTheParentsOwnPlayer) {
    auto parent = datakit::makePlayer("1", "42");
    dm->apply([&](DataModel& m) { m.players.push_back(parent); });
    setCurrent(amy);
    SceneManager::setIsParentSection(true);
    ASSERT_TRUE(SVSaveData::queueReset(2, "V2Name", "Ma's"));
    settle();
    EXPECT_EQ(saved(), slotRows("42", 2, "Ma's"));
    // Without the parent's own player nothing is written.
    dm->apply([&](DataModel& m) { m.players = {amy}; });
    service.clearRequests();
    // With that player gone from the list the call returns false; it does not fall back to Amy,
    // who is still current.
    EXPECT_FALSE(SVSaveData::queueDelete(2, "Ma's"));
    settle();
    EXPECT_TRUE(saved().empty());
}
