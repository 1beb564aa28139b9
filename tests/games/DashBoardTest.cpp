// The runner's top-5 board: its rules as tables, and the panel's loads and saves through the real data
// manager against the loopback service.
#include <gtest/gtest.h>

#include <climits>

#include "engine/scene/Label.h"
#include "games/dash/HighScore.h"
#include "games/dash/SlideOutDisplay.h"
#include "tests/games/DashBoardFixture.h"

using namespace dashboardtest;
using datakit::describe;
using datakit::Queued;

namespace {

// Builds a board in the given order without sorting it. Names follow the starting place, P1 to P5,
// so a test can see which row moved; ranks count from 1.
std::vector<HighScore> board(const std::vector<int>& scores) {
    std::vector<HighScore> out;
    for (size_t i = 0; i < scores.size(); ++i)
        out.push_back({"P" + std::to_string(i + 1), std::to_string(scores[i]), int(i) + 1});
    return out;
}

// Rank 0 stands for not placed yet; inserting gives the entry its real rank.
HighScore candidate(const std::string& score, const std::string& name = "New") {
    return {name, score, 0};
}

}  // namespace

// Leading blanks and one sign directly before the digits are accepted, and reading stops at the
// first other character. Text without such a number counts as 0, and values too large for an int
// end at its limits rather than wrapping round.
TEST(DashBoardRules, AScoreTextCountsAsItsLeadingWholeNumber) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"12abc", 12},
                 {"abc", 0},
                 {"", 0},
                 {"  42", 42},
                 {"-3", -3},
                 {"+7", 7},
                 {"0", 0},
                 {"1.9", 1},
                 {"99999999999", INT_MAX},
                 {"-99999999999", INT_MIN},
                 {"- 5", 0},
                 {"\t8x", 8},
                 {"007", 7}};
    // The quotes make the empty text and leading blanks visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(HighScore::valueOf(c.text), c.value) << '"' << c.text << '"';
}

// Places are indexes from 0, one less than the rank. The entry takes the first row whose score it
// beats outright: 300 passes 500 and both 300s and lands at index 3, above the 100. A tie with the
// last row does not qualify.
TEST(DashBoardRules, QualifyingNeedsAScoreAboveSomePlace) {
    const struct {
        std::vector<int> rows;
        const char* score;
        int place;  // -1: does not qualify
    } cases[] = {
        {{500, 300, 300, 100, 0}, "300", 3},  // below both 300s
        {{500, 300, 300, 100, 0}, "0", -1},
        {{0, 0, 0, 0, 0}, "0", -1},
        {{0, 0, 0, 0, 0}, "1", 0},
        {{0, 0, 0, 0, 0}, "2500", 0},
        {{900, 800, 700, 600, 100}, "100", -1},
        {{900, 800, 700, 600, 100}, "101", 4},
        {{900, 800, 700, 600, 100}, "901", 0},
        {{900, 800, 700, 600, 100}, "abc", -1},
        {{900, 800, 700, 600, 100}, "650xyz", 3},
    };
    for (const auto& c : cases) {
        const auto rows = board(c.rows);
        EXPECT_EQ(HighScore::placeFor(rows, candidate(c.score)), c.place) << c.score;
        // Both functions must agree, since the one says whether and the other says where an entry
        // goes in.
        EXPECT_EQ(HighScore::qualifies(rows, candidate(c.score)), c.place >= 0) << c.score;
    }
}

TEST(DashBoardRules, InsertingShiftsThePlacesBelowAndDropsTheLast) {
    auto rows = board({500, 300, 300, 100, 0});
    // P4 moves from rank 4 to 5 and P5 drops out, so the board keeps its five rows.
    EXPECT_EQ(HighScore::insertInto(rows, candidate("300", "Zoe")), 3);
    const std::vector<HighScore> expected = {
        {"P1", "500", 1}, {"P2", "300", 2}, {"P3", "300", 3}, {"Zoe", "300", 4}, {"P4", "100", 5}};
    EXPECT_EQ(rows, expected);

    rows = board({0, 0, 0, 0, 0});
    EXPECT_EQ(HighScore::insertInto(rows, candidate("40", "Ann")), 0);
    // Stops the test here if the size is wrong, as the lines below index five rows.
    ASSERT_EQ(rows.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[size_t(i)].rank, i + 1);
    EXPECT_EQ(rows[0].name, "Ann");
    EXPECT_EQ(rows[4].name, "P4");

    // 100 only ties with the last row, so the result is -1 and the board must equal the copy taken
    // before, ranks included.
    const auto before = board({900, 800, 700, 600, 100});
    rows = before;
    EXPECT_EQ(HighScore::insertInto(rows, candidate("100")), -1);
    EXPECT_EQ(rows, before);
}

// ---- The panel against the data manager ----

class DashBoardPanel : public DashBoardFixture {
  protected:
    // Creating the display already loads and shows the scores, so the service's data must be in
    // place before this is called.
    std::shared_ptr<SlideOutDisplay> makeBoard() {
        auto display = SlideOutDisplay::create();
        EXPECT_TRUE(display);
        return display;
    }
    // Rows are indexed from 0, while the names on the labels carry a place number from 1, as in
    // "1. Sam".
    void expectRows(const SlideOutDisplay& display,
                    const std::vector<std::pair<std::string, std::string>>& rows) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(display.getNameLabel(i)->getString(), rows[size_t(i)].first) << "row " << i;
            EXPECT_EQ(display.getScoreLabel(i)->getString(), rows[size_t(i)].second) << "row " << i;
        }
    }
};

TEST_F(DashBoardPanel, ANewPlayersBoardShowsEmptyRowsAndStoresABlankBoard) {
    serviceHolds({});
    auto display = makeBoard();
    expectRows(
        *display,
        {{"1. Empty", "0"}, {"2. Empty", "0"}, {"3. Empty", "0"}, {"4. Empty", "0"}, {"5. Empty", "0"}});
    // Written out by hand because a blank board is saved name first and then score, the reverse of
    // the order that boardSaves() gives for an insert.
    std::vector<Queued> expected;
    for (int n = 1; n <= 5; ++n) {
        expected.push_back({"updateGame", {"Amy", "Dash", "HSName" + std::to_string(n), "------"}, 2});
        expected.push_back({"updateGame", {"Amy", "Dash", "HSScore" + std::to_string(n), "0"}, 2});
    }
    EXPECT_EQ(describe(dm->getActionQueue()), expected);
    settle();
    // The saves must also reach the service in the order in which they were queued.
    std::vector<Saved> arrived;
    for (const auto& q : expected) arrived.push_back({q.params[0], q.params[1], q.params[2], q.params[3]});
    EXPECT_EQ(saved(), arrived);

    // Once stored, the next load finds the blank board and queues nothing.
    display->loadScores();
    // The name now reads "------" instead of "Empty": "Empty" appears when nothing is stored, and
    // the dashes are the blank name that the first load saved.
    expectRows(
        *display,
        {{"1. ------", "0"}, {"2. ------", "0"}, {"3. ------", "0"}, {"4. ------", "0"}, {"5. ------", "0"}});
    EXPECT_TRUE(dm->getActionQueue().empty());
}

TEST_F(DashBoardPanel, StoredAndPartlyStoredRows) {
    serviceHoldsBoard({{"Sam", 900}, {"Amy", 450}, {"Leo", 300}, {"Kim", 120}, {"Bo", 5}});
    auto display = makeBoard();
    expectRows(*display,
               {{"1. Sam", "900"}, {"2. Amy", "450"}, {"3. Leo", "300"}, {"4. Kim", "120"}, {"5. Bo", "5"}});
    EXPECT_TRUE(dm->getActionQueue().empty());
    // The entry keeps the bare name; the place number belongs to the label.
    EXPECT_EQ(display->getEntries()[2], (HighScore{"Leo", "300", 3}));

    // One name and one score are enough to count as a stored board. The missing parts show as
    // empty text, not as "Empty" or "0".
    serviceHolds({{"HSName1", "Sam"}, {"HSScore2", "350"}});
    display->loadScores();
    expectRows(*display, {{"1. Sam", ""}, {"2. ", "350"}, {"3. ", ""}, {"4. ", ""}, {"5. ", ""}});
    EXPECT_TRUE(dm->getActionQueue().empty()) << "a partly stored board is not replaced";
    EXPECT_TRUE(display->checkIfHighScore({"", "1", 0})) << "an empty score counts as 0";
}

TEST_F(DashBoardPanel, TheParentSectionUsesTheParentPlayer) {
    // The parent player is added and the section switched before the load, because loading already
    // asks for the data under the parent's name.
    dm->apply([&](DataModel& m) { m.players.push_back(datakit::makePlayer("1", "42")); });
    SceneManager::setIsParentSection(true);
    serviceHolds({});
    EXPECT_EQ(service.last("getgamedata").field("playername"), "42");
    auto display = makeBoard();
    settle();
    const auto saves = saved();
    // Five names and five scores. The count also keeps the loop below from passing on an empty
    // list.
    ASSERT_EQ(saves.size(), 10u);
    for (const auto& s : saves) EXPECT_EQ(s.player, "42");
}

TEST_F(DashBoardPanel, InsertingQueuesTheWholeBoardAndShowsOnTheNextLoad) {
    serviceHoldsBoard({{"Sam", 500}, {"Amy", 300}, {"Leo", 300}, {"Kim", 100}, {"Bo", 0}});
    auto display = makeBoard();
    // 300 ties with Amy and Leo and goes below both, so Zoe becomes fourth, Kim fifth and Bo drops
    // out.
    display->insertHighScore({"Zoe", "300", 0});
    EXPECT_EQ(display->getNameLabel(3)->getString(), "4. Kim") << "rows wait for the next load";
    // All five places are saved again, the three unchanged ones included.
    const auto expected =
        boardSaves("Amy", {{"Sam", "500"}, {"Amy", "300"}, {"Leo", "300"}, {"Zoe", "300"}, {"Kim", "100"}});
    settle();
    EXPECT_EQ(saved(), expected);
    display->loadScores();
    expectRows(
        *display,
        {{"1. Sam", "500"}, {"2. Amy", "300"}, {"3. Leo", "300"}, {"4. Zoe", "300"}, {"5. Kim", "100"}});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(display->getEntries()[size_t(i)].rank, i + 1);
}

TEST_F(DashBoardPanel, AnInsertAfterABlankLoadSavesTheBlankNameInTheUnfilledPlaces) {
    serviceHolds({});
    auto display = makeBoard();
    // Sends off the saves of the blank board first, so they are not mistaken for those of the
    // insert.
    settle();
    display->insertHighScore({"Zoe", "40", 0});
    // Counted before settle() lets the insert's saves through, so the slice below starts at the
    // first of them.
    const auto before = saved().size();
    settle();
    const auto all = saved();
    const std::vector<Saved> inserted(all.begin() + long(before), all.end());
    // The unfilled places are saved with the stored blank name "------", although the rows on
    // screen read "Empty".
    EXPECT_EQ(
        inserted,
        boardSaves("Amy",
                   {{"Zoe", "40"}, {"------", "0"}, {"------", "0"}, {"------", "0"}, {"------", "0"}}));
}

TEST_F(DashBoardPanel, ANonQualifyingInsertStillSavesTheBoard) {
    serviceHoldsBoard({{"Sam", 900}, {"Amy", 800}, {"Leo", 700}, {"Kim", 600}, {"Bo", 100}});
    auto display = makeBoard();
    const auto before = display->getEntries();
    // 100 ties with the last place and does not qualify. insertHighScore() can be called all the
    // same; it leaves the entries alone and still queues all ten saves.
    EXPECT_FALSE(display->checkIfHighScore({"", "100", 0}));
    display->insertHighScore({"Zoe", "100", 0});
    EXPECT_EQ(display->getEntries(), before);
    settle();
    EXPECT_EQ(
        saved(),
        boardSaves("Amy", {{"Sam", "900"}, {"Amy", "800"}, {"Leo", "700"}, {"Kim", "600"}, {"Bo", "100"}}));
}

TEST_F(DashBoardPanel, WithoutAPlayerTheBoardShowsButSavesNothing) {
    // Clears the child in the data manager and in the shell, so neither can supply a name to save
    // under.
    choose(nullptr);
    auto display = makeBoard();
    display->insertHighScore({"Zoe", "10", 0});
    // The blank rows come up without a player, and the insert does not change them at once, as
    // rows wait for the next load.
    EXPECT_EQ(display->getNameLabel(0)->getString(), "1. Empty");
    EXPECT_TRUE(dm->getActionQueue().empty());
}
