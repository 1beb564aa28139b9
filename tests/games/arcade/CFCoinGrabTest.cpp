// The coin grab: the two taps to start, the creators' quiet last 4 s, the fall times, the frozen clock
// while the menu is open, multi-grab, the reward and the results panel that leaves once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/MenuItemLabel.h"
#include "games/arcade/CFCoin.h"
#include "games/kit/GameMenu.h"
#include "games/kit/SpeechBubble.h"
#include "support/ScriptedDraws.h"
#include "tests/games/arcade/ArcadeFixture.h"

using engine::Vec2;

namespace {

// Plays the coin grab on its real scene with the random draws under the test's control, then
// checks its clock, pieces, score and saved points. `grab()` opens the screen and installs a draw
// function that reads the shared `value`; `start()` has to follow before play time counts, and
// `playUntil()` moves it on from there. Tests that need a certain piece write `value` and call
// `makeCoin()` themselves, next to the rows the game makes.
class CFCoinGrabTest : public arcadetest::ArcadeTest {
  protected:
    // The grab with the penny as its target; afterwards every rand() gives `value` and a row has one
    // piece.
    CFCoinGrab* grab() {
        CFCoinGrab* g = nullptr;
        {
            // The draws are scripted only while the screen is built. The one value, 0, makes the
            // penny the target, and nothing left over shows that building took it.
            testkit::ScriptedDraws draws({0});
            g = show<CFCoinGrab>("CF Grab");
            EXPECT_EQ(draws.remaining(), 0u);
        }
        if (!g)
            return nullptr;
        // The lambda copies the shared pointer, not the number, so a later write to `*value`
        // changes the next kind roll, and the number lives as long as the game can ask for it. A
        // draw with another upper bound gets its lowest value.
        g->setDrawFunction([v = value](int lo, int hi) {
            if (hi == CFCoinGrab::kRandMax)
                return *v;
            return lo;
        });
        return g;
    }
    void start(CFCoinGrab& g) {
        touch.tap(Vec2(270, 500));
        touch.tap(Vec2(270, 500));
        ASSERT_TRUE(g.getStarted());
    }
    // Ticks until `seconds` of play have passed.
    void playUntil(CFCoinGrab& g, float seconds) {
        // Game over also ends the wait, so a time past the end of the round, such as 21 s, stops
        // there instead of running to the 60 s limit.
        driver.until([&] { return g.getElapsed() >= seconds || g.getGameOver(); }, 60.0);
    }
    int piecesMade(CFCoinGrab& g) {
        int n = 0;
        for (const auto& child : g.getChildren())
            if (dynamic_cast<CFCoin*>(child.get()))
                ++n;
        return n;
    }
    // Fall speed of a piece made now with rand() = v, over one second of play (points a second).
    float fallSpeed(CFCoinGrab& g, int v) {
        *value = v;
        CFCoin* piece = g.makeCoin();
        EXPECT_TRUE(piece);
        if (!piece)
            return 0;
        driver.frame();  // activated: its fall starts
        const float y0 = piece->getPositionY();
        driver.seconds(1.0);
        return y0 - piece->getPositionY();
    }
    std::shared_ptr<int> value = std::make_shared<int>(1);
};

}  // namespace

TEST_F(CFCoinGrabTest, TheFirstTapExplainsAndTheSecondStarts) {
    auto* g = grab();
    ASSERT_TRUE(g);
    auto* bubble = g->getSpeechBubble();
    EXPECT_EQ(bubble->getCurrentMessageNum(), 0);
    touch.tap(Vec2(270, 500));
    EXPECT_EQ(bubble->getMessageAtMessageNum(1), "Grab only the pennies and any candies you see!");
    EXPECT_EQ(bubble->getCurrentMessageNum(), 1);
    EXPECT_FALSE(g->getStarted());
    driver.seconds(2.0);
    EXPECT_EQ(g->getElapsed(), 0.f);
    EXPECT_EQ(piecesMade(*g), 0);
    touch.tap(Vec2(270, 500));
    EXPECT_TRUE(g->getStarted());
    EXPECT_FALSE(bubble->isVisible());
    driver.seconds(0.65);
    EXPECT_GT(piecesMade(*g), 0);
}

TEST_F(CFCoinGrabTest, NoPiecesInTheLastFourSeconds) {
    auto* g = grab();
    ASSERT_TRUE(g);
    start(*g);
    // Sampled just after 16 s so that a row due right at the limit is already counted; 19.9 s is
    // just short of the end. The counts match only if fallen pieces stay children of the scene.
    playUntil(*g, 16.05f);
    const int made = piecesMade(*g);
    const int targets = g->getTargetsReleased();
    EXPECT_GT(targets, 0);
    playUntil(*g, 19.9f);
    EXPECT_EQ(piecesMade(*g), made);
    EXPECT_EQ(g->getTargetsReleased(), targets);
}

TEST_F(CFCoinGrabTest, CoinsFallFasterFromTwoThirdsOfTheTimeAndCandiesFastest) {
    auto* g = grab();
    ASSERT_TRUE(g);
    start(*g);
    // 960 + 51.3 = 1011.3 points, so a nickel that takes 5.5 s falls at about 184 points a second
    // and one that takes 4.5 s at about 225.
    const float coinDistance = 960 + 0.95f * 108 / 2;  // a nickel from the top to just out
    struct Case {
        float at;
        int value;  // rand(): 1 a nickel, 95 a candy
        float seconds;
    };
    // The times must rise, since `playUntil()` cannot go back and each case uses up about a second
    // of play. The nickel needs 5.5 s early on and 4.5 s at 13.3 s, while the candy takes 3.0 s
    // both times.
    const Case cases[] = {{1.0f, 1, 5.5f}, {2.0f, 95, 3.0f}, {13.3f, 1, 4.5f}, {14.5f, 95, 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        playUntil(*g, c.at);
        const float speed = fallSpeed(*g, c.value);
        EXPECT_NEAR(speed, coinDistance / c.seconds, coinDistance / c.seconds * 0.03f);
    }
}

TEST_F(CFCoinGrabTest, TheClockAndThePiecesStandWhileTheMenuIsOpen) {
    auto* g = grab();
    ASSERT_TRUE(g);
    start(*g);
    playUntil(*g, 3.0f);
    CFCoin* piece = g->makeCoin();
    driver.seconds(0.5);
    touch.tap(testkit::TouchInjector::centreOf(*g->getMenuButton()));
    ASSERT_TRUE(g->getMenuOpen());
    driver.frame();
    const float elapsed = g->getElapsed();
    const float y = piece->getPositionY();
    const int made = piecesMade(*g);
    // A tap on the game grabs nothing meanwhile.
    EXPECT_FALSE(touch.tap(piece->getPosition()));
    driver.seconds(5.0);
    EXPECT_EQ(g->getElapsed(), elapsed);
    EXPECT_EQ(piece->getPositionY(), y);
    EXPECT_EQ(piecesMade(*g), made);
    // Called while the menu is open, this closes it, and the clock and the fall go on from where
    // they stood.
    g->menuOptionCallback(g->getMenuButton());
    driver.seconds(0.5);
    EXPECT_GT(g->getElapsed(), elapsed);
    EXPECT_LT(piece->getPositionY(), y);
}

TEST_F(CFCoinGrabTest, OneTapTakesEveryTargetAndCandyUnderIt) {
    auto* g = grab();
    ASSERT_TRUE(g);
    start(*g);
    std::vector<CFCoin*> pieces;
    for (int v : {4, 95, 1, 2}) {  // a penny, a candy, a nickel, a dime
        *value = v;
        pieces.push_back(g->makeCoin());
        ASSERT_TRUE(pieces.back());
        // All four are moved to one point and no time is run before the tap, so none has fallen
        // away from under it.
        pieces.back()->setPosition(270, 900);
    }
    const size_t drops = effectsPlayed("coindrop.wav");
    ASSERT_TRUE(touch.tap(Vec2(270, 900)));
    EXPECT_EQ(g->getScore(), 1);
    EXPECT_EQ(g->getCandies(), 1);
    EXPECT_EQ(effectsPlayed("coindrop.wav"), drops + 4);  // two grabbed, two others
    EXPECT_EQ(effectsPlayed("gotit.mp3"), 1u);
    EXPECT_FALSE(pieces[0]->isVisible());
    EXPECT_FALSE(pieces[1]->isVisible());
    EXPECT_TRUE(pieces[2]->isVisible());
    EXPECT_TRUE(pieces[3]->isVisible());
    EXPECT_TRUE(g->getValueFlash()->isVisible());
}

TEST_F(CFCoinGrabTest, TheRewardAndTheResultsPanel) {
    struct Case {
        int score, targets, candies;
        int accuracy;
    };
    // Tenths of the targets caught, rounded down: 7 of 9 is 7.8 and gives 7. With no targets the
    // result is 0.
    const Case cases[] = {{7, 9, 2, 7}, {0, 0, 1, 0}, {9, 9, 0, 10}};
    for (const auto& c : cases) EXPECT_EQ(CFCoinGrab::accuracy(c.score, c.targets), c.accuracy);

    auto* g = grab();
    ASSERT_TRUE(g);
    start(*g);
    playUntil(*g, 2.0f);
    // The labels do nothing before the end.
    g->menuNextCallback(nullptr);
    EXPECT_FALSE(g->getLeaving());
    // The tally is set by hand to get a known reward: 7 plus the 10 bonus points is 17, which
    // takes 100 to 117. The second `gameEnd()` must add nothing.
    g->setTally(7, 9, 2);
    g->gameEnd();
    EXPECT_EQ(points(), 117);
    g->gameEnd();
    EXPECT_EQ(points(), 117);
    EXPECT_EQ(effectsPlayed("giggle.mp3"), 1u);
    for (const auto& coin : g->getCoins()) EXPECT_FALSE(coin->isVisible());
    EXPECT_FALSE(touch.tap(Vec2(270, 300)));
    driver.seconds(0.6);
    ASSERT_TRUE(g->getEnded());
    EXPECT_TRUE(labelShown("Time's up!"));
    EXPECT_TRUE(labelShown("Final Score: 7/9"));
    EXPECT_TRUE(labelShown("Bonus Points: 10"));
    EXPECT_TRUE(labelShown("Great Job! \n+17/10 Snoutly Points!"));
    EXPECT_TRUE(labelShown("Tap to Continue"));
    // Only the worker, parked off the edge, lies outside the window.
    for (const auto& o : offWindow())
        if (o.what != "worker")
            ADD_FAILURE() << o.what << " outside the window at " << o.box.origin.x << "," << o.box.origin.y
                          << " " << o.box.size.width << "x" << o.box.size.height;
    settle();
    EXPECT_EQ(savedPoints(), (std::vector<std::string>{"117"}));
    // Only the first tap on the labels leaves.
    auto* items = g->getResultsMenu();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->getChildrenCount(), 4u);
    const Vec2 last = testkit::TouchInjector::centreOf(*items->getChildren().back());
    touch.tap(last);
    EXPECT_TRUE(g->getLeaving());
    touch.tap(last);
    g->menuNextCallback(nullptr);
    ASSERT_TRUE(waitFor<CandyFactory>());
    EXPECT_EQ(builtCount("Candy Factory"), 1);
}

TEST_F(CFCoinGrabTest, TwentySecondsOfPlayEndInTheResults) {
    auto* g = grab();
    ASSERT_TRUE(g);
    start(*g);
    playUntil(*g, 21.0f);
    EXPECT_TRUE(g->getGameOver());
    driver.seconds(0.6);
    EXPECT_TRUE(g->getEnded());
    // Nothing is tapped after the start, so every released target is missed, and a reward of 0
    // leaves the 100 points as they were.
    EXPECT_TRUE(labelShown("Final Score: 0/" + std::to_string(g->getTargetsReleased())));
    EXPECT_EQ(points(), 100);
}
