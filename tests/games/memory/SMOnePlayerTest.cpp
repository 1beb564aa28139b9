// The one-player memory game through the real data manager and the loopback service: scoring, the
// minus banner at a score of 0, the high score read and moved up at the start and saved at the end,
// and the final score added to the reward points.
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/games/memory/MemoryFixture.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using engine::Vec2;

namespace {

// Plays the one-player game with taps on cards chosen by value, then compares the score on screen
// with the saves that reached the service. The player starts with 100 points, so the expected
// totals are 100 plus the final score.
class SMOnePlayerTest : public memorytest::MemoryTest {
  protected:
    SMOnePlayer* start(int cards = 18) {
        auto* g = game<SMOnePlayer>("Memory Singleplayer", {"Amy"}, cards);
        EXPECT_TRUE(g);
        return g;
    }
    void match(SMOnePlayer& g) {
        auto p = pairs(*g.getGrid());
        tapCard(*p.at(0).first);
        tapCard(*p.at(0).second);
    }
    // Needs at least two pairs on the board and leaves both cards face up, so the tap that follows
    // turns them back instead of playing a card.
    void miss(SMOnePlayer& g) {
        auto [a, b] = missPair(*g.getGrid());
        tapCard(*a);
        tapCard(*b);
    }
    // Works through whatever pairs are left, so it can also finish a game already begun. The wait
    // comes after the last pair because the result and its saves follow later.
    void playPerfectly(SMOnePlayer& g) {
        while (g.getGrid()->getNumCardsLeft() > 0) match(g);
        settle();
    }
};

}  // namespace

// Each of the 9 pairs is worth 16 here, so a game without a miss gives 9 x 16 = 144, and the
// points go from 100 to 244. There was no best before, so 144 is saved as the high score, yet the
// end text has no line for one.
TEST_F(SMOnePlayerTest, EighteenCardsWithoutAMissScore144InNineMoves) {
    auto* g = start();
    ASSERT_TRUE(g);
    EXPECT_EQ(effectsPlayed("dealcards.mp3"), 0u);
    EXPECT_FALSE(g->getHighScoreLabel());
    match(*g);
    EXPECT_EQ(g->getCurrentPlayer()->getScore(), 16);
    EXPECT_TRUE(g->getMatchBanner()->isVisible());
    playPerfectly(*g);
    EXPECT_EQ(g->getCurrentPlayer()->getScore(), 144);
    EXPECT_EQ(g->getMoves(), 9);
    ASSERT_TRUE(g->getEnded());
    EXPECT_FALSE(g->getMatchBanner()->isVisible());
    EXPECT_EQ(g->getEndLabel()->getString(), "Victory!\nFinal Score: 144\nMoves Made: 9");
    ASSERT_TRUE(g->getPointsLabel());
    EXPECT_EQ(g->getPointsLabel()->getSnoutlyPoints(), 144);
    EXPECT_EQ(points(), 244);
    EXPECT_EQ(saved("SnoutlyPoints"), std::vector<std::string>{"SnoutlyPoints=244"});
    EXPECT_EQ(saved("Memory"), std::vector<std::string>{"SMHighScore=144"});
    auto* burst = g->getChildByName("explosion");
    ASSERT_TRUE(burst);
}

TEST_F(SMOnePlayerTest, AMissAtTwoLeavesTheBannerOutOfViewButTheNextTapStillTurnsTheCardsBack) {
    auto* g = start();
    ASSERT_TRUE(g);
    // The score is raised directly to 2, less than the 4 points a miss costs at twenty. The miss
    // must stop at 0 and not go below it.
    g->getCurrentPlayer()->incrementScore();
    g->getCurrentPlayer()->incrementScore();
    auto [a, b] = missPair(*g->getGrid());
    tapCard(*a);
    tapCard(*b);
    EXPECT_EQ(g->getCurrentPlayer()->getScore(), 0);
    EXPECT_EQ(g->getMoves(), 1);
    EXPECT_EQ(effectsPlayed("laser1.wav"), 1u);
    driver.seconds(2.0);
    auto* banner = g->getMissBanner();
    EXPECT_TRUE(banner->isVisible());
    // The banner is marked visible but never leaves its place beyond the right edge. Being visible
    // still matters, as the next tap is used to put it away and turn the cards back.
    EXPECT_EQ(banner->getPosition(), g->getMissBannerHome());
    EXPECT_GE(worldBox(*banner).getMinX(), 540 - 0.5f);
    // Pair 4 is clear of pairs 0 and 1 that the miss came from, so this card was face down before
    // the tap.
    auto* other = pairs(*g->getGrid()).at(4).first;
    tapCard(*other);
    EXPECT_FALSE(other->getFlipped());
    EXPECT_FALSE(a->getFlipped());
    EXPECT_FALSE(b->getFlipped());
    EXPECT_FALSE(banner->isVisible());
    // The first tap was spent on the miss, so the same card has to be tapped again before it
    // turns.
    tapCard(*other);
    EXPECT_TRUE(other->getFlipped());
}

TEST_F(SMOnePlayerTest, AMissAtTwentyCostsFourAndTheBannerSlidesIn) {
    auto* g = start();
    ASSERT_TRUE(g);
    for (int i = 0; i < 20; ++i) g->getCurrentPlayer()->incrementScore();
    miss(*g);
    // The miss takes 20 down to 16. With points left, the banner does slide to the middle, unlike
    // after a miss that ends at 0.
    EXPECT_EQ(g->getCurrentPlayer()->getScore(), 16);
    driver.seconds(1.6);
    EXPECT_NEAR(g->getMissBanner()->getPositionX(), 270, 1);
    touch.tap(Vec2(5, 500));
    EXPECT_FALSE(g->getMissBanner()->isVisible());
    EXPECT_EQ(g->getGrid()->getCardsFlipped(), 0);
}

// A high score held by the service wins even when the local one is larger, as with 95 against 120.
// The local value is used, and sent up, when the service has none and the value is above 0.
TEST_F(SMOnePlayerTest, TheHighScoreAtTheStart) {
    struct Case {
        const char* service;  // nullptr: no datum
        int local;
        int highScore;
        std::vector<std::string> written;
        const char* line;  // nullptr: no line
    };
    const Case cases[] = {
        {nullptr, 120, 120, {"SMHighScore=120"}, "High Score: 120"},
        {"95", 120, 95, {}, "High Score: 95"},
        {nullptr, 0, 0, {}, nullptr},
        {"", 0, 0, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.service ? c.service : "none") << " / " << c.local);
        // The cases share one service and one data model. Old requests and the datum from the case
        // before are removed, or they would count towards this one.
        service.clearRequests();
        dm->apply([](DataModel& m) {
            std::erase_if(m.gameData, [](const auto& d) { return d && d->gameid == "Memory"; });
        });
        if (c.service)
            setDatum("Memory", "SMHighScore", c.service);
        engine::Settings::shared()->setInt("SMHighScore", c.local);
        auto* g = start();
        ASSERT_TRUE(g);
        settle();
        EXPECT_EQ(g->getHighScore(), c.highScore);
        EXPECT_EQ(saved("Memory"), c.written);
        if (c.line) {
            ASSERT_TRUE(g->getHighScoreLabel());
            EXPECT_TRUE(labelShown(c.line));
        } else {
            EXPECT_FALSE(g->getHighScoreLabel());
        }
        // The default of -1 differs from every local value in the table, so a deleted setting
        // would be noticed as well as a changed one.
        EXPECT_EQ(engine::Settings::shared()->getInt("SMHighScore", -1), c.local);  // never written
    }
}

// Reaching 144 again is not a new best and saves nothing, while 144 against 143 is saved. The end
// text still shows 143, the best that stood before this game.
TEST_F(SMOnePlayerTest, TheBestIsSavedOnlyWhenBeaten) {
    struct Case {
        const char* best;
        std::vector<std::string> written;
        const char* text;
    };
    const Case cases[] = {
        {"144", {}, "Victory!\nFinal Score: 144\nMoves Made: 9\nHigh Score: 144"},
        {"143", {"SMHighScore=144"}, "Victory!\nFinal Score: 144\nMoves Made: 9\nHigh Score: 143"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.best);
        service.clearRequests();
        setDatum("Memory", "SMHighScore", c.best);
        auto* g = start();
        ASSERT_TRUE(g);
        playPerfectly(*g);
        EXPECT_EQ(saved("Memory"), c.written);
        EXPECT_EQ(g->getEndLabel()->getString(), c.text);
    }
}

TEST_F(SMOnePlayerTest, TheFinalScoreJoinsThePointsEvenWhenItIsZero) {
    auto* g = start();
    ASSERT_TRUE(g);
    // The end is called directly with no card played, so the score is 0. The points are still
    // saved as 100 + 0, but a score of 0 sets no high score.
    g->endGameSequence();
    settle();
    EXPECT_EQ(points(), 100);
    EXPECT_EQ(saved("SnoutlyPoints"), std::vector<std::string>{"SnoutlyPoints=100"});
    EXPECT_TRUE(saved("Memory").empty());
    EXPECT_EQ(g->getEndLabel()->getString(), "Victory!\nFinal Score: 0\nMoves Made: 0");
}

TEST_F(SMOnePlayerTest, TheParentPlaysUnderTheirOwnRecord) {
    // Both flags are changed before the game starts, because the local 50 is sent up at the start
    // under whoever is current then.
    SceneManager::setIsChildSection(false);
    SceneManager::setIsParentSection(true);
    engine::Settings::shared()->setInt("SMHighScore", 50);
    auto* g = start();
    ASSERT_TRUE(g);
    settle();
    const auto requests = service.requestsFor("updategamedata");
    // This has to stop the test on a mismatch, since the lines below read the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("playername"), parent->playername);
    EXPECT_EQ(requests[0].field("value"), "50");
}

TEST_F(SMOnePlayerTest, ReplayAndExitEachWorkOnce) {
    auto* g = start();
    ASSERT_TRUE(g);
    g->menuContinueCall(nullptr);
    g->menuContinueCall(nullptr);
    // The replay was asked for first, so this exit must be refused: two games are built and no
    // setup.
    g->menuExitCall(nullptr);
    ASSERT_TRUE(waitFor<SMOnePlayer>());
    driver.seconds(1.0);
    EXPECT_EQ(builtCount("Memory Singleplayer"), 2);
    EXPECT_EQ(builtCount("Memory Setup"), 0);
    // The new game is fetched from the screen now shown, because the first one has used up its
    // single way off.
    auto* second = dynamic_cast<SMOnePlayer*>(shownScreen());
    ASSERT_TRUE(second);
    second->menuExitCall(nullptr);
    touch.backKey();
    ASSERT_TRUE(waitFor<SMHomeScene>());
    driver.seconds(1.0);
    EXPECT_EQ(builtCount("Memory Setup"), 1);
}
