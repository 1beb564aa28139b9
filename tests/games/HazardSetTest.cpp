// Hazard sets and the level generator on fixture tables with scripted draws: slot centres, empty
// slots and their power-ups, mid-lane sides, ground cover under the rest, the hand-out order, the
// end marker, and broken tables that build nothing instead of throwing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Random.h"
#include "games/dash/Hazard.h"
#include "games/dash/HazardSet.h"
#include "games/dash/LevelGenerator.h"
#include "games/dash/PowerUp.h"
#include "support/LogCapture.h"
#include "support/ScriptedDraws.h"
#include "tests/games/DashFixture.h"

using dashtest::DashTest;
using dashtest::kH;
using dashtest::kW;

namespace {

// IDs 14 and 15 are the ground cover and 16 is the mid-lane hazard. The name "Unknown" used in the
// sets is left out of this table on purpose by the tests that expect a hazard without a sprite.
const char* kHazards = R"({"Items": [
 {"Item Name": "Cone", "ID": 1, "Sprite": "DDTrafficCone.png", "Damage": 10},
 {"Item Name": "MidBarrier", "ID": 16, "Sprite": "DDBarrier.png", "Damage": 10, "Mid Lane": true},
 {"Item Name": "MudPit", "ID": 14, "Sprite": "DDMudPit.png", "Prevent Jump": true},
 {"Item Name": "CandyPile", "ID": 15, "Sprite": "DDCandyPile.png", "Damage": 5}
]})";

// Builds a layout whose fifteen slots are all "none". Each such slot costs one draw to decide on a
// power-up, so a script for this layout needs fifteen values after the layout pick.
std::string allNone() {
    std::string layout = "{";
    for (int k = 0; k < 15; ++k)
        layout += (k ? ", " : "") + std::string("\"slot") + std::to_string(k) + "\": \"none\"";
    return layout + "}";
}

// Difficulties 1 and 2 are well formed. 3 has no layouts, 4 mixes a number with a good name and
// leaves the other slots out, 5 has a text for its list, and 6 has a text for a layout. The tests
// refer to these by number, so changing one changes what a test covers.
const std::string kSets = R"({"Items": [
 {"Item Name": "Difficulty1", "Sets": [
  {"slot0": "Cone", "slot1": "none", "slot2": "MudPit", "slot3": "MidBarrier", "slot4": "MidBarrier",
   "slot5": "CandyPile", "slot6": "Unknown", "slot7": "none", "slot8": "none", "slot9": "none",
   "slot10": "none", "slot11": "none", "slot12": "none", "slot13": "none", "slot14": "none"},
  )" + allNone() + R"(]},
 {"Item Name": "Difficulty2", "Sets": [)" +
                          allNone() + R"(]},
 {"Item Name": "Difficulty3", "Sets": []},
 {"Item Name": "Difficulty4", "Sets": [{"slot0": 5, "slot2": "Cone"}]},
 {"Item Name": "Difficulty5", "Sets": "oops"},
 {"Item Name": "Difficulty6", "Sets": ["not a layout"]}
]})";

// Levels 1 to 3 are well formed, with no sets at all in level 2. Level 7 has fractions. Levels 4,
// 5, 6 and 8 are broken: an empty range, a text inside the range, a text for the count, and a
// number where the range list belongs.
const char* kLevels = R"({"Items": [
 {"Item Name": "Level1", "Number of Sets": 3, "Set Difficulty Range": [1]},
 {"Item Name": "Level2", "Number of Sets": 0, "Set Difficulty Range": [1]},
 {"Item Name": "Level3", "Number of Sets": 4, "Set Difficulty Range": [1, 2, 2]},
 {"Item Name": "Level4", "Number of Sets": 2, "Set Difficulty Range": []},
 {"Item Name": "Level5", "Number of Sets": 2, "Set Difficulty Range": [1, "two"]},
 {"Item Name": "Level6", "Number of Sets": "3", "Set Difficulty Range": [1]},
 {"Item Name": "Level7", "Number of Sets": 2.9, "Set Difficulty Range": [2.5]},
 {"Item Name": "Level8", "Number of Sets": 2, "Set Difficulty Range": 2}
]})";

std::vector<int> repeat(int value, int times) {
    // The parentheses matter: they ask for `times` copies of `value`, where braces would ask for a
    // list of two elements. `repeat(1, 3)` gives 1, 1, 1. `times` must not be negative, as the
    // cast would turn it into a huge size.
    return std::vector<int>(size_t(times), value);
}
// Joins scripts so that each part can stand for one step of the build. The left side is taken by
// value, so a named script such as `set1` stays unchanged.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class HazardSetTest : public DashTest {
  protected:
    void SetUp() override {
        DashTest::SetUp();
        writeTable("Hazards.json", kHazards);
        writeTable("HazardSets.json", kSets);
        writeTable("LevelDefinitions.json", kLevels);
    }
    // The pointers are borrowed from the set and hold only while it lives. They come in the order
    // of the children, which follows the z order and so need not be the slot order.
    static std::vector<Hazard*> hazardsOf(const engine::Node& set) {
        std::vector<Hazard*> out;
        for (const auto& child : set.getChildren())
            if (auto* h = dynamic_cast<Hazard*>(child.get()))
                out.push_back(h);
        return out;
    }
    static std::vector<PowerUp*> powerUpsOf(const engine::Node& set) {
        std::vector<PowerUp*> out;
        for (const auto& child : set.getChildren())
            if (auto* p = dynamic_cast<PowerUp*>(child.get()))
                out.push_back(p);
        return out;
    }
};

TEST_F(HazardSetTest, SlotCentresLieOnTheLanesAndRowsOfThePlayColumn) {
    for (const engine::Size window : {engine::Size(kW, kH), engine::Size(1280, 960)}) {
        driver.director().setWinSize(window);
        // The 0 picks the only layout of difficulty 2 and the fifteen 1s leave its slots empty.
        // The script is made anew for each window because building the set uses it up.
        testkit::ScriptedDraws draws(std::vector<int>{0} + repeat(1, 15));
        auto set = HazardSet::create(2);
        ASSERT_TRUE(set);
        // The play column depends on the height and is centred in the window. At 1280 x 960 it is
        // 540 wide with a margin of 370, so the lanes lie at 505, 640 and 775.
        const float play = 0.5625f * window.height, margin = (window.width - play) / 2;
        const auto& slots = set->getSlotPositions();
        ASSERT_EQ(slots.size(), 15u);
        for (int k = 0; k < 15; ++k) {
            // Slots run across the lanes first, then up the rows. Slot 7 is row 3, lane 2, which
            // is (640, 480) in the 1280 x 960 window.
            const int row = k / 3 + 1, lane = k % 3 + 1;
            EXPECT_FLOAT_EQ(slots[size_t(k)].x, margin + float(lane) * 0.25f * play) << k;
            EXPECT_FLOAT_EQ(slots[size_t(k)].y, (0.2f * float(row) - 0.1f) * window.height) << k;
        }
        EXPECT_FLOAT_EQ(slots[0].x, margin + 0.25f * play);
        EXPECT_FLOAT_EQ(slots[14].y, 0.9f * window.height);
        EXPECT_EQ(set->getContentSize(), window) << "the window, also with every slot empty";
        EXPECT_TRUE(set->getChildren().empty());
        EXPECT_EQ(set->getDifficulty(), 2);
    }
}

TEST_F(HazardSetTest, AnEmptySlotGetsACoinOrAnOrbFromSeventyOneUp) {
    // slot 0: 71 -> a power-up, 90 -> the coin list; slot 1: 70 -> nothing; slot 2: 71, 91 -> the orb.
    testkit::ScriptedDraws draws(std::vector<int>{0, 71, 90, 0, 70, 71, 91, 0} + repeat(1, 12));
    auto set = HazardSet::create(2);
    // The script must come out even: one draw for the layout, three for each of the two power-ups
    // and one for each of the thirteen slots that stay empty, 20 in all. A draw added to or
    // dropped from the build would shift the meaning of those after it.
    EXPECT_EQ(draws.remaining(), 0u);
    const auto powerUps = powerUpsOf(*set);
    ASSERT_EQ(powerUps.size(), 2u);
    EXPECT_TRUE(hazardsOf(*set).empty()) << "a \"none\" slot never holds a hazard";
    EXPECT_EQ(powerUps[0]->getPowerUpType(), PowerUp::kCoin);
    EXPECT_EQ(powerUps[0]->getPosition(), set->getSlotPositions()[0]);
    EXPECT_EQ(powerUps[1]->getPowerUpType(), PowerUp::kDashOrb);
    EXPECT_EQ(powerUps[1]->getPosition(), set->getSlotPositions()[2]);
    for (auto* p : powerUps) {
        EXPECT_EQ(p->getName(), HazardSet::kPowerUpName);
        EXPECT_EQ(p->getLocalZOrder(), 1);
        EXPECT_FLOAT_EQ(p->getContentSize().width, 0.05f * kH);
        EXPECT_FLOAT_EQ(p->getContentSize().height, 0.05f * kH);
    }
    EXPECT_EQ(set->getContentSize(), engine::Size(kW, kH));
}

TEST_F(HazardSetTest, HazardsStandOnTheirSlotsMidLaneOnesHalfALaneAsideAndGroundCoverBelow) {
    // layout 0; slot 1 empty; the two mid-lane barriers draw their sides: 50 left, 51 right.
    testkit::ScriptedDraws draws(std::vector<int>{0, 1, 50, 51} + repeat(1, 8));
    auto set = HazardSet::create(1);
    EXPECT_EQ(draws.remaining(), 0u);
    const auto hazards = hazardsOf(*set);
    ASSERT_EQ(hazards.size(), 6u) << "a name missing from the table still makes a hazard";
    const auto& slots = set->getSlotPositions();
    // `nth` goes down only when the ID matches, because `&&` skips the right side otherwise.
    // `find(16, 1)` therefore passes over the first barrier and returns the second.
    auto find = [&](int id, int nth = 0) -> Hazard* {
        for (auto* h : hazards)
            if (h->getID() == id && nth-- == 0)
                return h;
        return nullptr;
    };
    // The unknown name gets ID 0, so `find(0)` is the hazard of slot 6. This must stop the test on
    // failure, since the results are dereferenced below.
    ASSERT_TRUE(find(1) && find(14) && find(15) && find(16, 0) && find(16, 1) && find(0));
    EXPECT_EQ(find(1)->getPosition(), slots[0]);
    EXPECT_EQ(find(14)->getPosition(), slots[2]);
    // Lanes are a quarter of the width apart, so an eighth puts the barrier midway between two
    // lanes.
    EXPECT_EQ(find(16, 0)->getPosition(), engine::Vec2(slots[3].x - kW / 8, slots[3].y));
    EXPECT_EQ(find(16, 1)->getPosition(), engine::Vec2(slots[4].x + kW / 8, slots[4].y));
    EXPECT_EQ(find(15)->getPosition(), slots[5]);
    EXPECT_EQ(find(0)->getSprite(), nullptr) << "the unknown name shows nothing";
    for (auto* h : hazards) {
        EXPECT_TRUE(h->getName().empty());
        EXPECT_EQ(h->getLocalZOrder(), h->getID() == 14 || h->getID() == 15 ? 1 : 2) << h->getID();
    }
    // Ground cover is drawn before every other hazard.
    EXPECT_EQ(set->getChildren()[0]->getLocalZOrder(), 1);
    // The mud of slot 2 and the candy of slot 5 come before the cone of slot 0, so the children go
    // by z order and not by slot.
    EXPECT_EQ(set->getChildren()[1]->getLocalZOrder(), 1);
}

TEST_F(HazardSetTest, SetsComeOutLastCreatedFirstThenEndMarkers) {
    // Level 3 lists 1, 2, 2: the picks 0, 1, 1, 2 make sets of difficulty 1, 2, 2, 2.
    const auto set1 = std::vector<int>{0, 1} + repeat(1, 15);  // difficulty 1, its all-empty layout
    // One set's share of the script: the pick from the level's difficulty list, then layout 0,
    // then fifteen empty slots. Sets are built one after another, so each pick stands directly
    // before the draws of its own set.
    auto set2 = [](int pick) { return std::vector<int>{pick, 0} + repeat(1, 15); };
    testkit::ScriptedDraws draws(set1 + set2(1) + set2(1) + set2(2));
    auto level = LevelGenerator::create(3);
    EXPECT_EQ(draws.remaining(), 0u);
    EXPECT_EQ(level->getNumberOfSets(), 4);
    // The repeated 2 is kept. The pick is an index into this list, so a difficulty listed twice
    // has two places to be drawn from.
    EXPECT_EQ(level->getDifficulties(), (std::vector<int>{1, 2, 2}));
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) {
        auto set = std::dynamic_pointer_cast<HazardSet>(level->getNextSet());
        ASSERT_TRUE(set);
        // A count of 1 shows that the generator let go of the set when handing it out.
        EXPECT_EQ(set.use_count(), 1) << "the caller owns the set";
        out.push_back(set->getDifficulty());
    }
    // The sets were made as 1, 2, 2, 2, and the last one made comes out first.
    EXPECT_EQ(out, (std::vector<int>{2, 2, 2, 1}));
    auto marker = level->getNextSet();
    auto next = level->getNextSet();
    EXPECT_EQ(marker->getTag(), LevelGenerator::kEndMarkerTag);
    EXPECT_EQ(next->getTag(), LevelGenerator::kEndMarkerTag);
    EXPECT_NE(marker, next) << "a new marker on every call";
    EXPECT_EQ(marker->getContentSize(), engine::Size());
}

TEST_F(HazardSetTest, ALevelOfNoSetsHandsOutTheMarkerAtOnce) {
    // With no sets to build there is nothing to pick, so the script is empty.
    testkit::ScriptedDraws draws(std::vector<int>{});
    auto level = LevelGenerator::create(2);
    EXPECT_EQ(level->getSetsLeft(), 0u);
    EXPECT_EQ(level->getNextSet()->getTag(), LevelGenerator::kEndMarkerTag);
}

TEST_F(HazardSetTest, WholeNumbersDropTheirFraction) {
    // 2.9 sets become 2 and difficulty 2.5 becomes 2. The script is therefore two shares of 17
    // values: the pick, the layout and fifteen empty slots.
    testkit::ScriptedDraws draws(std::vector<int>{0, 0} + repeat(1, 15) + std::vector<int>{0, 0} +
                                 repeat(1, 15));
    auto level = LevelGenerator::create(7);
    EXPECT_EQ(level->getNumberOfSets(), 2);
    EXPECT_EQ(level->getDifficulties(), (std::vector<int>{2}));
    EXPECT_EQ(level->getSetsLeft(), 2u);
}

TEST_F(HazardSetTest, BrokenLevelsBuildNoSetAndNothingThrows) {
    testkit::ScriptedDraws draws(std::vector<int>{});
    // 99 is not in the table at all; the other four are there with broken values. None of them
    // gets as far as a draw.
    for (int levelNumber : {4, 5, 6, 8, 99}) {
        // A new capture for every level, so each one has to log its own message.
        testkit::LogCapture log;
        std::shared_ptr<LevelGenerator> level;
        EXPECT_NO_THROW(level = LevelGenerator::create(levelNumber)) << levelNumber;
        ASSERT_TRUE(level) << levelNumber;
        EXPECT_EQ(level->getSetsLeft(), 0u) << levelNumber;
        EXPECT_EQ(level->getNextSet()->getTag(), LevelGenerator::kEndMarkerTag) << levelNumber;
        EXPECT_FALSE(log.lines().empty()) << levelNumber;
    }
}

TEST_F(HazardSetTest, BrokenDifficultiesAndSlotsLeaveTheSetEmpty) {
    // 3 has an empty list, 5 a text for its list, 6 a text for its layout, and 42 is missing from
    // the table. The set still exists with the window's size, so it can be used like any other.
    for (int difficulty : {3, 5, 6, 42}) {
        // Difficulty 6 has one layout to draw, which is no layout.
        testkit::ScriptedDraws draws(difficulty == 6 ? std::vector<int>{0} : std::vector<int>{});
        testkit::LogCapture log;
        std::shared_ptr<HazardSet> set;
        EXPECT_NO_THROW(set = HazardSet::create(difficulty)) << difficulty;
        ASSERT_TRUE(set) << difficulty;
        EXPECT_TRUE(set->getChildren().empty()) << difficulty;
        EXPECT_EQ(set->getContentSize(), engine::Size(kW, kH)) << difficulty;
        EXPECT_FALSE(log.lines().empty()) << difficulty;
    }
    // A slot that is no name builds nothing; the good slots still do.
    testkit::ScriptedDraws draws(std::vector<int>{0});
    // Slot 0 holds a number and is passed over, while the cone in slot 2 is built. The other
    // thirteen slots are absent and not "none", and only the layout pick is scripted.
    auto set = HazardSet::create(4);
    const auto hazards = hazardsOf(*set);
    ASSERT_EQ(hazards.size(), 1u);
    EXPECT_EQ(hazards[0]->getID(), 1);
    EXPECT_EQ(hazards[0]->getPosition(), set->getSlotPositions()[2]);
}

TEST_F(HazardSetTest, UnreadableTablesBuildEmptySets) {
    writeTable("HazardSets.json", "{ this is not json");
    // The level table is still good, so three sets are made. Each takes one draw to pick its
    // difficulty and then finds no layouts to draw from.
    testkit::ScriptedDraws draws(std::vector<int>{0, 0, 0});
    std::shared_ptr<LevelGenerator> level;
    EXPECT_NO_THROW(level = LevelGenerator::create(1));
    ASSERT_EQ(level->getSetsLeft(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(level->getNextSet()->getChildren().empty());
}

TEST_F(HazardSetTest, TheShippedTablesBuildEveryLevel) {
    // Without the fixtures the build tree's copies of the shipped tables are read.
    std::remove((env.assets() + "Hazards.json").c_str());
    std::remove((env.assets() + "HazardSets.json").c_str());
    std::remove((env.assets() + "LevelDefinitions.json").c_str());
    // Cleared after the files are removed and before the first level is built, so that no table
    // taken from the fixtures is used below.
    DashTables::clear();
    testkit::LogCapture log;
    for (int levelNumber = 1; levelNumber <= 10; ++levelNumber) {
        auto level = LevelGenerator::create(levelNumber);
        ASSERT_TRUE(level);
        EXPECT_GT(level->getSetsLeft(), 0u) << levelNumber;
        // The loop goes by the number of sets left because `getNextSet` has no end of its own:
        // after the last set it keeps handing out markers.
        while (level->getSetsLeft() > 0) {
            auto set = level->getNextSet();
            for (auto* h : hazardsOf(*set))
                EXPECT_NE(h->getSprite(), nullptr) << "level " << levelNumber << " id " << h->getID();
        }
    }
    // One capture covers all ten levels, so a single message from any of them fails the test and
    // is printed.
    EXPECT_TRUE(log.lines().empty()) << log.joined();
}

}  // namespace

TEST_F(HazardSetTest, TheSameProcessSeedDealsTheSameHazardsAndPickups) {
    // Real draws through the runner's ranged draw: the layout, the power-ups in empty slots, the sides.
    auto dealt = [&](uint64_t seed) {
        // The seed is set before the first set is built, so all eight sets depend on it.
        engine::Random::setProcessSeed(seed);
        std::string seen;
        for (int i = 0; i < 8; ++i) {
            auto set = HazardSet::create(1);
            if (!set)
                return std::string("no set");
            for (const auto& child : set->getChildren()) {
                // `typeid` on a reference to a class with virtual functions names the real type of
                // the object, so a hazard and a power-up at the same place read differently. The
                // names are compared only within this run, so their spelling does not matter.
                const engine::Node& node = *child;
                const auto p = node.getPosition();
                seen += std::string(typeid(node).name()) + "@" + std::to_string(int(p.x)) + "," +
                        std::to_string(int(p.y)) + " ";
            }
            // The bar ends each set, so the same objects divided differently between sets give a
            // different text.
            seen += "| ";
        }
        return seen;
    };
    const std::string first = dealt(11);
    EXPECT_EQ(dealt(11), first);
    EXPECT_NE(dealt(12), first);
    // The seed belongs to the whole process and would otherwise go on steering the draws of later
    // tests.
    engine::Random::clearProcessSeed();
}
