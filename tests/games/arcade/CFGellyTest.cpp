// The jelly game: the coin count, the silent intro, the touch gate, the tracked finger, bucket drops
// with the whole-seconds reaction gate, the finale and its one way back, and the tutorial overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/base/Clock.h"
#include "engine/scene/Sprite.h"
#include "games/arcade/CFCoin.h"
#include "games/arcade/CFGellyTutorialOverlay.h"
#include "games/kit/Snoutly.h"
#include "games/kit/SpeechBubble.h"
#include "support/LayoutAudit.h"
#include "support/ScriptedDraws.h"
#include "tests/games/arcade/ArcadeFixture.h"

using engine::Vec2;

namespace {

// Plays the jelly game from its intro to the switch back, with the coins placed by scripted draws
// and moved by a driven finger. `jelly()` opens the screen and by default waits out the intro;
// `carry()` then picks up, drags and drops one coin, and waits long enough for the next touch to
// be taken. The coin list, speech bubble, sounds and points show what a drop did. `SetUp()` marks
// the tutorial as seen, so the tests about it clear that mark before they open the screen.
class CFGellyTest : public arcadetest::ArcadeTest {
  protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        tutorialsSeen();
    }
    // Shows the jelly with coins of these kinds, in a row across the jelly (alternately high and low),
    // front side up; later draws take the lowest value.
    CFGelly* jelly(const std::vector<int>& kinds, bool waitForIntro = true) {
        // The script must follow the order in which the screen draws: the count, then x, y, kind
        // and side for each coin. Five coins need 21 values and stand at x = 140, 205, 270, 335
        // and 400, with y going 400, 560, 400 and so on.
        std::vector<int> script{int(kinds.size())};
        const int n = int(kinds.size());
        for (int i = 0; i < n; ++i) {
            script.push_back(140 + (260 * i) / std::max(1, n - 1));
            script.push_back(i % 2 ? 560 : 400);
            script.push_back(kinds[size_t(i)]);
            script.push_back(0);
        }
        CFGelly* g = nullptr;
        {
            testkit::ScriptedDraws draws(script);
            g = show<CFGelly>("CF Jelly");
            EXPECT_EQ(draws.remaining(), 0u);
        }
        if (!g)
            return nullptr;
        g->setDrawFunction([](int lo, int) { return lo; });
        if (waitForIntro)
            driver.until([g] { return g->getIntroDone(); }, 8.0);
        return g;
    }
    Vec2 bucket(CFGelly& g, int kind) { return g.getBuckets()[size_t(kind)]->getPosition(); }
    // Carries coin `index` of the list to `to` in small steps and lifts the finger there.
    void carry(CFGelly& g, size_t index, const Vec2& to, int id = 0) {
        // The reference is used only until the finger lifts, because a right drop takes the coin
        // off the list.
        CFCoin& coin = *g.getCoins()[index];
        ASSERT_TRUE(touch.begin(coin.getPosition(), id));
        ASSERT_EQ(g.getHeldCoin(), &coin);
        // Small steps with the driver running let the coin keep up with the finger. One big jump
        // loses it, as DraggingOffTheCoinSendsItBack shows.
        touch.drag(to, 30, &driver, id);
        touch.end(to, id);
        driver.seconds(0.15);  // past the touch gate
    }
    std::string message(CFGelly& g) {
        auto* b = g.getSpeechBubble();
        return b->getMessageAtMessageNum(b->getCurrentMessageNum());
    }
    // The next bucket round: 0 gives 1 and 3 wraps to 0, so the result is never the coin's own
    // kind.
    int wrongKind(int kind) { return (kind + 1) % 4; }
    // The window box of a button or the mascot, which draw centred on their position.
    static engine::Rect centredBox(const engine::Node& node) {
        // Node space has its origin at the centre of such a node, so the corners lie half the size
        // to each side, not at 0 and the full size.
        const engine::Size size = node.getContentSize();
        const Vec2 lo = node.convertToWorldSpace(Vec2(-size.width / 2, -size.height / 2));
        const Vec2 hi = node.convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        return engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    }
};

}  // namespace

TEST_F(CFGellyTest, TheJellyHoldsFiveToFifteenCoins) {
    for (int count : {5, 15}) {
        SCOPED_TRACE(count);
        auto* g = jelly(std::vector<int>(size_t(count), 1), false);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->getCoinCount(), count);
        EXPECT_EQ(g->getCoins().size(), size_t(count));
        // The tag holds the kind; the finale test relies on it to find the right bucket.
        for (const auto& coin : g->getCoins()) EXPECT_EQ(coin->getTag(), 1);
    }
}

TEST_F(CFGellyTest, NothingAnswersDuringTheSixSecondIntro) {
    auto* g = jelly({0, 1, 2, 3, 0}, false);
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->getIntroDone());
    EXPECT_EQ(message(*g), "Oh boy! Here comes a gum drop!");
    // This has no check of its own here: the title further down shows that neither back key left
    // the screen.
    touch.backKey();
    const Vec2 first = g->getCoins()[0]->getPosition();
    EXPECT_FALSE(touch.tap(first));
    driver.until([g] { return g->getCoins()[0]->isVisible(); }, 8.0);
    // The coins show at 5.5 s; still nothing answers until 6 s.
    EXPECT_FALSE(g->getIntroDone());
    EXPECT_FALSE(touch.tap(first));
    touch.backKey();
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "CF Jelly");
    driver.until([g] { return g->getIntroDone(); }, 1.0);
    EXPECT_EQ(message(*g), "Can you get my change out of the jelly and sort it?");
    EXPECT_TRUE(touch.begin(first));
    EXPECT_EQ(g->getHeldCoin(), g->getCoins()[0].get());
    EXPECT_EQ(message(*g), "You can do it!");
}

TEST_F(CFGellyTest, ATouchWithinATenthOfASecondIsRefused) {
    auto* g = jelly({0, 1, 2, 3, 0});
    ASSERT_TRUE(g);
    EXPECT_TRUE(touch.tap(Vec2(40, 700)));
    driver.seconds(0.05);
    EXPECT_FALSE(touch.tap(Vec2(40, 700)));
    // This is 0.11 s after the accepted tap but only 0.06 s after the refused one, so a refused
    // touch does not start the wait again.
    driver.seconds(0.06);
    EXPECT_TRUE(touch.tap(Vec2(40, 700)));
}

TEST_F(CFGellyTest, ASecondFingerChangesNothing) {
    auto* g = jelly({0, 1, 2, 3, 0});
    ASSERT_TRUE(g);
    CFCoin* first = g->getCoins()[0].get();
    ASSERT_TRUE(touch.begin(first->getPosition(), 0));
    // Past the tenth of a second, so it is the first finger, and not the gate, that turns the
    // second one away.
    driver.seconds(0.2);
    EXPECT_FALSE(touch.begin(g->getCoins()[1]->getPosition(), 1));
    touch.move(g->getCoins()[1]->getPosition() + Vec2(5, 5), 1);
    touch.end(1);
    EXPECT_EQ(g->getHeldCoin(), first);
    touch.drag(bucket(*g, 0), 30, &driver, 0);
    touch.end(bucket(*g, 0), 0);
    EXPECT_EQ(g->getSortedCount(), 1);
}

TEST_F(CFGellyTest, DraggingOffTheCoinSendsItBack) {
    auto* g = jelly({0, 1, 2, 3, 0});
    ASSERT_TRUE(g);
    CFCoin* coin = g->getCoins()[2].get();
    const Vec2 home = coin->getReturnPoint();
    ASSERT_TRUE(touch.begin(coin->getPosition()));
    touch.move(coin->getPosition() + Vec2(0, -200));  // faster than the coin can follow
    EXPECT_EQ(g->getHeldCoin(), nullptr);
    driver.seconds(0.5);
    EXPECT_EQ(coin->getPosition(), home);
    touch.end(Vec2(400, 100));
    EXPECT_EQ(g->getSortedCount(), 0);
}

TEST_F(CFGellyTest, WrongDropsReactOnlyOutsideTheTwoSecondGate) {
    auto* g = jelly({0, 1, 2, 3, 0});
    ASSERT_TRUE(g);
    // Outside every bucket: back with no word.
    carry(*g, 0, Vec2(270, 700));
    EXPECT_EQ(effectsPlayed("slidewhistle.wav"), 0u);
    // The pick-up set this message, and a drop that says nothing leaves it standing.
    EXPECT_EQ(message(*g), "You can do it!");
    // The first wrong drop of the game always reacts.
    carry(*g, 0, bucket(*g, wrongKind(0)));
    EXPECT_EQ(effectsPlayed("slidewhistle.wav"), 1u);
    // The words name the bucket, not the coin: a penny (0) went to bucket 1.
    EXPECT_EQ(message(*g), "It looked like a nickel to me too!");
    driver.seconds(0.3);
    EXPECT_EQ(g->getCoins()[0]->getPosition(), g->getCoins()[0]->getReturnPoint());
    // Within two whole seconds of it: only back.
    carry(*g, 1, bucket(*g, wrongKind(1)));
    EXPECT_EQ(effectsPlayed("slidewhistle.wav"), 1u);
    EXPECT_EQ(message(*g), "You can do it!");
    driver.seconds(2.5);
    carry(*g, 1, bucket(*g, wrongKind(1)));
    EXPECT_EQ(effectsPlayed("slidewhistle.wav"), 2u);
    EXPECT_EQ(message(*g), "It looked like a dime to me too!");
    EXPECT_EQ(g->getSortedCount(), 0);
    EXPECT_EQ(g->getCoins().size(), 5u);
}

TEST_F(CFGellyTest, TheLastCoinRunsOneFinaleAndOneWayBack) {
    for (bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tap" : "timer");
        // Points, build counts and recorded requests would carry over from the first pass, so each
        // pass sets them back before it opens the screen.
        setPoints(100);
        built.clear();
        service.clearRequests();
        auto* g = jelly({3, 3, 2, 1, 0});
        ASSERT_TRUE(g);
        // A wrong drop first: the end message is still "Yum! Next!".
        carry(*g, 0, bucket(*g, 0));
        // Each right drop removes the coin at the front, so index 0 is always the next one, and
        // its tag names the bucket it belongs in.
        while (!g->getCoins().empty()) {
            CFCoin& coin = *g->getCoins()[0];
            carry(*g, 0, bucket(*g, coin.getTag()));
        }
        EXPECT_TRUE(g->getWon());
        EXPECT_TRUE(g->getFinished());
        // The win pays 30 points once, wrong drop or not: 100 becomes 130, and calling
        // `pigFinish()` again leaves it there.
        EXPECT_EQ(points(), 130);
        EXPECT_EQ(message(*g), "Hooray! You got all my change out. Now to take care of this mess!");
        g->pigFinish();
        EXPECT_EQ(points(), 130);
        if (tap) {
            driver.seconds(0.5);
            EXPECT_TRUE(touch.tap(Vec2(40, 700)));
            EXPECT_TRUE(g->getLeaving());
        } else {
            // The last drop was 0.15 s ago.
            driver.seconds(1.4);
            EXPECT_EQ(message(*g), "Yum! Next!");
            // 1.55 s have passed since the last drop; this makes 2.9 s and the next step 3.1 s, so
            // the switch has to fall between the two.
            driver.seconds(1.35);
            EXPECT_FALSE(g->getLeaving());
            driver.seconds(0.2);
            EXPECT_TRUE(g->getLeaving());
            // A tap now does not switch again.
            touch.tap(Vec2(40, 700));
        }
        ASSERT_TRUE(waitFor<CandyFactory>());
        // Long enough for the timer to have run out after a tap has already left, so a second
        // switch would show in the count.
        driver.seconds(3.0);
        EXPECT_EQ(builtCount("Candy Factory"), 1);
        EXPECT_EQ(savedPoints(), (std::vector<std::string>{"130"}));
    }
}

TEST_F(CFGellyTest, TheTutorialPointsAtTheBucketsAndClosesWithItsButtonOrARightDrop) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "button" : "right drop");
        // Opening the screen marks the lesson as seen, so each pass has to clear the mark again.
        engine::Settings::shared()->setBool("CFGellyTutorialAmy", false);
        auto* g = jelly({2, 1, 3, 0, 2});
        ASSERT_TRUE(g);
        EXPECT_TRUE(engine::Settings::shared()->getBool("CFGellyTutorialAmy", false));
        auto* overlay = dynamic_cast<CFGellyTutorialOverlay*>(g->getChildByName("tutorial"));
        ASSERT_TRUE(overlay);
        ASSERT_TRUE(g->getChildByName("tutorialLayer"));
        ASSERT_TRUE(overlay->getChildByName("arrow"));
        auto near = [](Vec2 a, Vec2 b) {
            return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
        };
        EXPECT_TRUE(near(overlay->getArrowPoint(), bucket(*g, 0)));
        // Counted from the end of the intro, the arrow moves on between 5.2 and 5.3 s, and by 10.4
        // s it has reached bucket 2, the kind of coin 0.
        driver.seconds(5.2);
        EXPECT_TRUE(near(overlay->getArrowPoint(), bucket(*g, 0)));
        driver.seconds(0.1);
        EXPECT_TRUE(near(overlay->getArrowPoint(), bucket(*g, 3)));
        // The picked coin (the first, by the lowest draw) has its bucket: the arrow goes there later.
        driver.seconds(5.1);
        EXPECT_TRUE(near(overlay->getArrowPoint(), bucket(*g, 2)));
        if (byButton) {
            touch.tap(overlay->getButton()->convertToWorldSpace(Vec2()));
        } else {
            // Coin 1 is not the one the lesson picked, yet dropping it in its own bucket closes
            // the lesson too.
            carry(*g, 1, bucket(*g, 1));
            EXPECT_EQ(g->getSortedCount(), 1);
        }
        EXPECT_FALSE(g->getChildByName("tutorial"));
        EXPECT_FALSE(g->getChildByName("tutorialLayer"));
        for (const auto& b : g->getBuckets()) EXPECT_EQ(b->getLocalZOrder(), 7);
    }
    // Seen once: the next visit has none.
    auto* g = jelly({0, 1, 2, 3, 0});
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->getChildByName("tutorial"));
}

TEST_F(CFGellyTest, TheTutorialButtonCoversNeitherTheMascotNorTheWords) {
    engine::Settings::shared()->setBool("CFGellyTutorialAmy", false);
    auto* g = jelly({2, 1, 3, 0, 2});
    ASSERT_TRUE(g);
    auto* overlay = dynamic_cast<CFGellyTutorialOverlay*>(g->getChildByName("tutorial"));
    ASSERT_TRUE(overlay && overlay->getButton() && g->getMascot() && g->getSpeechBubble());
    // As the lesson opens and once it has moved on to the game's own coin.
    for (double later : {0.0, 11.0}) {
        // The waits add up. At 11 s the arrow is at the picked coin's bucket, which the test above
        // sees by 10.4 s.
        driver.seconds(later);
        const engine::Rect button = centredBox(*overlay->getButton());
        EXPECT_GE(button.size.width, 44.f);
        EXPECT_TRUE(engine::Rect(0, 0, 540, 960).containsPoint(button.origin) &&
                    engine::Rect(0, 0, 540, 960).containsPoint(Vec2(button.getMaxX(), button.getMaxY())));
        EXPECT_FALSE(button.intersectsRect(centredBox(*g->getMascot())));
        EXPECT_FALSE(button.intersectsRect(worldBox(*g->getSpeechBubble())));
        // Nor any words drawn: the bubble's, the points.
        std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
            // A hidden node hides its children as well, so the whole branch is skipped.
            if (!node.isVisible())
                return;
            if (auto* label = dynamic_cast<engine::Label*>(&node); label && !label->getString().empty())
                EXPECT_FALSE(button.intersectsRect(testkit::LayoutAudit::inkBox(*label)))
                    << label->getString();
            for (const auto& child : node.getChildren()) visit(*child);
        };
        visit(*g);
    }
}

TEST_F(CFGellyTest, ExitGameLeavesOnceForTheHub) {
    auto* g = jelly({0, 1, 2, 3, 0});
    ASSERT_TRUE(g);
    g->menuExitCallback(nullptr);
    g->menuExitCallback(nullptr);
    // Three ways out in a row, and only the first may switch: one hub and no factory is built.
    touch.backKey();
    ASSERT_TRUE(waitFor<GameScene>());
    EXPECT_EQ(builtCount("Games"), 1);
    EXPECT_EQ(builtCount("Candy Factory"), 0);
}
