// The memory game's pieces: the settings record and its store, the player panel, the grid's layout
// by table, and the dealer and referee on a running scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/SceneManagerTestPeer.h"
#include "support/ScriptedDraws.h"
#include "tests/games/memory/MemoryFixture.h"

using engine::Size;
using engine::Vec2;

namespace {

// Checks the memory game's pieces, from the stored setup and the player panel up to a dealt grid
// that is touched, matched and animated. Several grid tests start from deal, which puts a seeded
// grid on a running scene, and then follow the order of play: a player is made active,
// checkCardTouched turns cards up, checkMatch judges the two, and flipCardsDown turns a miss back.
// Calls to driver.seconds let the flight and the fade run between checks. The other grid tests
// build their own grid, because they script the draws, remove a picture or rely on the process
// seed.
class SMPiecesTest : public memorytest::MemoryTest {
  protected:
    // A grid of n cards dealt into a node of the running scene, with a seeded draw.
    SMCardGrid* deal(int n, uint64_t seed = 7) {
        // The table is a member, so the node and the grid beneath it outlive this call. The
        // pointer returned at the end is borrowed from that tree and must not be deleted by the
        // caller.
        table = engine::Node::create();
        driver.runEmptyScene()->addChild(table);
        auto grid = SMCardGrid::create(n);
        EXPECT_TRUE(grid);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed creation
        // is recorded above and passed on as null. Callers assert on the result before they use
        // it.
        if (!grid)
            return nullptr;
        // The draw function shares ownership of this generator, so the generator lives as long as
        // the function does, and successive draws continue one sequence instead of starting again
        // from the seed.
        auto random = std::make_shared<engine::Random>(seed);
        grid->setDrawFunction([random](int lo, int hi) { return random->nextInt(lo, hi); });
        // The grid needs its parent before it is built, because the cards are placed beside it as
        // children of table, not under the grid itself.
        table->addChild(grid, 10);
        EXPECT_TRUE(grid->buildCardGrid());
        return grid.get();
    }
    std::shared_ptr<engine::Node> table;
};

}  // namespace

TEST_F(SMPiecesTest, TheStoreKeepsTheLastSetupAndAnswersTheDefaultWithoutOne) {
    // The store is reached through static calls and outlives a single test, so whatever an earlier
    // test left is cleared before the defaults are read.
    SceneManagerTestPeer::reset();
    EXPECT_EQ(SceneManager::getSMPlayers(), 1);
    EXPECT_EQ(SceneManager::getSMCards(), 18);
    EXPECT_EQ(SceneManager::getSMNames(), std::vector<std::string>{"Default"});

    SMGameSettings first(3, 26, {"Ann", "Bob", "Cy"});
    SceneManager::setSMSettings(first);
    first.setNumPlayers(4);  // the store keeps its own copy
    EXPECT_EQ(SceneManager::getSMPlayers(), 3);
    // A second setup replaces the first as a whole: the list shrinks from three names to two, with
    // none of the old ones left behind.
    SceneManager::setSMSettings(SMGameSettings(2, 42, {"Dee", "Eve"}));
    EXPECT_EQ(SceneManager::getSMPlayers(), 2);
    EXPECT_EQ(SceneManager::getSMCards(), 42);
    EXPECT_EQ(SceneManager::getSMNames(), (std::vector<std::string>{"Dee", "Eve"}));
}

TEST_F(SMPiecesTest, PanelScoresStopAtZeroAndTheLabelFollows) {
    driver.runEmptyScene();
    auto ann = SMPlayer::create("Ann", 1);
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->getLabel()->getString(), "Ann: 0");
    ann->incrementScoreFifteen();
    EXPECT_EQ(ann->getLabel()->getString(), "Ann: 15");
    // The starting score is reached by that many single increments; the second number is the score
    // after one penalty.
    struct Case {
        int from, to;
    };
    // Going by the numbers, the penalty is four points in spite of the method's name: 10 becomes
    // 6. A score of 3 would fall to -1 but stops at 0, and 0 stays where it is.
    for (const Case& c : {Case{10, 6}, Case{3, 0}, Case{0, 0}}) {
        auto p = SMPlayer::create("Bob", 2);
        for (int i = 0; i < c.from; ++i) p->incrementScore();
        p->decrementScoreThree();
        EXPECT_EQ(p->getScore(), c.to) << c.from;
        EXPECT_EQ(p->getLabel()->getString(), "Bob: " + std::to_string(c.to));
    }
}

TEST_F(SMPiecesTest, PanelColoursPicturesAndTurnMarksByNumber) {
    driver.runEmptyScene();
    struct Case {
        int number;
        engine::Color4B colour;
    };
    // Numbers 1 to 4 each have their own colour. A number beyond them, here 7, takes the red of
    // player 1 while getTurn still reports 7.
    const Case cases[] = {{1, {200, 0, 0, 255}},
                          {2, {0, 120, 0, 255}},
                          {3, {0, 0, 255, 255}},
                          {4, {255, 0, 255, 255}},
                          {7, {200, 0, 0, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        auto p = SMPlayer::create("P", c.number);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->getLabel()->getTextColor(), c.colour);
        EXPECT_EQ(p->getTurn(), c.number);
        EXPECT_FALSE(p->getHighlight()->isVisible());
        // One method both sets and clears the turn mark, so it must be called in pairs: the first
        // call shows highlight and flame, the second hides both.
        p->toggleTurn();
        EXPECT_TRUE(p->getHighlight()->isVisible());
        EXPECT_TRUE(p->getFlame()->isVisible());
        p->toggleTurn();
        EXPECT_FALSE(p->getHighlight()->isVisible());
        EXPECT_FALSE(p->getFlame()->isVisible());
    }
    auto third = SMPlayer::create("Cy", 3);
    auto frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName("SMplayer3BG.png");
    ASSERT_TRUE(frame);
    EXPECT_TRUE(third->getPanel()->isFrameDisplayed(frame));
    // The flame touches the panel's left edge from outside.
    const auto* panel = third->getPanel();
    const auto* flame = third->getFlame();
    // The flame's x counts from the panel's centre, and both widths are taken after scaling. With
    // a panel 200 wide and a flame 40 wide, the flame's centre would be at -120: -120 + 20 gives
    // -100, the panel's left edge.
    EXPECT_NEAR(flame->getPositionX() + flame->getContentSize().width * flame->getScaleX() / 2,
                -panel->getContentSize().width * panel->getScaleX() / 2, 0.01f);
}

TEST_F(SMPiecesTest, LayoutByCardCountStaysInsideTheWindow) {
    const Size window(540, 960), design(540, 960);
    struct Case {
        int cards, columns, fullRows, extraRows, perExtraRow;
    };
    // The rows must add up to the card count: 26 is 4 full rows of 5 plus 2 extra rows of 3, and
    // 18 is 4 rows of 4 plus one of 2. Counts of 30 and 42 fill their rows, so nothing is left
    // over.
    const Case cases[] = {
        {18, 4, 4, 1, 2}, {22, 4, 5, 1, 2}, {26, 5, 4, 2, 3}, {30, 5, 6, 0, 0}, {42, 6, 7, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        const auto layout = SMCardGrid::layoutFor(c.cards, window, design);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.fullRows, c.fullRows);
        EXPECT_EQ(layout.extraRows, c.extraRows);
        EXPECT_EQ(layout.perExtraRow, c.perExtraRow);
        EXPECT_EQ(layout.rows, c.fullRows + c.extraRows);
        ASSERT_EQ(layout.slots.size(), size_t(c.cards));
        const float half = layout.side / 2;
        // Positions are cut to whole units before they are compared, so two slots that coincide,
        // or nearly do, shrink the set and fail the count below.
        std::set<std::pair<int, int>> distinct;
        for (const auto& s : layout.slots) {
            // A slot is the centre of its card, so half a side is taken off or added to reach the
            // card's edges.
            EXPECT_GE(s.x - half, 0.f);
            EXPECT_LE(s.x + half, window.width);
            EXPECT_GE(s.y - half, 0.f);
            EXPECT_LE(s.y + half, window.height);
            distinct.insert({int(s.x), int(s.y)});
        }
        EXPECT_EQ(distinct.size(), size_t(c.cards));
        // Full rows are centred on the window.
        EXPECT_NEAR(layout.slots[0].x + layout.slots[size_t(c.columns - 1)].x, window.width, 0.01f);
    }
    // 26 cards: the two rows of three stand one pitch in from the left of the full rows.
    const auto l26 = SMCardGrid::layoutFor(26, window, design);
    // Slots are numbered row by row from the top. Four full rows of 5 use slots 0 to 19, so 20
    // starts the first short row and 23 the second.
    EXPECT_NEAR(l26.slots[20].x - l26.slots[0].x, l26.pitch, 0.01f);
    EXPECT_NEAR(l26.slots[23].x - l26.slots[0].x, l26.pitch, 0.01f);
    // Slot 23 is in the sixth row, five pitches below the first; y grows upwards, so the upper
    // slot has the larger value.
    EXPECT_NEAR(l26.slots[0].y - l26.slots[23].y, 5 * l26.pitch, 0.01f);
    // 18 cards: the last row of two is centred.
    const auto l18 = SMCardGrid::layoutFor(18, window, design);
    EXPECT_NEAR(l18.slots[16].x + l18.slots[17].x, window.width, 0.01f);
}

TEST_F(SMPiecesTest, EveryDealShowsHalfAsManyValuesEachTwice) {
    for (int n : {18, 22, 26, 30, 42}) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << n << " cards, seed " << seed);
            auto* grid = deal(n, seed);
            ASSERT_TRUE(grid);
            std::map<std::string, int> counts;
            for (const auto& card : grid->getBoard()) {
                ++counts[card->getCardValue()];
                EXPECT_FALSE(card->getFlipped());
                EXPECT_EQ(card->getParent(), table.get());
                // The picture keeps its own size and is scaled to the slot, so the drawn width is
                // content width times scale.
                EXPECT_NEAR(card->getContentSize().width * card->getScaleX(), grid->getCardSize().width,
                            0.01f);
            }
            EXPECT_EQ(counts.size(), size_t(n / 2));
            for (const auto& [value, count] : counts) EXPECT_EQ(count, 2) << value;
            EXPECT_EQ(grid->getNumCardsLeft(), n);
        }
    }
}

TEST_F(SMPiecesTest, ScriptedDrawsPickValuesAndSlots) {
    // Pair draws: a value, then a slot for each card, the last slot taken without a draw.
    testkit::ScriptedDraws draws({23, 1});
    table = engine::Node::create();
    driver.runEmptyScene()->addChild(table);
    auto grid = SMCardGrid::create(2);
    table->addChild(grid, 10);
    grid->buildCardGrid();
    // Nothing left over proves that the deal took exactly two draws: one for the pair's value and
    // one for the first card's slot.
    EXPECT_EQ(draws.remaining(), 0u);
    ASSERT_EQ(grid->getBoard().size(), 2u);
    EXPECT_EQ(grid->getBoard()[0]->getCardValue(), "pigcorn");
    EXPECT_EQ(grid->getBoard()[1]->getCardValue(), "pigcorn");
    const auto slots = SMCardGrid::layoutFor(2, Size(540, 960), Size(540, 960)).slots;
    // The draw of 1 picks the second of the two free slots for the first card. Slot 0 is then the
    // last one free and goes to the second card.
    EXPECT_EQ(grid->getBoard()[0]->getPosition(), slots[1]);
    EXPECT_EQ(grid->getBoard()[1]->getPosition(), slots[0]);
}

TEST_F(SMPiecesTest, TouchesOnFaceUpCardsMatchedCardsAndGapsTurnNothing) {
    auto* grid = deal(18);
    ASSERT_TRUE(grid);
    auto player = SMPlayer::create("Ann", 1);
    // The grid gets a plain pointer, so the test holds the player for as long as the grid may
    // score to it.
    grid->setActivePlayer(player.get());
    auto p = pairs(*grid);
    // The point is saved while the card is in its slot, because a matched card flies off and its
    // centre moves with it.
    const Vec2 first = testkit::TouchInjector::centreOf(*p[0].first);
    EXPECT_TRUE(grid->checkCardTouched(first));
    EXPECT_TRUE(p[0].first->getFlipped());
    EXPECT_FALSE(grid->checkCardTouched(first));  // already up
    EXPECT_EQ(grid->getCardsFlipped(), 1);
    EXPECT_FALSE(grid->checkMatch());  // one card only
    EXPECT_TRUE(grid->checkCardTouched(testkit::TouchInjector::centreOf(*p[0].second)));
    EXPECT_TRUE(grid->checkMatch());
    driver.seconds(0.1);
    // The matched card has left the board; its old slot and a gap between slots take nothing.
    const size_t flips = effectsPlayed("cardflip.mp3");
    EXPECT_FALSE(grid->checkCardTouched(first));
    EXPECT_FALSE(grid->checkCardTouched(Vec2(2, 2)));
    EXPECT_EQ(grid->getCardsFlipped(), 0);
    EXPECT_EQ(effectsPlayed("cardflip.mp3"), flips);
    for (const auto& card : grid->getBoard()) EXPECT_FALSE(card->getFlipped());
}

TEST_F(SMPiecesTest, MatchesScoreOnceAndMissesStayUpUntilTurnedBack) {
    auto* grid = deal(18);
    ASSERT_TRUE(grid);
    auto player = SMPlayer::create("Ann", 1);
    grid->setActivePlayer(player.get());
    auto p = pairs(*grid);
    // Two different cards: both stay up and stay turned.
    grid->checkCardTouched(testkit::TouchInjector::centreOf(*p[0].first));
    grid->checkCardTouched(testkit::TouchInjector::centreOf(*p[1].first));
    EXPECT_FALSE(grid->checkMatch());
    EXPECT_TRUE(p[0].first->getFlipped());
    EXPECT_TRUE(p[1].first->getFlipped());
    EXPECT_EQ(grid->getCardsFlipped(), 2);
    // Counted after both cards were turned up, so the sums below cover only what follows: two
    // sounds for turning back, then two more for the next pair.
    const size_t flips = effectsPlayed("cardflip.mp3");
    grid->flipCardsDown();
    EXPECT_EQ(effectsPlayed("cardflip.mp3"), flips + 2);
    EXPECT_FALSE(p[0].first->getFlipped());
    EXPECT_FALSE(p[1].first->getFlipped());
    EXPECT_EQ(grid->getCardsFlipped(), 0);
    grid->flipCardsDown();  // nothing turned: nothing to do
    EXPECT_EQ(effectsPlayed("cardflip.mp3"), flips + 2);

    // Two equal cards: one point, two fewer on the board, nothing turned back.
    grid->checkCardTouched(testkit::TouchInjector::centreOf(*p[2].first));
    grid->checkCardTouched(testkit::TouchInjector::centreOf(*p[2].second));
    EXPECT_TRUE(grid->checkMatch());
    EXPECT_EQ(player->getScore(), 1);
    EXPECT_EQ(grid->getNumCardsLeft(), 16);
    EXPECT_EQ(grid->getCardsFlipped(), 0);
    EXPECT_TRUE(p[2].first->getMatched());
    EXPECT_TRUE(p[2].first->getFlipped());
    EXPECT_EQ(effectsPlayed("cardflip.mp3"), flips + 4);
}

TEST_F(SMPiecesTest, MatchedCardsFlyToTheirFindersCornerAndFade) {
    auto* grid = deal(18);
    ASSERT_TRUE(grid);
    struct Case {
        int number;
        Vec2 corner;
    };
    auto p = pairs(*grid);
    // On the 540 by 960 window the corners are at three quarters of the width, 405, and at nine
    // tenths or one tenth of the height, 864 or 96.
    const Case cases[] = {{2, Vec2(405, 864)}, {4, Vec2(405, 96)}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].number);
        auto player = SMPlayer::create("P", cases[i].number);
        grid->setActivePlayer(player.get());
        grid->checkCardTouched(testkit::TouchInjector::centreOf(*p[i].first));
        grid->checkCardTouched(testkit::TouchInjector::centreOf(*p[i].second));
        ASSERT_TRUE(grid->checkMatch());
        // After one second the flight is over but the card can still be seen; by 1.6 seconds the
        // fade has ended.
        driver.seconds(1.0);
        EXPECT_NEAR(p[i].first->getPositionX(), cases[i].corner.x, 0.5f);
        EXPECT_NEAR(p[i].first->getPositionY(), cases[i].corner.y, 0.5f);
        EXPECT_GT(p[i].second->getOpacity(), 0);
        driver.seconds(0.6);
        EXPECT_EQ(p[i].second->getOpacity(), 0);
        EXPECT_EQ(p[i].second->getParent(), table.get());  // it stays in the scene, unseen
    }
}

TEST_F(SMPiecesTest, WithoutTheCardPicturesTheDealStillHasEveryCard) {
    table = engine::Node::create();
    driver.runEmptyScene()->addChild(table);
    auto grid = SMCardGrid::create(18);
    ASSERT_TRUE(grid);
    table->addChild(grid, 10);
    // The back is removed between creating the grid and building it, so the deal itself meets the
    // missing picture.
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(SMCard::kBack);
    EXPECT_FALSE(SMCard::createCard("gold"));
    grid->buildCardGrid();
    // The cache is one shared instance, so the rest of the sheet is dropped too and no partly
    // emptied sheet is left for later tests.
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(SMCardGrid::kSheet);
    ASSERT_EQ(grid->getBoard().size(), 18u);
    auto player = SMPlayer::create("Ann", 1);
    grid->setActivePlayer(player.get());
    auto p = pairs(*grid);
    ASSERT_EQ(p.size(), 9u);
    for (const auto& card : grid->getBoard()) {
        EXPECT_TRUE(card->isPlaceholder());
        // A placeholder is made at the slot's size, so its content width is compared without a
        // scale.
        EXPECT_NEAR(card->getContentSize().width, grid->getCardSize().width, 0.01f);
    }
    grid->checkCardTouched(testkit::TouchInjector::centreOf(*p[0].first));
    grid->checkCardTouched(testkit::TouchInjector::centreOf(*p[0].second));
    EXPECT_TRUE(grid->checkMatch());
    EXPECT_EQ(player->getScore(), 1);
}

TEST_F(SMPiecesTest, TheSameProcessSeedDealsTheSameCards) {
    // The grid's own source (no draw function set), seeded from the process seed.
    auto dealt = [&](uint64_t seed) {
        // The seed has to be set before the grid is created and built, since the grid draws from
        // its own source here.
        engine::Random::setProcessSeed(seed);
        table = engine::Node::create();
        driver.runEmptyScene()->addChild(table);
        auto grid = SMCardGrid::create(18);
        std::string order;
        if (!grid)
            return order;
        table->addChild(grid, 10);
        EXPECT_TRUE(grid->buildCardGrid());
        for (const auto& card : grid->getBoard()) order += card->getCardValue() + " ";
        return order;
    };
    const std::string first = dealt(11);
    // A failed creation returns an empty string, and two of those would compare equal below, so
    // the first deal must be shown to hold cards.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(dealt(11), first);
    EXPECT_NE(dealt(12), first);
    // The process seed is global; left set, it would also fix the draws of tests that run later.
    engine::Random::clearProcessSeed();
}
