// The dig play scene: the move rules by tables, then whole levels played by touches on the test clock
// with saves through the real data manager against the loopback service.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "api/GameData.h"
#include "core/TouchTarget.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "games/dig/SDGameInfo.h"
#include "games/dig/SDHelpMenu.h"
#include "games/dig/SDLevelBuilder.h"
#include "games/dig/SDPlayRules.h"
#include "games/dig/SDSessionData.h"
#include "games/dig/SnoutlyDig.h"
#include "games/kit/GameMenu.h"
#include "games/kit/Snoutly.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/SaveActionsFixture.h"
#include "support/SceneManagerTestPeer.h"
#include "support/TouchInjector.h"
#include "tests/games/DigFixture.h"
#include "tests/games/KitFixture.h"
#include "tests/games/PictureScan.h"

using namespace engine;
using SDPlayRules::Cell;

class DigPlay : public digtest::DigFixture {};

namespace {

// Each row edits one fresh DigCheck that already passes: 25 to pay with 25 in hand, row 3 of 4
// (the top), and no current tile. A row that expects false can therefore fail only through its own
// edit.
TEST(DigRules, Diggability) {
    auto check = [](auto edit) {
        SDPlayRules::DigCheck c;
        c.price = 25;
        c.balance = 25;
        c.rows = 4;
        c.row = 3;
        edit(c);
        return SDPlayRules::isTileDiggable(c);
    };
    struct Case {
        const char* what;
        std::function<void(SDPlayRules::DigCheck&)> edit;
        bool expected;
    };
    // Rows that set hasCurrent put the mascot at row 3 and leave both columns at their equal
    // defaults unless they say otherwise, so "neighbour below" is one step down and "two away" is
    // two. Gold is the only type here that may cost more than the balance, and the artifact is the
    // only own tile that may be dug again.
    const Case cases[] = {
        {"first move, top row, price equals balance", [](auto&) {}, true},
        {"first move, lower row", [](auto& c) { c.row = 2; }, false},
        {"one cent more than the balance", [](auto& c) { c.price = 26; }, false},
        {"gold above the balance", [](auto& c) { c.price = 500, c.type = "gold"; }, true},
        {"burning, not fire-proof", [](auto& c) { c.burning = true; }, false},
        {"burning, fire-proof", [](auto& c) { c.burning = c.fireProof = true; }, true},
        {"no meter", [](auto& c) { c.hasMeter = false; }, false},
        {"not diggable", [](auto& c) { c.diggable = false; }, false},
        {"directional blocks the way in", [](auto& c) { c.passes = false; }, false},
        {"own tile",
         [](auto& c) { c.hasCurrent = true, c.currentColumn = 0, c.currentRow = 3, c.dug = true; }, false},
        {"own tile, the artifact",
         [](auto& c) { c.hasCurrent = true, c.currentRow = 3, c.dug = true, c.type = "artifact"; }, true},
        {"neighbour below", [](auto& c) { c.hasCurrent = true, c.currentRow = 3, c.row = 2; }, true},
        {"diagonal", [](auto& c) { c.hasCurrent = true, c.currentRow = 3, c.row = 2, c.column = 1; }, false},
        {"two away", [](auto& c) { c.hasCurrent = true, c.currentRow = 3, c.row = 1; }, false},
    };
    for (const auto& c : cases) EXPECT_EQ(check(c.edit), c.expected) << c.what;
}

// Cells are column first, then row, and rows count upward from the bottom, so going from row 2 to
// row 1 is "down".
TEST(DigRules, DirectionsPenguinAndFacing) {
    EXPECT_EQ(SDPlayRules::getDirection(2, 1, 1, 1), "left");
    // From (1,1) to (2,0) both coordinates change. The column difference decides, so the answer is
    // "right" and not "down".
    EXPECT_EQ(SDPlayRules::getDirection(1, 1, 2, 0), "right");
    EXPECT_EQ(SDPlayRules::getDirection(1, 2, 1, 1), "down");
    EXPECT_EQ(SDPlayRules::getDirection(1, 1, 1, 2), "up");
    EXPECT_EQ(SDPlayRules::getDirection(1, 1, 1, 1), "none");
    struct Case {
        Cell from;
        const char* direction;
        std::optional<Cell> to;
    };
    // The grid is 3 by 3, so indexes run from 0 to 2. A slide that would leave that range has no
    // target, and neither does the direction "none".
    const Case cases[] = {{{1, 1}, "left", Cell{0, 1}},  {{0, 1}, "left", std::nullopt},
                          {{1, 1}, "right", Cell{2, 1}}, {{2, 1}, "right", std::nullopt},
                          {{1, 1}, "up", Cell{1, 2}},    {{1, 2}, "up", std::nullopt},
                          {{1, 1}, "down", Cell{1, 0}},  {{1, 0}, "none", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(SDPlayRules::penguinTarget(c.from, c.direction, 3, 3), c.to) << c.direction;
    // Five columns: the middle is 2; only 3 and 4 turn the mascot right.
    for (int column : {0, 1, 2}) EXPECT_FALSE(SDPlayRules::firstMoveFacesRight(column, 5));
    for (int column : {3, 4}) EXPECT_TRUE(SDPlayRules::firstMoveFacesRight(column, 5));
}

TEST(DigRules, RewardUnlockLevelAndDirt) {
    struct Case {
        int level, balance, points;
    };
    // Levels 3 and 7 fit 20 plus the level, doubled when money is left: 23 for level 3 with
    // nothing left, and 27 * 2 = 54 for level 7 with 5 left. Levels 10 and 40 expect more than
    // that rule alone gives, 130 instead of 30 and 520 instead of 120.
    for (const Case c : {Case{7, 5, 54}, Case{10, 0, 130}, Case{40, 1, 520}, Case{3, 0, 23}})
        EXPECT_EQ(SDPlayRules::reward(0, c.level, c.balance), c.points) << c.level;
    // The second argument is the stored text. A level is written only when it is higher than the
    // stored one, and an empty text counts as nothing stored.
    EXPECT_EQ(SDPlayRules::unlockToWrite(8, ""), 8);
    EXPECT_EQ(SDPlayRules::unlockToWrite(8, "7"), 8);
    EXPECT_EQ(SDPlayRules::unlockToWrite(8, "8"), std::nullopt);
    // The comparison has to be by number: as text, "12" sorts before "8" and the higher unlock
    // would be overwritten by the lower.
    EXPECT_EQ(SDPlayRules::unlockToWrite(8, "12"), std::nullopt);
    // Level 40 is the last, so 41 is never written as an unlock, however low the stored value is.
    EXPECT_EQ(SDPlayRules::unlockToWrite(41, "3"), std::nullopt);
    for (auto [in, out] : {std::pair{0, 1}, {-3, 1}, {1, 1}, {40, 40}, {41, 40}})
        EXPECT_EQ(SDPlayRules::clampLevel(in), out);
    // Steps are indexed from 0 to 6, and asking for 7 gives an empty result that callers must test
    // before they dereference it.
    EXPECT_EQ(SDPlayRules::tutorialStep(0)->tile, (Cell{0, 3}));
    EXPECT_EQ(SDPlayRules::tutorialStep(5)->pointer, "DOWN");
    EXPECT_FALSE(SDPlayRules::tutorialStep(7));
    // A tile under one point high still gives an offset (no division by zero).
    EXPECT_EQ(SDPlayRules::dirtOffset(12345, 0.5f), 1);
    // The result fits a remainder plus one: 7 % 5 + 1 = 3. The offset therefore starts at 1, never
    // at 0.
    EXPECT_EQ(SDPlayRules::dirtOffset(7, 5.f), 3);
}

TEST_F(DigPlay, LevelOneByItsTutorialPathWinsPaysAndUnlocks) {
    SDSessionData::setIntroWatched(true);
    ASSERT_TRUE(play(1));
    ASSERT_TRUE(dig->getLevelBuilder());
    EXPECT_EQ(dig->getTutorialStep(), 0);
    EXPECT_TRUE(dig->getChildByName("botArrow"));
    const int start = balance();
    // The seventh tile of the tutorial, the artifact at (3,0), is left out here and tapped
    // separately below, so that the pointer can be looked at just before and just after it.
    const std::vector<Cell> path = {{0, 3}, {0, 2}, {0, 1}, {1, 1}, {1, 0}, {2, 0}};
    for (size_t i = 0; i < path.size(); ++i) {
        tapTile(path[i].column, path[i].row);
        // A dig that is accepted locks input at once and releases it when the move ends, so this
        // flag shows whether a tap was taken.
        EXPECT_FALSE(dig->isInputEnabled());
        // The first move runs 2.55 s and a later plain one ends between 1.25 and 1.35 s. The waits
        // end just after that, because a tap made while input is locked would be lost and the path
        // would break.
        driver.seconds(i == 0 ? 2.6 : 1.35);
        ASSERT_TRUE(dig->isInputEnabled()) << i;
        EXPECT_FALSE(dig->isLost()) << i;
        EXPECT_EQ(dig->getTutorialStep(), int(i) + 1);
    }
    EXPECT_LT(balance(), start);
    EXPECT_GE(balance(), 0);
    // The last step's pointer stays on the artifact; the step past the table moves nothing.
    auto* pointer = dig->getChildByName("botArrow");
    // Taken before the artifact is tapped, since the check below is that this tap leaves the
    // pointer where it was.
    const Vec2 shown = pointer->getPosition();
    tapTile(3, 0);  // the artifact
    EXPECT_EQ(dig->getTutorialStep(), 7);
    EXPECT_EQ(dig->getChildByName("botArrow"), pointer);
    EXPECT_TRUE(dig->getChildByName("topArrow"));
    EXPECT_EQ(pointer->getPosition(), shown);
    // The win comes 1.25 s after the tap on the artifact, so it must be absent at 1.2 s and
    // present at 1.3 s.
    driver.seconds(1.2);
    EXPECT_FALSE(dig->isWon());
    driver.seconds(0.1);
    EXPECT_TRUE(dig->isWon());
    driver.seconds(1.0);
    EXPECT_TRUE(dig->getApprovedStamp()->isVisible());
    // The stamp and the scene together pay once and switch once.
    SceneManager::setPigPoints(0);
    // The stamp's callback and a tap on the scene are two ways to leave a won level. Both are used
    // back to back, and only the first may pay and switch.
    dig->menuNextCallback(nullptr);
    touch.tap({270, 100});
    // Level 1 pays 20 + 1 = 21, doubled to 42 when money is left. The points were set to 0 above,
    // so a second payment would show as twice the expected sum.
    EXPECT_EQ(SceneManager::getPigPoints(), 0 + 21 * (balance() > 0 ? 2 : 1));
    driver.seconds(0.2);
    settle();
    std::vector<std::string> unlocks;
    // Other values may be saved through the same request, so only SDUnlocked entries are
    // collected. Comparing the whole list also catches a second write of the same unlock.
    for (const auto& r : service.requestsFor("updategamedata"))
        if (r.field("name") == "SDUnlocked")
            unlocks.push_back(r.field("playername") + ":" + r.field("value"));
    EXPECT_EQ(unlocks, std::vector<std::string>{"Amy:2"});
    EXPECT_EQ(SDSessionData::getLevelNum(), 2);
    // The next level is played in the same kind of scene, so the title stays "Dig" while the
    // session's level number moves on to 2.
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dig");
}

TEST_F(DigPlay, TheFirstTapCountsOnlyInTheTopRowAndAWrongTileDropsTheTutorial) {
    SDSessionData::setIntroWatched(true);
    ASSERT_TRUE(play(1));
    const int start = balance();
    // Row 2 lies under the top row, and no tile has been dug yet, so the tap is refused without
    // locking input or costing anything.
    tapTile(0, 2);
    EXPECT_TRUE(dig->isInputEnabled());
    EXPECT_EQ(balance(), start);
    tapTile(1, 3);  // diggable but off the path
    EXPECT_FALSE(dig->getChildByName("botArrow"));
    EXPECT_FALSE(dig->getChildByName("topArrow"));
    // The first dig enters from the surface above, so it counts as "down" although there is no
    // earlier tile to measure from.
    EXPECT_EQ(dig->getLastDirection(), "down");
    driver.seconds(2.6);
    EXPECT_TRUE(dig->isInputEnabled());
}

TEST_F(DigPlay, AMissingOrBrokenLevelShowsTheMessageAndLeadsOut) {
    // The empty entry selects a file that is not JSON at all. The other one parses, but it
    // announces a 2 by 2 board and lists no tiles.
    for (const char* text : {"", R"({"Items":[{"Item Name":"LevelInfo","cols":2,"rows":2}]})"}) {
        // Opened anew on each pass, so the back key line found at the end was logged during this
        // pass and not left over from the one before.
        testkit::LogCapture logs;
        if (*text)
            env.writeAsset("SDLevel40.json", text);
        else
            env.writeAsset("SDLevel40.json", "not json");
        SceneManagerTestPeer::reset();
        ASSERT_TRUE(play(40));
        EXPECT_FALSE(dig->getLevelBuilder());
        // The menu with the back button is the last child added to the scene, so it is found by
        // position in the list and then confirmed by the button's name.
        auto* menu = dig->getChildren().back().get();
        ASSERT_TRUE(menu->getChildByName("backButton"));
        bool message = false;
        // The message is looked for by its text among the labels directly under the scene. A label
        // nested deeper would not be found.
        for (const auto& child : dig->getChildren())
            if (auto* label = dynamic_cast<Label*>(child.get()))
                message = message || label->getString() == SnoutlyDig::kLoadFailedText;
        EXPECT_TRUE(message);
        // The button's position is relative to its menu, while touches are given in world
        // coordinates, so it has to be converted first.
        touch.tap(menu->convertToWorldSpace(menu->getChildByName("backButton")->getPosition()));
        EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dig Select");
        // The back key works too.
        ASSERT_TRUE(play(40));
        SceneManager::setCurrentSceneTitle("Dig");
        touch.key(KeyCode::BACK);
        EXPECT_TRUE(logs.contains("Back key pressed"));
    }
}

}  // namespace

namespace {

// A route search over the move rules: from the surface, tile by tile, to the artifact within budget.
// Only tiles whose move is just a dig (plain, gold, cracked, directional) are stepped through, so a
// route found is one a player can take.
struct Search {
    SDLevelBuilder& grid;
    // One bit per tile for the route being tried. Keeping this here and not in the blocks lets the
    // search go back on its steps without changing the grid. It holds 64 tiles at most, since
    // shifting by 64 or more is undefined, and the level test checks that limit before it
    // searches.
    uint64_t dug = 0;
    // Row by row from the bottom: with 4 columns, column 1 of row 2 is bit 2 * 4 + 1 = 9.
    int bit(const SDBlock& t) const { return t.getCoordinateY() * grid.getCols() + t.getCoordinateX(); }
    // Fills the same DigCheck the rule tests use, so the search follows SDPlayRules and not a
    // second copy of the rules. Fire-proofing is never set, so a burning tile stays closed. A null
    // "from" means the move starts at the surface.
    bool enterable(const SDBlock& t, const SDBlock* from, int balance) const {
        SDPlayRules::DigCheck c;
        c.burning = t.isBurning();
        c.balance = balance;
        c.price = t.getValue();
        c.type = t.getType();
        c.diggable = t.isDiggable();
        c.dug = (dug >> bit(t)) & 1;
        // With no tile to come from, the mascot is placed 1000 units straight above the target.
        // The pass check then sees an entry from the top: a horizontal distance of 0 and a
        // vertical one of 1000.
        const Vec2 me = from ? from->getPosition() : Vec2(t.getPositionX(), t.getPositionY() + 1000);
        c.passes =
            t.typePassCheck(me, t.getPosition(), me.x - t.getPositionX(), me.y - t.getPositionY(), balance);
        c.hasCurrent = from != nullptr;
        if (from) {
            c.currentColumn = from->getCoordinateX();
            c.currentRow = from->getCoordinateY();
        }
        c.column = t.getCoordinateX();
        c.row = t.getCoordinateY();
        c.rows = grid.getRows();
        // Types outside this set are refused even when the rules would allow them. Their extra
        // effects, such as a toll, a slide or a jump, are not modelled in step(), so a route
        // through them could not be relied on.
        static const std::set<std::string> plain = {"",
                                                    "gold",
                                                    "cracked",
                                                    "artifact",
                                                    "topdirectional",
                                                    "botdirectional",
                                                    "leftdirectional",
                                                    "rightdirectional"};
        return plain.count(t.getType()) && SDPlayRules::isTileDiggable(c);
    }
    // Depth-first search that calls step() for each neighbour, which calls back here. On success
    // the route is left as it stands, ending with the artifact, because step() adds a tile before
    // it looks further.
    bool from(const SDBlock& at, int balance, std::vector<Cell>& route) {
        if (at.getType() == "artifact")
            return true;
        for (const auto& next : grid.getBlocksAdjacentTo(at)) {
            if (!enterable(*next, &at, balance))
                continue;
            if (step(*next, balance, route))
                return true;
        }
        return false;
    }
    // Digs one tile on trial, goes on from there, and takes the dig back if nothing beyond it
    // reaches the artifact.
    bool step(const SDBlock& t, int balance, std::vector<Cell>& route) {
        const int price = static_cast<int>(t.getValue());
        // Gold is added and everything else is paid for: from a balance of 25, gold worth 500
        // leaves 525 and a tile priced 25 leaves 0.
        const int left = t.getType() == "gold" ? balance + price : balance - price;
        dug |= uint64_t(1) << bit(t);
        route.push_back({t.getCoordinateX(), t.getCoordinateY()});
        if (from(t, left, route))
            return true;
        // The route and the bit must both be undone, or the next neighbour would be judged as if
        // this tile were still dug. The balance needs no undoing, as it is passed by value.
        route.pop_back();
        dug &= ~(uint64_t(1) << bit(t));
        return false;
    }
    // Tries each tile of the top row as the first dig and returns the first route that works,
    // which need not be the shortest or the cheapest. Each failed attempt leaves the route empty
    // and the bits clear for the next column.
    std::optional<std::vector<Cell>> solve() {
        std::vector<Cell> route;
        for (int x = 0; x < grid.getCols(); ++x) {
            auto top = grid.getTileByCoordinate(x, grid.getRows() - 1);
            if (enterable(*top, nullptr, grid.getBalance()) && step(*top, grid.getBalance(), route))
                return route;
        }
        return std::nullopt;
    }
};

class DigLevels : public kittest::KitTest {};

TEST_F(DigLevels, EveryShippedLevelLoadsAndCanBeWon) {
    // Adds the source tree's own assets to the search path, so the boards checked below are the
    // real level files and not ones written by a test.
    env.files()->addSearchPath(testkit::sourceDir() + "/assets/");
    for (int level = 1; level <= 40; ++level) {
        // The callback returns a fixed 0, so it brings no variation from one run to the next.
        auto grid =
            SDLevelBuilder::create("SDLevel" + std::to_string(level) + ".json", [](int, int) { return 0; });
        ASSERT_TRUE(grid) << level;
        scene->addChild(grid);
        EXPECT_EQ(grid->getLevel(), level);
        // Search keeps its dug tiles in 64 bits, so a larger board would need a wider mask before
        // it could be searched.
        EXPECT_LE(grid->getCols() * grid->getRows(), 64);
        const Vec2 art = grid->getArtifactCoord();
        auto artifact = grid->getTileByCoordinate(int(art.x), int(art.y));
        ASSERT_TRUE(artifact) << level;
        EXPECT_EQ(artifact->getType(), "artifact") << level;
        Search search{*grid};
        const auto route = search.solve();
        // An expectation and not an assertion, so one level without a route is reported and the
        // rest are still searched.
        EXPECT_TRUE(route) << "level " << level << " has no winning route";
        if (level == 1 && route) {
            // The tutorial's path is itself the winning route.
            const std::vector<Cell> tutorial = {{0, 3}, {0, 2}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {3, 0}};
            std::vector<Cell> steps;
            for (int i = 0; i < 7; ++i) {
                const auto step = SDPlayRules::tutorialStep(i);
                ASSERT_TRUE(step) << "tutorial step " << i;
                steps.push_back(step->tile);
            }
            EXPECT_EQ(steps, tutorial);
            EXPECT_FALSE(SDPlayRules::tutorialStep(7)) << "the tutorial has seven steps";
            EXPECT_EQ(tutorial.back(), (Cell{int(art.x), int(art.y)})) << "it ends on the artifact";
            // A fresh Search is needed, because a successful solve() leaves the bits of its route
            // set and those tiles would count as dug already.
            Search walk{*grid};
            int balance = grid->getBalance();
            const SDBlock* at = nullptr;
            for (const auto& c : tutorial) {
                auto t = grid->getTileByCoordinate(c.column, c.row);
                // Each tutorial tile is checked against the balance left by the tiles before it.
                // The first has no tile behind it and is entered from the surface.
                ASSERT_TRUE(walk.enterable(*t, at, balance)) << c.column << "," << c.row;
                balance -= int(t->getValue());
                walk.dug |= uint64_t(1) << walk.bit(*t);
                at = t.get();
            }
            EXPECT_GE(balance, 0);
        }
        // Taken out again, so the forty grids do not pile up in the scene.
        grid->removeFromParent();
    }
}

}  // namespace

namespace {

// Fixture levels: tiles listed top row first (as they read on screen), each a JSON fragment.
class DigMoves : public digtest::DigFixture {
  protected:
    // Writes the level file that play(n) loads, so it must be called first. The width comes from
    // the first row, and the other rows need the same length. The artifact's place is given as
    // "column,row" counted from the bottom, so "0,0" is the first tile of the row listed last.
    void level(int n, int balance, const std::vector<std::vector<std::string>>& topFirst,
               const char* art = "0,0") {
        const int rows = int(topFirst.size()), cols = int(topFirst[0].size());
        std::string text =
            R"({"Items":[{"Item Name":"LevelInfo","cols":)" + std::to_string(cols) + R"(,"rows":)" +
            std::to_string(rows) + R"(,"level":)" + std::to_string(n) + R"(,"balance":)" +
            std::to_string(balance) +
            R"(,"background":"SDbackground1-1.png","meterBG":"SDlevelmeter1-1.png","artifactType":"SDartifact1-1.png","artifactLoc":")" +
            art + "\"}";
        // The file lists tiles from the bottom row up, so the rows are walked backwards. For {{A,
        // B}, {C, D}} the order is C as T0, D as T1, A as T2 and B as T3, which makes the number
        // row * columns + column.
        int k = 0;
        for (int r = rows - 1; r >= 0; --r)
            for (const auto& t : topFirst[size_t(r)])
                text += R"(,{"Item Name":"T)" + std::to_string(k++) + "\"," + t + R"(,"level":)" +
                        std::to_string(n) + "}";
        env.writeAsset("SDLevel" + std::to_string(n) + ".json", text + "]}");
    }
    // Reads from the level that is loaded now, so a pointer fetched before another play() must not
    // be used after it.
    SDBlock* at(int c, int r) { return dig->getLevelBuilder()->getTileByCoordinate(c, r).get(); }
};

// A tile fragment with a price and no type. Level() adds the name and the level number around it.
const std::string P25 = R"("value":25)";
const std::string ART = R"("type":"artifact","value":0)";

TEST_F(DigMoves, PricesBalanceAndGold) {
    // The top row holds a tile that can just be paid for, one a cent too dear, and gold. The two
    // refused taps must leave the first move unused, which the 2.55 s timing of the gold tap
    // confirms.
    level(5, 25, {{P25, R"("value":26)", R"("type":"gold","value":500)"}, {ART, P25, P25}}, "0,0");
    ASSERT_TRUE(play(5));
    tapTile(1, 0);  // not the top row
    EXPECT_TRUE(dig->isInputEnabled());
    tapTile(1, 1);  // one cent more than the balance
    EXPECT_TRUE(dig->isInputEnabled());
    EXPECT_EQ(balance(), 25);
    tapTile(2, 1);  // gold above the balance is dug and added
    EXPECT_FALSE(dig->isInputEnabled());
    // The gold's value is added at the tap, not when the mascot arrives: 25 + 500 = 525.
    EXPECT_EQ(balance(), 525);
    EXPECT_EQ(played("coins.wav"), 1);
    driver.seconds(2.5);
    EXPECT_FALSE(dig->isInputEnabled());
    driver.seconds(0.1);  // 2.55 s after the first tap
    EXPECT_TRUE(dig->isInputEnabled());
    tapTile(2, 1);  // its own tile
    EXPECT_TRUE(dig->isInputEnabled());
    tapTile(2, 0);
    EXPECT_EQ(dig->getLastDirection(), "down");
    driver.seconds(1.25);
    EXPECT_FALSE(dig->isInputEnabled());
    driver.seconds(0.1);
    EXPECT_TRUE(dig->isInputEnabled());
    // One plain tile at 25 was paid for after the gold, 525 - 25 = 500. The refused tap on the
    // mascot's own tile cost nothing.
    EXPECT_EQ(balance(), 500);
    tapTile(1, 0);
    EXPECT_EQ(dig->getLastDirection(), "left");
}

TEST_F(DigMoves, APriceEqualToTheBalanceDigsToZeroThenTheLossFollows) {
    // After the dig the balance is 0 and the neighbour on the right costs 5, but the artifact
    // below is free, so a move remains.
    level(6, 25, {{P25, R"("value":5)"}, {ART, R"("value":5)"}}, "0,0");
    ASSERT_TRUE(play(6));
    tapTile(0, 1);
    EXPECT_EQ(balance(), 0);
    driver.seconds(2.6);
    // Below is the artifact (free): not lost.
    EXPECT_FALSE(dig->isLost());
    // The same dig, but with the artifact moved to the diagonal. Both neighbours of (0,1) now cost
    // 5 against a balance of 0, so no move is left and the level is lost.
    level(7, 25, {{P25, R"("value":5)"}, {R"("value":5)", ART}}, "1,0");
    ASSERT_TRUE(play(7));
    tapTile(0, 1);
    driver.seconds(2.6);
    EXPECT_TRUE(dig->isLost());
    ASSERT_TRUE(dig->getBigStamp());
    EXPECT_EQ(played("overbudget2.mp3"), 1);
    driver.seconds(1.0);
    EXPECT_TRUE(dig->getCancelledStamp()->isVisible());
    // Any tap replays the level.
    touch.tap({270, 480});
    EXPECT_TRUE(dig->isLeaving());
    // The level number stays at 7, so the switch that the tap started brings back the same level.
    EXPECT_EQ(SDSessionData::getLevelNum(), 7);
}

TEST_F(DigMoves, MoleTollPenguinAndSinkhole) {
    level(8, 200,
          {{R"("type":"moletollleft","value":30)", R"("type":"penguin","value":10)",
            R"("type":"sinkhole","value":10,"condition":"1")"},
           {R"("type":"impassable","value":10)", R"("type":"impassable","value":10)", P25},
           {ART, R"("value":10,"condition":"burning")", R"("type":"sinkhole","value":10,"condition":"2")"}},
          "0,0");
    ASSERT_TRUE(play(8));
    tapTile(0, 2);
    // The toll tile takes its price of 30 like any other dig, 200 - 30 = 170.
    EXPECT_EQ(balance(), 170);
    EXPECT_EQ(played("sproing.wav"), 1);
    driver.seconds(2.6);
    // The penguin slides on along the move (right, toward the sinkhole): free.
    tapTile(1, 2);
    EXPECT_EQ(dig->getLastDirection(), "right");
    EXPECT_EQ(balance(), 160);
    // The mascot reaches the penguin at 1.25 s and is carried on from there, so by 1.3 s the
    // current tile is already the sinkhole. The balance stays at 160, because only the penguin's
    // 10 was charged.
    driver.seconds(1.3);
    EXPECT_EQ(dig->getCurrentTile(), at(2, 2));
    EXPECT_EQ(played("magic-wand-1.wav"), 1);
    EXPECT_EQ(balance(), 160);
    // Being carried on makes a later move last 2.55 s instead of about 1.3 s, so input returns
    // only after this second wait.
    driver.seconds(1.3);
    EXPECT_TRUE(dig->isInputEnabled());
    // A lone sinkhole (its partner has another link) leaves the mascot in place.
    EXPECT_EQ(played("slidewhistle.wav"), 0);
    // The impassable tile clings; the burning one smokes.
    tapTile(1, 1);
    // The mascot is at (2,2), so the wall at (1,1) is only diagonal to it. The sound still plays,
    // which shows that it does not depend on the tile being within reach.
    EXPECT_EQ(played("cling1.wav"), 1);
}

TEST_F(DigMoves, BurningTilesWaitForMutton) {
    level(31, 200,
          {{R"("value":10,"condition":"burning")", R"("type":"mutton","value":10)"},
           {ART, R"("value":10,"condition":"burning")"}},
          "0,0");
    ASSERT_TRUE(play(31));
    // A refused dig: it sizzles and smokes but costs nothing, and it does not use up the first
    // move.
    tapTile(0, 1);
    EXPECT_EQ(played("Sizzle.mp3"), 1);
    EXPECT_TRUE(dig->getChildByName("smoke"));
    EXPECT_EQ(balance(), 200);
    tapTile(1, 1);
    EXPECT_EQ(played("omnomnom.mp3"), 1);
    EXPECT_TRUE(dig->getSnoutly()->isFireProof());
    driver.seconds(2.6);
    // The same kind of tile that was refused above can be dug now that the mutton has made the
    // mascot fire-proof.
    tapTile(1, 0);
    // Two digs at 10 each, the mutton and the burning tile, take 200 down to 180.
    EXPECT_EQ(balance(), 180);
    EXPECT_FALSE(dig->isInputEnabled());
}

TEST_F(DigMoves, WinTimingBonusStampAndRewardTable) {
    struct Case {
        int level, balance, price;
        int points;
        bool bonus;
        std::vector<std::string> unlock;
    };
    // Level 7 keeps 50 - 25 = 25, so its reward is doubled and the bonus stamp shows. Level 10
    // ends at 0 and gets neither. Level 40 keeps money but unlocks nothing, since there is no
    // level 41 to open.
    const Case cases[] = {
        {7, 50, 25, 54, true, {"Amy:8"}}, {10, 25, 25, 130, false, {"Amy:11"}}, {40, 50, 25, 520, true, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The service keeps its requests from one case to the next, so without this the unlock of
        // level 7 would be counted again for level 10.
        service.clearRequests();
        level(c.level, c.balance, {{R"("value":)" + std::to_string(c.price)}, {ART}}, "0,0");
        SceneManager::setMusicLoaded(true);
        ASSERT_TRUE(play(c.level));
        // Every tenth level clears the flag so the next world starts its own music.
        EXPECT_EQ(SceneManager::getMusicLoaded(), c.level % 10 != 0);
        SceneManager::setPigPoints(0);
        tapTile(0, 1);
        driver.seconds(2.6);
        tapTile(0, 0);
        driver.seconds(1.2);
        EXPECT_FALSE(dig->isWon());
        driver.seconds(0.1);  // 1.25 s after the tap
        EXPECT_TRUE(dig->isWon());
        driver.seconds(1.0);
        EXPECT_TRUE(dig->getApprovedStamp()->isVisible());
        // The win came 1.25 s after the tap and the waits so far add up to 3.2 s, so this is 1.95
        // s into the win, just before the bonus stamp. The 0.15 s below passes the 2.0 s mark.
        driver.seconds(0.9);
        EXPECT_FALSE(dig->getBonusStamp()->isVisible());
        driver.seconds(0.15);  // past 2.0 s after gameWon
        EXPECT_EQ(dig->getBonusStamp()->isVisible(), c.bonus);
        // Two taps in a row, as an impatient player makes them. The second must not pay again.
        touch.tap({270, 100});
        touch.tap({270, 100});
        EXPECT_EQ(SceneManager::getPigPoints(), c.points);
        driver.seconds(0.2);
        settle();
        std::vector<std::string> unlocks;
        for (const auto& r : service.requestsFor("updategamedata"))
            if (r.field("name") == "SDUnlocked")
                unlocks.push_back(r.field("playername") + ":" + r.field("value"));
        EXPECT_EQ(unlocks, c.unlock);
        if (c.level == 40) {
            // A session level of 41, one past the last, goes with the closing scene, which stays
            // in this scene instead of loading another level.
            EXPECT_EQ(SDSessionData::getLevelNum(), 41);
            EXPECT_TRUE(dig->isAllDone());
            EXPECT_TRUE(dig->getChildByName("closingRain"));
            EXPECT_TRUE(dig->getChildByName("closingPicture"));
            // The reset still works and replays level 40.
            dig->menuResetCallback(nullptr);
            EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Dig");
            ASSERT_TRUE(play(SDSessionData::getLevelNum()));
            EXPECT_EQ(dig->getLevelNum(), 40);
            EXPECT_TRUE(dig->getLevelBuilder());
        }
    }
}

TEST_F(DigMoves, AnUnlockAlreadyAtOrAboveIsNotWrittenAndLevelZeroPlaysOne) {
    // Winning level 7 would unlock 8, but 12 is stored already, so no write may be sent.
    putData("Dig", "SDUnlocked", "12");
    level(7, 50, {{P25}, {ART}}, "0,0");
    ASSERT_TRUE(play(7));
    tapTile(0, 1);
    driver.seconds(2.6);
    tapTile(0, 0);
    driver.seconds(1.3);
    touch.tap({270, 100});
    driver.seconds(0.2);
    settle();
    for (const auto& r : service.requestsFor("updategamedata")) EXPECT_NE(r.field("name"), "SDUnlocked");
    // Level 0 is below the range and is raised to 1.
    ASSERT_TRUE(play(0));
    EXPECT_EQ(dig->getLevelNum(), 1);
}

}  // namespace

namespace {

class DigFollowUps : public DigMoves {};

// A penguin or a linked sinkhole carries the mascot on, free, into whatever lies there; the move ends
// at 5.05 s when it was the first (2.55 s otherwise).
TEST_F(DigFollowUps, PenguinsAndLinkedSinkholesCarryOnFreeAndTheMoveEndsOnTime) {
    const std::string PENGUIN = R"("type":"penguin","value":10)";
    const std::string HOLE = R"("type":"sinkhole","value":10,"condition":"1")";
    const std::string WALL = R"("type":"impassable","value":10)";
    const std::string FIRE = R"("value":40,"condition":"burning")";
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> tiles;
        std::optional<Cell> before;  // a first dig ahead of the tap under test
        Cell tap, landing;
        const char* sound;
    };
    // The taps all go to the top middle tile. On a first move the penguin slides down to (1,1).
    // After a dig at (0,2) the move goes right, so it slides to (2,2). The landing tiles include a
    // wall and a fire that could not be dug by a tap, and the fire's price of 40 would show in the
    // balance if it were charged.
    const Case cases[] = {
        {"first move, penguin down into an impassable tile",
         {{P25, PENGUIN, P25}, {P25, WALL, P25}, {ART, P25, P25}},
         std::nullopt,
         {1, 2},
         {1, 1},
         "magic-wand-1.wav"},
        {"first move, sinkhole to its partner",
         {{P25, HOLE, P25}, {P25, P25, P25}, {ART, P25, HOLE}},
         std::nullopt,
         {1, 2},
         {2, 0},
         "slidewhistle.wav"},
        {"later move, penguin right into a burning tile",
         {{P25, PENGUIN, FIRE}, {P25, P25, P25}, {ART, P25, P25}},
         Cell{0, 2},
         {1, 2},
         {2, 2},
         "magic-wand-1.wav"},
        {"later move, sinkhole to its partner",
         {{P25, HOLE, P25}, {P25, P25, P25}, {ART, P25, HOLE}},
         Cell{0, 2},
         {1, 2},
         {2, 0},
         "slidewhistle.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sounds are counted over the whole test, and two of the cases share each sound, so only
        // the increase is compared.
        const int heard = played(c.sound);
        level(21, 200, c.tiles, "0,0");
        ASSERT_TRUE(play(21));
        if (c.before) {
            tapTile(c.before->column, c.before->row);
            driver.seconds(2.6);
            ASSERT_TRUE(dig->isInputEnabled());
        }
        const bool first = !c.before;
        const int start = balance();
        const int price = int(at(c.tap.column, c.tap.row)->getValue());
        tapTile(c.tap.column, c.tap.row);
        // The mascot arrives after 2.5 s on a first move and 1.25 s on a later one. Being carried
        // on takes as long again plus 0.05 s, which gives 5.05 and 2.55 s.
        const double arrive = first ? 2.5 : 1.25, finish = first ? 5.05 : 2.55;
        // Stops 0.05 s before arrival, and the next wait ends 0.05 s after it. The carry must
        // begin between the two.
        driver.seconds(arrive - 0.05);
        EXPECT_EQ(played(c.sound), heard);
        EXPECT_EQ(dig->getCurrentTile(), at(c.tap.column, c.tap.row));
        driver.seconds(0.1);
        EXPECT_EQ(played(c.sound), heard + 1);
        SDBlock* landing = at(c.landing.column, c.landing.row);
        EXPECT_EQ(dig->getCurrentTile(), landing);
        EXPECT_TRUE(landing->isDug());
        // The mascot got into the landing tile, burning or not, without the protection that a tap
        // on a burning tile would need.
        EXPECT_FALSE(dig->getSnoutly()->isFireProof());
        // Only the tapped tile was paid for.
        EXPECT_EQ(balance(), start - price);
        // Time so far is arrival plus 0.05 s, so this stops 0.05 s before the end: on a first move
        // 2.55 + 2.45 = 5.0 s. The 0.1 s below then goes to 5.1 s, past the 5.05 s finish.
        driver.seconds(finish - arrive - 0.1);
        EXPECT_FALSE(dig->isInputEnabled());
        driver.seconds(0.1);
        EXPECT_TRUE(dig->isInputEnabled());
        EXPECT_EQ(balance(), start - price);
        const Vec2 mascot = dig->getSnoutly()->getPosition();
        EXPECT_NEAR(mascot.x, landing->getPositionX(), 0.5f);
        EXPECT_NEAR(mascot.y, landing->getPositionY(), 0.5f);
        EXPECT_FLOAT_EQ(dig->getSnoutly()->getRotation(), 0.f);
    }
}

// The big stamp comes in from the right, strikes once (twice, the second lower, for a win with money
// left) and leaves off the lower right.
TEST_F(DigMoves, TheBigStampStrikesOnceOrTwice) {
    struct Case {
        const char* what;
        int balance;
        bool win;
        int strikes;
    };
    // Each case first digs a tile priced 25, so a balance of 50 leaves money for the second strike
    // and 25 leaves none.
    const Case cases[] = {
        {"won with money left", 50, true, 2}, {"won with nothing left", 25, true, 1}, {"lost", 25, false, 1}};
    const float W = 540, H = 960;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const char* sound = c.win ? "gotit.mp3" : "overbudget2.mp3";
        const int heard = played(sound);
        if (c.win) {
            level(12, c.balance, {{P25}, {ART}}, "0,0");
        } else {
            level(12, c.balance, {{P25, R"("value":5)"}, {R"("value":5)", ART}}, "1,0");
        }
        ASSERT_TRUE(play(12));
        tapTile(0, 1);
        driver.seconds(2.6);
        if (c.win)
            tapTile(0, 0);
        // There is no stamp object until the win or loss begins, so the test steps frames until it
        // appears and fails after 2 s without it.
        ASSERT_TRUE(driver.until([&] { return dig->getBigStamp() != nullptr; }, 2.0));
        Sprite* stamp = dig->getBigStamp();
        // Half off the right edge, sliding in.
        EXPECT_GT(stamp->getPositionX(), W / 2);
        std::vector<Vec2> strikes;
        float lastScale = stamp->getScaleY();
        bool shrinking = false;
        // A strike is taken to be the moment the vertical scale starts to shrink. Only the first
        // frame of each shrinking run is recorded, so one strike over many frames gives one
        // position. The small margin keeps rounding noise from counting as a start.
        for (int i = 0; i < 4 * 60; ++i) {
            driver.frame();
            const float scale = stamp->getScaleY();
            const bool now = scale < lastScale - 1e-6f;
            if (now && !shrinking)
                strikes.push_back(stamp->getPosition());
            shrinking = now;
            lastScale = scale;
        }
        ASSERT_EQ(int(strikes.size()), c.strikes);
        EXPECT_NEAR(strikes[0].x, W / 2, 1.f);
        // On a height of 960 the first strike lands at 0.29 * 960 = 278.4 and the second, 144
        // lower, at 134.4.
        EXPECT_NEAR(strikes[0].y, 0.29f * H, 1.f);
        if (c.strikes == 2) {
            EXPECT_NEAR(strikes[1].x, W / 2, 1.f);
            EXPECT_NEAR(strikes[1].y, 0.29f * H - 0.15f * H, 1.f);
        }
        // Gone past the right edge at the end.
        EXPECT_NEAR(stamp->getPositionX(), 1.5f * W, 1.f);
        EXPECT_EQ(played(sound), heard + 1);
    }
}

TEST_F(DigPlay, EveryTenthLevelClearsTheMusicFlagSoTheNextWorldStartsItsOwn) {
    // The neighbours 9, 11 and 21 are tested along with the tens, to show that other levels leave
    // a set flag alone.
    for (int level : {9, 10, 11, 20, 30, 40}) {
        SceneManager::setMusicLoaded(true);
        ASSERT_TRUE(play(level));
        EXPECT_EQ(SceneManager::getMusicLoaded(), level % 10 != 0) << level;
    }
    // Even when the level has just started the music and set the flag.
    SceneManager::setMusicLoaded(false);
    ASSERT_TRUE(play(20));
    EXPECT_EQ(audio->musicFile(), "Desert City.mp3");
    EXPECT_FALSE(SceneManager::getMusicLoaded());
    // Level 20 left the flag cleared, so level 21 starts its own music and, not being a tenth
    // level, leaves the flag set.
    ASSERT_TRUE(play(21));
    EXPECT_EQ(audio->musicFile(), "Moonlight Hall.mp3");
    EXPECT_TRUE(SceneManager::getMusicLoaded());
}

// The corner buttons are a tenth of the width but never narrower than a finger: a phone, and the
// layout box of a landscape window (405 x 720).
TEST_F(DigPlay, TheCornerButtonsAreAtLeastAFingerWide) {
    for (const engine::Size win : {engine::Size(540, 960), engine::Size(405, 720)}) {
        SCOPED_TRACE(win.width);
        // Set before play(), so the scene is laid out for this window size from the start.
        driver.director().setWinSize(win);
        ASSERT_TRUE(play(1));
        auto* pause = dig->getChildByName(SnoutlyDig::kPauseButtonName);
        ASSERT_TRUE(pause && !pause->getChildren().empty());
        const engine::Rect box = pause->getChildren().front()->getBoundingBox();
        EXPECT_GE(box.size.width, TouchTarget::kMinSide - 0.01f);
        // A tenth of the width is 54 for the first window and 40.5 for the second. Whichever is
        // larger, that or the minimum side, is the width expected.
        EXPECT_NEAR(box.size.width, std::max(0.1f * win.width, TouchTarget::kMinSide), 0.5f);
    }
}

TEST_F(DigPlay, GridTapsDoNothingWhileThePauseMenuOrTheHelpPagesAreOpen) {
    ASSERT_TRUE(play(1));
    const int start = balance();
    // Taps a tile that the end of this test shows to be diggable, so a refusal here can only come
    // from what is open on top. No current tile means that the first move was not used up either.
    auto untouched = [&](const char* when) {
        tapTile(0, 3);
        driver.seconds(0.1);
        EXPECT_TRUE(dig->isInputEnabled()) << when;
        EXPECT_FALSE(dig->getCurrentTile()) << when;
        EXPECT_EQ(balance(), start) << when;
    };
    auto* pause = dig->getChildByName(SnoutlyDig::kPauseButtonName);
    ASSERT_TRUE(pause);
    // The position is worked out at the moment of the call, so it must be called once the menu has
    // been opened and has had time to settle.
    auto entry = [&](int index) {
        return testkit::TouchInjector::centreOf(*dig->getGameMenu()->getEntryLabel(index));
    };
    touch.tap(pause->getPosition());
    driver.seconds(0.5);
    ASSERT_TRUE(dig->getGameMenu()->isMenuShown());
    untouched("pause menu");
    touch.tap(entry(0));  // "Keep Playing!"
    driver.seconds(0.5);
    ASSERT_FALSE(dig->getGameMenu()->isMenuShown());
    touch.tap(pause->getPosition());
    driver.seconds(0.5);
    touch.tap(entry(3));  // "Help me out!"
    driver.seconds(0.5);
    ASSERT_FALSE(dig->getGameMenu()->isMenuShown());
    ASSERT_TRUE(dig->getHelpMenu()->isVisible());
    untouched("help pages");
    // A swipe down puts the pages away; then the grid answers again.
    touch.begin(Vec2(270, 700));
    // The swipe goes 1.2 times the needed distance, so it is clearly past the limit. Y grows
    // upward, so a smaller value is a move down.
    touch.move(Vec2(270, 700 - 1.2f * dig->getHelpMenu()->getSwipeDistance()));
    touch.end();
    driver.seconds(0.5);
    ASSERT_FALSE(dig->getHelpMenu()->isVisible());
    tapTile(0, 3);
    EXPECT_FALSE(dig->isInputEnabled());
    EXPECT_LT(balance(), start);
}

}  // namespace

// The first level as a child plays it, with its help pages open beforehand, through its win: no
// picture is shown larger than it is drawn (the treasure grows to three times its size on the board
// only as far as its own pixels allow), and the grown treasure stands clear of both stamps.
TEST_F(DigPlay, NoPictureOfTheWinIsBlownUpAndTheTreasureStaysInSight) {
    SDSessionData::setIntroWatched(true);
    ASSERT_TRUE(play(1));
    auto scan = [&](const std::string& when) {
        // Failures are added without stopping the test, so one run lists every enlarged picture at
        // every stage.
        for (const std::string& line : gametest::upscaledPictures(*dig))
            ADD_FAILURE() << when << ": " << line;
    };
    dig->openHelpMenu();
    ASSERT_TRUE(dig->getHelpMenu());
    scan("help pages");
    // Hidden again before the play begins, because tiles do not answer taps while the help pages
    // are open.
    dig->getHelpMenu()->setVisible(false);
    scan("the level");
    // Measured before the win as the base for the growth check at the end.
    const float onBoard = dig->getArtifact()->getBoundingBox().size.width;
    const std::vector<Cell> path = {{0, 3}, {0, 2}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {3, 0}};
    for (size_t i = 0; i < path.size(); ++i) {
        tapTile(path[i].column, path[i].row);
        driver.seconds(i == 0 ? 2.6 : 1.35);
    }
    // Twelve steps of 0.25 s cover 3 s, starting 1.35 s after the artifact was tapped. That
    // reaches about 3.1 s into the win, well past the bonus stamp at 2.0 s.
    for (int step = 0; step < 12; ++step) {  // through gameWon, the stamp's strikes and the bonus
        driver.seconds(0.25);
        scan("win, frame " + std::to_string(step));
    }
    ASSERT_TRUE(dig->isWon());
    const Rect treasure = dig->getArtifact()->getBoundingBox();
    // The limit is 1.5 and not 3, because the growth stops early where the picture has too few
    // pixels.
    EXPECT_GT(treasure.size.width, 1.5f * onBoard) << "it grew";
    for (Menu* stamp : {dig->getApprovedStamp(), dig->getBonusStamp()}) {
        const Rect box = stamp->getChildren().front()->getBoundingBox();
        EXPECT_FALSE(box.intersectsRect(treasure)) << "a stamp covers the treasure";
    }
}
