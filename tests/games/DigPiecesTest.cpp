// The dig game's pieces: tiles and their kinds, the money texts, the move and edge rules, the level
// file and its grid, the level meter and the help pages.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/UITools.h"
#include "core/json/Reader.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dig/SDBlock.h"
#include "games/dig/SDBlockBorder.h"
#include "games/dig/SDGameInfo.h"
#include "games/dig/SDHelpMenu.h"
#include "games/dig/SDLevelBuilder.h"
#include "games/dig/SDRules.h"
#include "support/LogCapture.h"
#include "support/RenderProbe.h"
#include "support/ScreenTest.h"

using namespace engine;

namespace {

// Builds tiles, grids, meters and help pages from short JSON texts and checks their pictures,
// labels, rules and positions. DigTest loads the sprite sheets and hangs a root node under the
// running scene; tile() and build() pass a fixed draw so that pictures are predictable, and
// writeLevel() produces the files build() reads. DigHelp adds an open help menu and a swipe that
// waits out the page turn. Tests about randomness supply their own draws or fix the process seed.
json::Object object(const std::string& text) {
    json::Object o;
    json::Reader::Read_i(o, std::string_view(text));
    return o;
}

// Draws that always pick the first picture and never mirror.
int firstDraw(int, int) {
    // 0 picks index 0, the picture numbered 1, and being even it leaves the tile unmirrored.
    return 0;
}

class DigTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The sheets go in before any tile is made, because tiles name their pictures by frame.
        auto& frames = SpriteFrameCache::getInstance();
        for (const char* sheet :
             {"SDBlockSpriteSheet.plist", "SDLevelBorderSpriteSheet.plist", "SDHelpSpriteSheet.plist"})
            frames.addSpriteFramesWithFile(sheet);
        // Grids hang under this node, so a test can count what the grid adds beside itself.
        root = Node::create();
        running()->addChild(root);
    }
    std::shared_ptr<SDBlock> tile(const std::string& json) {
        return SDBlock::create(object(json), firstDraw);
    }
    // A level file: the header, then the tiles' objects in file order.
    void writeLevel(const std::string& name, const std::string& header,
                    const std::vector<std::string>& tiles) {
        // The header and tile texts are spliced in straight after the item name, so each must be
        // empty or begin with a comma: ,"cols":2 becomes {"Item Name":"LevelInfo","cols":2}.
        std::string text = R"({"Items":[{"Item Name":"LevelInfo")" + header + "}";
        for (size_t i = 0; i < tiles.size(); ++i)
            text += R"(,{"Item Name":"T)" + std::to_string(i) + "\"" + tiles[i] + "}";
        env.writeAsset(name, text + "]}");
    }
    static std::vector<std::string> plain(int n, const std::string& extra = "") {
        // n must not be negative, since the cast would turn it into a huge count. The extra text
        // follows the same leading comma rule.
        return std::vector<std::string>(size_t(n), R"(,"value":25,"level":3)" + extra);
    }
    std::shared_ptr<SDLevelBuilder> build(const std::string& name) {
        // A refused file gives null, which is returned as it is and never added to the root.
        auto builder = SDLevelBuilder::create(name, firstDraw);
        if (builder)
            root->addChild(builder);
        return builder;
    }
    std::shared_ptr<Node> root;
};

TEST_F(DigTest, EachKindHasItsFlagsPicturesAndLabel) {
    struct Case {
        const char* json;
        bool diggable;
        const char* label;  // "" when hidden
        Color3B color;
        const char* overlay;  // "" for none
        const char* picture;
    };
    const Color3B white = Color3B::white(), grey(150, 150, 150), red(255, 0, 0);
    // The level picks the ground: dirt at 5 or with no level, sand at 15, snow at 25, lava at 35.
    // Labels change the value by kind: a mole toll of 25 shows half of it, rounded down to $0.12,
    // and a cracked tile of 50 shows twice as much, $1.00. The literals for cracked tiles are
    // split before the 2 because a hex escape takes every hex digit that follows it.
    const Case cases[] = {
        {R"({"type":"gold"})", true, "+$0.00", Color3B(85, 173, 30), "SDgold1-1.png", "SDdirtblock1-1.png"},
        {R"({"type":"moletolltop","value":25})", true, "$0.12", red, "SDmoleclaw1-1.png",
         "SDdirtblock1-1.png"},
        {R"({"type":"cracked","value":50})", true,
         "$1.00\n\xC3\xB7"
         "2",
         Color3B(0, 255, 255), "SDcrackedice1-1.png", "SDdirtblock1-1.png"},
        {R"({"type":"impassable","value":50})", false, "", white, "", "SDstoneblock1-1.png"},
        {R"({"type":"magmacore","value":50})", false, "", white, "SDmagmacore1-1.png", "SDdirtblock1-1.png"},
        {R"({"type":"molethief","value":50})", false, "x2", red, "molethief0.png", "SDdirtblock1-1.png"},
        {R"({"type":"artifact","value":50})", true, "", white, "", "SDdirtblock1-1.png"},
        {R"({"value":125,"level":15})", true, "$1.25", grey, "", "SDsandblock1-1.png"},
        {R"({"type":"topdirectional","value":5,"level":25})", true, "$0.05", grey, "SDdirectV2-1.png",
         "SDsnowblock1-1.png"},
        {R"({"type":"leftdirectional","level":25})", true, "$0.00", grey, "SDdirectH2-1.png",
         "SDsnowblock1-1.png"},
        {R"({"type":"cracked","level":25})", true,
         "$0.00\n\xC3\xB7"
         "2",
         Color3B(0, 255, 255), "SDcrackedice1-1.png", "SDsnowblock1-1.png"},
        {R"({"type":"impassable","level":35})", false, "", white, "", "SDstoneblock3-1.png"},
        {R"({"type":"cracked","level":35})", true,
         "$0.00\n\xC3\xB7"
         "2",
         Color3B(0, 255, 255), "SDcrackedice2-1.png", "SDlavablock1-1.png"},
        {R"({"type":"penguin","level":35})", true, "$0.00", white, "SDlavapenguin0.png",
         "SDlavablock1-1.png"},
        {R"({"type":"rightdirectional","level":35})", true, "$0.00", white, "SDdirectH3-1.png",
         "SDlavablock1-1.png"},
        {R"({"type":"penguin","level":5})", true, "$0.00", white, "SDpenguin0.png", "SDdirtblock1-1.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto t = tile(c.json);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->isDiggable(), c.diggable);
        EXPECT_EQ(t->getPictureName(), c.picture);
        EXPECT_EQ(t->getKind().overlay, c.overlay);
        EXPECT_EQ(t->getOverlay() != nullptr, std::string(c.overlay) != "");
        // A hidden label's text is not checked, only that it is hidden.
        const bool shown = std::string(c.label) != "";
        EXPECT_EQ(t->getValueLabel()->isVisible(), shown);
        if (shown) {
            EXPECT_EQ(t->getValueLabel()->getString(), c.label);
            // The label's colour has an alpha part; it is dropped so that the three colour
            // channels can be compared with the table.
            const Color4B got = t->getValueLabel()->getTextColor();
            EXPECT_EQ(Color3B(got.r, got.g, got.b), c.color);
            EXPECT_TRUE(t->getValueLabel()->isOutlineEnabled());
        }
    }
    // A sinkhole's tag is its link number.
    EXPECT_EQ(tile(R"({"type":"sinkhole","condition":"7"})")->getTag(), 7);
    // An empty or non-numeric link reads as 0 instead of failing.
    EXPECT_EQ(tile(R"({"type":"sinkhole","condition":""})")->getTag(), 0);
    EXPECT_EQ(tile(R"({"type":"sinkhole","condition":"x"})")->getTag(), 0);
    // Burning: flagged and tinted.
    auto burning = tile(R"({"condition":"burning"})");
    EXPECT_TRUE(burning->isBurning());
    ASSERT_TRUE(burning->getBurningTint());
}

TEST_F(DigTest, PicturesAndMirrorsComeFromTheDraws) {
    std::vector<int> draws = {7, 0, 3};  // picture 7 % 5 = 2; the second mirror draw is odd
    // The index wraps around the list, so one draw too many shows up as a wrong count below and
    // not as a read past the end.
    size_t next = 0;
    auto t =
        SDBlock::create(object(R"({"level":3})"), [&](int, int) { return draws[next++ % draws.size()]; });
    // Index 2 is the third picture, so the name ends in 3.
    EXPECT_EQ(t->getPictureName(), "SDdirtblock1-3.png");
    EXPECT_TRUE(t->getPicture()->isFlippedX());
    // A plain tile takes exactly three draws: one for its picture and two for mirroring.
    EXPECT_EQ(next, 3u);
}

TEST_F(DigTest, MoneyTexts) {
    struct Case {
        int cents;
        const char* decimal;
        const char* cash;
    };
    // 5 cents is the case that needs a padding zero: 0.05, not 0.5.
    const Case cases[] = {{0, "0.00", "$0.00"},  {5, "0.05", "$0.05"},   {25, "0.25", "$0.25"},
                          {50, "0.50", "$0.50"}, {100, "1.00", "$1.00"}, {1234, "12.34", "$12.34"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SDBlock::insertDecimal(c.cents), c.decimal) << c.cents;
        EXPECT_EQ(SDGameInfo::getCashFormattedString(c.cents), c.cash) << c.cents;
    }
    // Plain numbers get no separators between thousands.
    EXPECT_EQ(SDGameInfo::getStringForNum(999999), "999999");
}

TEST_F(DigTest, DirectionalTilesLetMovesInFromOneSideOnly) {
    struct Case {
        const char* type;
        Vec2 from;  // the tile is at (0, 0)
        bool passes;
    };
    // The diagonal place is one row up and one column aside; the top kind lets it in, so for that
    // kind the higher row is enough.
    const Vec2 above(0, 1), below(0, -1), left(-1, 0), right(1, 0), diagonal(1, 1);
    const Case cases[] = {
        {"topdirectional", above, true},
        {"topdirectional", below, false},
        {"topdirectional", left, false},
        {"topdirectional", right, false},
        {"topdirectional", diagonal, true},
        {"botdirectional", below, true},
        {"botdirectional", above, false},
        {"botdirectional", left, false},
        {"leftdirectional", left, true},
        {"leftdirectional", right, false},
        {"leftdirectional", above, false},
        {"rightdirectional", right, true},
        {"rightdirectional", left, false},
        {"rightdirectional", below, false},
        {"gold", below, true},
        {"", right, true},
    };
    for (const auto& c : cases) {
        auto t = tile(std::string(R"({"type":")") + c.type + "\"}");
        // The tile is at the origin, so the starting place is also the offset between the two, and
        // its numbers are passed twice.
        EXPECT_EQ(t->typePassCheck(c.from, Vec2::zero(), c.from.x, c.from.y, 0), c.passes)
            << c.type << " from " << c.from.x << "," << c.from.y;
    }
}

TEST_F(DigTest, EdgesShowWhereTheNeighbourIsDugOrMissing) {
    // A bottom-row tile: dug on its left, undug above and to its right.
    auto t = tile(R"({})");
    // Coordinates are what tell a tile on which side each neighbour lies, so they are set before
    // the borders are updated.
    t->setCoordinateValues(1, 0);
    auto leftN = tile(R"({})"), upN = tile(R"({})"), rightN = tile(R"({})");
    leftN->setCoordinateValues(0, 0);
    leftN->setDug();
    upN->setCoordinateValues(1, 1);
    rightN->setCoordinateValues(2, 0);
    // No neighbour is passed for the side below, as row 0 has none; a missing neighbour must show
    // its edge just as a dug one does.
    t->updateBorders({leftN, upN, rightN});
    std::vector<bool> shown;
    for (const auto& e : t->getBorder()->getEdges()) shown.push_back(e->isVisible());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true}));

    using E = SDRules::Edges;
    // The corner (0, 0) of a 5 by 4 grid has nothing to its left or below, so two edges show. With
    // the last argument false, even an inner tile gets all four.
    EXPECT_EQ(SDRules::startingEdges(0, 0, 5, 4, true), (E{"true", "false", "false", "true"}));
    EXPECT_EQ(SDRules::startingEdges(2, 1, 5, 4, false), (E{"true", "true", "true", "true"}));
}

TEST_F(DigTest, TheGridReadsItsFileBottomRowFirst) {
    writeLevel("SDLevelT1.json", R"(,"cols":2,"rows":2,"level":3,"balance":500,"artifactLoc":"1,1")",
               {R"(,"value":1)", R"(,"value":2)", R"(,"value":3)", R"(,"value":4)"});
    auto grid = build("SDLevelT1.json");
    ASSERT_TRUE(grid);
    struct Spot {
        int x, y;
        float value;
    };
    // The third tile in the file has index 2: column 2 % 2 = 0, row 2 / 2 = 1, so value 3 sits
    // above value 1.
    for (const Spot s : {Spot{0, 0, 1}, Spot{1, 0, 2}, Spot{0, 1, 3}, Spot{1, 1, 4}}) {
        auto t = grid->getTileByCoordinate(s.x, s.y);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->getValue(), s.value);
        EXPECT_EQ(t->getCoordinateX(), s.x);
        EXPECT_EQ(t->getCoordinateY(), s.y);
    }
    // Coordinates off the grid, past the last column or below row 0, give null and not a
    // neighbouring tile.
    EXPECT_FALSE(grid->getTileByCoordinate(2, 0));
    EXPECT_FALSE(grid->getTileByCoordinate(0, -1));
    EXPECT_EQ(grid->getBalance(), 500);
    // The bottom-left tile's neighbours: right, then above.
    auto corner = grid->getTileByCoordinate(0, 0);
    auto around = grid->getBlocksAdjacentTo(*corner);
    // Fatal, because the two lines after it index into the list.
    ASSERT_EQ(around.size(), 2u);
    EXPECT_EQ(around[0], grid->getTileByCoordinate(1, 0));
    EXPECT_EQ(around[1], grid->getTileByCoordinate(0, 1));
    // Exactly half a cell from a centre still finds that tile.
    const Vec2 at = corner->getPosition() + Vec2(0.5f * grid->getTileSize().width, 0);
    EXPECT_EQ(grid->getTileByPosition(at), corner);
}

TEST_F(DigTest, CellCentresAndTheSurfaceFollowTheDesignBox) {
    // Set before the grid is built, because cells take their size from the design box: 562.5 / 5
    // columns = 112.5.
    driver.director().setWinSize({562.5f, 1000});
    ASSERT_FLOAT_EQ(UITools::getScaleScreen().width, 562.5f);
    writeLevel("SDLevelT2.json", R"(,"cols":5,"rows":4,"level":3,"balance":100)", plain(20));
    auto grid = build("SDLevelT2.json");
    ASSERT_TRUE(grid);
    EXPECT_FLOAT_EQ(grid->getTileSize().width, 112.5f);
    // Centres lie one cell apart: 306.25 + 112.5 = 418.75. The top centre plus half a cell, 643.75
    // + 56.25, gives the surface at 700.
    const float rows[] = {306.25f, 418.75f, 531.25f, 643.75f};
    for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(grid->getTileByCoordinate(0, r)->getPositionY(), rows[r]);
    EXPECT_FLOAT_EQ(grid->getTileByCoordinate(0, 0)->getPositionX(), 56.25f);
    EXPECT_FLOAT_EQ(grid->getSurfaceLevel(), 700.f);

    // Nine rows need 9 * 112.5 = 1012.5 units and do not fit under 700, so the grid starts at the
    // bottom edge, with its first centre at half a cell, and its surface rises instead.
    writeLevel("SDLevelT3.json", R"(,"cols":5,"rows":9,"level":3,"balance":100)", plain(45));
    auto tall = build("SDLevelT3.json");
    ASSERT_TRUE(tall);
    EXPECT_FLOAT_EQ(tall->getTileByCoordinate(0, 0)->getPositionY(), 56.25f);
    EXPECT_GT(tall->getSurfaceLevel(), 700.f);
}

TEST_F(DigTest, ArtifactPlacesAndSinkholePartners) {
    struct Case {
        const char* loc;
        Vec2 coord;
    };
    // A missing second number reads as 0, a third is ignored, spaces are skipped, and an empty
    // text gives (0, 0).
    for (const Case c : {Case{"4,2", {4, 2}}, Case{"4", {4, 0}}, Case{"4,2,9", {4, 2}}, Case{"", {0, 0}},
                         Case{" 3, 5", {3, 5}}}) {
        const Vec2 got = SDRules::parseArtifactLoc(c.loc);
        EXPECT_EQ(got.x, c.coord.x) << c.loc;
        EXPECT_EQ(got.y, c.coord.y) << c.loc;
    }
    writeLevel("SDLevelT4.json", R"(,"cols":3,"rows":1,"level":3,"balance":100)",
               {R"(,"type":"sinkhole","condition":"3")", R"(,"type":"sinkhole","condition":"5")",
                R"(,"type":"sinkhole","condition":"3")"});
    auto grid = build("SDLevelT4.json");
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->getHasSinkholes());
    auto a = grid->getTileByCoordinate(0, 0), lone = grid->getTileByCoordinate(1, 0),
         b = grid->getTileByCoordinate(2, 0);
    // The outer two share link 3, and the lookup has to work from either end. The middle one, with
    // link 5, has no partner and gets null.
    EXPECT_EQ(grid->getSinkholeConnectedTo(*a), b);
    EXPECT_EQ(grid->getSinkholeConnectedTo(*b), a);
    EXPECT_FALSE(grid->getSinkholeConnectedTo(*lone));
    // The count is taken on the root, where the hole pictures go; the unpaired sinkhole gets one
    // too, which makes 3.
    const size_t before = root->getChildrenCount();
    grid->makeSinkholes();
    EXPECT_EQ(root->getChildrenCount(), before + 3) << "one hole picture per sinkhole, beside the grid";
}

TEST_F(DigTest, ABrokenLevelFileIsRefusedWithOneLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // Asks for 2 x 1 = 2 tiles, so the case that follows it with a single tile fails on the count.
    const std::string header = R"({"Item Name":"LevelInfo","cols":2,"rows":1,"level":1,"balance":10})";
    // Each file breaks one rule. The last has no text, which means it is never written, and a file
    // that cannot be found is refused with the same reason as an empty item list.
    const Case cases[] = {
        {"SDLevelE1.json", R"({"Items":[]})", "no members"},
        {"SDLevelE2.json", R"({"Items":[{"Item Name":"T0"},)" + header + "]}", "no LevelInfo header first"},
        {"SDLevelE3.json", R"({"Items":[{"Item Name":"LevelInfo","cols":0,"rows":1}]})",
         "cols or rows below 1"},
        {"SDLevelE4.json", R"({"Items":[)" + header + R"(,{"Item Name":"T0"}]})",
         "the tile count is not cols x rows"},
        {"SDLevelMissing.json", "", "no members"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.text.empty())
            env.writeAsset(c.name, c.text);
        // A new capture for each case, so the count of one line belongs to this file alone.
        testkit::LogCapture log;
        EXPECT_FALSE(SDLevelBuilder::create(c.name, firstDraw));
        size_t lines = 0;
        for (const auto& line : log.lines())
            lines += line.find("SDLevelBuilder: level file") != std::string::npos;
        EXPECT_EQ(lines, 1u);
        EXPECT_TRUE(log.contains(std::string(c.name) + " refused: " + c.reason));
    }
}

TEST_F(DigTest, TheMeterNamesTheLevelAndFillsItsBarFromTheStart) {
    struct Case {
        int level;
        const char* text;
    };
    // Ten levels make a group, counted from 1: level 40 gives 39 / 10 + 1 = 4 and 39 % 10 + 1 =
    // 10, while 11 opens group 2.
    for (const Case c : {Case{1, "Level 1-1"}, Case{10, "Level 1-10"}, Case{11, "Level 2-1"},
                         Case{20, "Level 2-10"}, Case{21, "Level 3-1"}, Case{40, "Level 4-10"}})
        EXPECT_EQ(SDGameInfo::getLevelFormattedString(c.level), c.text);

    // The starting balance of 500 stands for a full bar, and later balances are measured against
    // it: 250 is 50 percent.
    auto meter = SDGameInfo::create(12, 500, "SDlevelmeter1-1.png");
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->getLevelLabel()->getString(), "Level 2-2");
    EXPECT_EQ(meter->getBalanceLabel()->getString(), "$5.00");
    EXPECT_FLOAT_EQ(meter->getBar()->getPercentage(), 100.f);
    meter->setBalance(250);
    EXPECT_FLOAT_EQ(meter->getBar()->getPercentage(), 50.f);
    meter->setBalance(900);  // after gold
    // 900 of 500 would be 180 percent; the bar stops at 100.
    EXPECT_FLOAT_EQ(meter->getBar()->getPercentage(), 100.f);
    meter->setBalance(0);
    EXPECT_FLOAT_EQ(meter->getBar()->getPercentage(), 0.f);
    EXPECT_EQ(meter->getBalanceLabel()->getString(), "$0.00");

    // A start of 0 would make the percentage a division by zero, so this case needs its own
    // answer.
    auto broke = SDGameInfo::create(1, 0, "SDlevelmeter1-1.png");
    broke->setBalance(0);
    EXPECT_FLOAT_EQ(broke->getBar()->getPercentage(), 0.f) << "a start of 0 gives an empty bar";
}

class DigHelp : public DigTest {
  protected:
    void SetUp() override {
        DigTest::SetUp();
        help = SDHelpMenu::create(1);
        running()->addChild(help, 50);
        help->showMenu();
        // The drag length that turns a page. Tests give their drags as multiples of it, such as
        // 1.2 T, so they do not depend on the design width.
        T = help->getSwipeDistance();
    }
    // A sideways drag of `dx` (negative: to the left), lifted at once.
    void swipe(float dx) {
        touch.begin({270, 480});
        // The height stays at 480, so the drag is purely sideways and cannot be taken for a
        // closing swipe.
        touch.move({270 + dx, 480});
        touch.end();
        // Outlasts the page turn; a swipe made while a turn still runs would be ignored.
        driver.seconds(0.6);
    }
    std::shared_ptr<SDHelpMenu> help;
    float T = 0;
};

TEST_F(DigHelp, SwipesTurnOnePageAtATimeWithinTheNine) {
    EXPECT_EQ(T, 0.5f * UITools::getScaleScreen().width);
    swipe(1.2f * T);  // rightward on page 1: nothing before it
    EXPECT_EQ(help->getCurrentPage(), 0);
    swipe(-3.f * T);  // one turn however far the finger went
    EXPECT_EQ(help->getCurrentPage(), 1);
    EXPECT_EQ(help->getPageLabel()->getString(), "2/9");
    swipe(1.2f * T);
    EXPECT_EQ(help->getCurrentPage(), 0);
    // Eight swipes lead from the first page to the ninth; the four left over must do nothing.
    for (int i = 0; i < 12; ++i) swipe(-1.2f * T);
    EXPECT_EQ(help->getCurrentPage(), 8) << "nothing past page 9";
    EXPECT_EQ(help->getPageLabel()->getString(), "9/9");
}

TEST_F(DigHelp, AFingerThatStaysDownTurnsOneMoreAfterEachTurn) {
    touch.begin({400, 480});
    touch.move({400 - 1.1f * T, 480});
    EXPECT_EQ(help->getCurrentPage(), 1);
    touch.move({400 - 1.2f * T, 480});
    EXPECT_EQ(help->getCurrentPage(), 1) << "the turn still runs";
    driver.seconds(0.55);
    // Only 0.1 T beyond the move before, yet it turns a page: what counts is the distance already
    // covered in this touch, not a fresh T after each turn.
    touch.move({400 - 1.3f * T, 480});
    EXPECT_EQ(help->getCurrentPage(), 2);
    touch.end();
    driver.seconds(0.6);
}

TEST_F(DigHelp, AVerticalSwipeClosesAndTheNudgeComesOncePerTouch) {
    touch.begin({270, 480});
    // 10 and then 20 units to the left are far too short to turn a page, and the two moves
    // together give one nudge.
    touch.move({260, 480});
    touch.move({250, 480});
    EXPECT_EQ(help->getNudgeCount(), 1);
    touch.end();
    touch.begin({270, 480});
    touch.move({265, 480});
    EXPECT_EQ(help->getNudgeCount(), 2) << "a new touch nudges again";
    touch.end();
    driver.seconds(0.3);
    // Moves to the second page so that the reopening check at the end can tell the last page from
    // the first.
    swipe(-1.2f * T);
    ASSERT_EQ(help->getCurrentPage(), 1);

    // Up and down both close the menu. The 10 units sideways are small beside 1.1 T, so the drag
    // still counts as vertical.
    for (float dy : {1.1f, -1.1f}) {
        help->showMenu();
        touch.begin({270, 480});
        touch.move({280, 480 + dy * T});
        touch.end();
        EXPECT_FALSE(help->isVisible()) << dy;
    }
    help->showMenu();
    EXPECT_EQ(help->getCurrentPage(), 1) << "reopens at its last page";
    EXPECT_TRUE(help->isVisible());
}

TEST_F(DigTest, ASixByNineLevelWithItsMeterStaysInsideTheWindow) {
    std::vector<std::string> tiles;
    const char* kinds[] = {"", "gold", "cracked", "moletollright", "", "impassable"};
    // 54 tiles fill 6 x 9. The six kinds repeat once per row, so each column holds one kind, and
    // values run from 25 to 200 in steps of 25.
    for (int i = 0; i < 54; ++i)
        tiles.push_back(std::string(R"(,"type":")") + kinds[i % 6] + R"(","value":)" +
                        std::to_string(25 * (i % 8 + 1)) + R"(,"level":3)");
    writeLevel("SDLevelT6.json",
               R"(,"cols":6,"rows":9,"level":3,"balance":1500,"meterBG":"SDlevelmeter1-1.png")", tiles);
    auto grid = build("SDLevelT6.json");
    ASSERT_TRUE(grid);
    const Size s = UITools::getScaleScreen();
    auto meter = SDGameInfo::create(grid->getLevel(), grid->getBalance(), grid->getMeterBackgroundFile());
    meter->setInfoSize(Size(0.45f * s.width, 0.2f * s.height));
    // Placed as the play scene places it, over the grid when it fills the box.
    meter->setPosition(0.45f * s.width / 2 + 0.02f * s.width,
                       std::min(grid->getSurfaceLevel(), s.height - 0.2f * s.height) + 0.2f * s.height / 2 -
                           0.2f * s.height);
    root->addChild(meter, 10);
    driver.frames(2);

    std::vector<std::string> texts;
    // Collects what is actually showing; the texts below trace back to the file: 1500 gives
    // $15.00, and the gold tile at index 1 is worth 25 * 2 = 50, shown as +$0.50.
    for (const auto& l : visibleLabels()) texts.push_back(l.text);
    auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("Level 1-3"));
    EXPECT_TRUE(has("$15.00"));
    EXPECT_TRUE(has("$0.25"));
    EXPECT_TRUE(has("+$0.50"));
    // Tile pictures overlap their neighbours by 1 % (so by half of that at the window's edge); edge
    // strips straddle the tile's outline and the bedrock runs on below the grid, by design.
    const float overlap = 0.006f * grid->getTileSize().width;
    // Adds a failure for every node found outside without stopping, so one run lists them all.
    auto report = [](const std::vector<OffWindow>& off) {
        for (const auto& o : off)
            ADD_FAILURE() << o.what << " at " << o.box.origin.x << "," << o.box.origin.y;
    };
    for (int x = 0; x < grid->getCols(); ++x)
        for (int y = 0; y < grid->getRows(); ++y) {
            auto t = grid->getTileByCoordinate(x, y);
            // Only the picture gets the allowance; labels and overlays are checked without one.
            report(offWindow(t->getPicture(), overlap));
            report(offWindow(t->getValueLabel()));
            if (t->getOverlay())
                report(offWindow(t->getOverlay()));
        }
    report(offWindow(meter.get()));
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    // Only the saving is checked; the picture's content is not compared with anything.
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/dig-grid-540x960.png"));
}

}  // namespace

TEST_F(DigTest, TheSameProcessSeedDrawsTheSameTiles) {
    writeLevel("SDLevelSeed.json", R"(,"cols":5,"rows":4,"level":3,"balance":100)", plain(20));
    // With the level's real draws (not the fixture's first-picture draw): pictures and mirrorings.
    auto drawn = [&](uint64_t seed) {
        // Set before the grid is created, because the tiles make their draws while it is being
        // built.
        Random::setProcessSeed(seed);
        auto grid = SDLevelBuilder::create("SDLevelSeed.json");
        std::string tiles;
        // A refused file leaves the grid null, the loop is skipped and the text stays empty, which
        // the check on the first result catches.
        for (int r = 0; grid && r < 4; ++r) {
            for (int c = 0; c < 5; ++c) {
                auto t = grid->getTileByCoordinate(c, r);
                // Each tile adds its picture name and its direction, so a change in either kind of
                // draw changes the text.
                tiles += t->getPictureName() + (t->getPicture()->isFlippedX() ? "<" : ">") + " ";
            }
        }
        return tiles;
    };
    const std::string first = drawn(11);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(drawn(11), first);
    EXPECT_NE(drawn(12), first);
    // Keeps the fixed seed from reaching later tests in the same process. The checks above are
    // non-fatal, so this line runs even when they fail.
    Random::clearProcessSeed();
}
