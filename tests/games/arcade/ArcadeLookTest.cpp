// What a child sees on the four screens at 540 x 960: their texts, and nothing outside the window but
// what the games park off the edge (the grab's worker, the jelly's machine raised out of the way).
#include <gtest/gtest.h>

#include <set>

#include "games/arcade/CFCoin.h"
#include "support/ScriptedDraws.h"
#include "tests/games/arcade/ArcadeFixture.h"

namespace {

class ArcadeLookTest : public arcadetest::ArcadeTest {};

}  // namespace

TEST_F(ArcadeLookTest, TheHub) {
    ASSERT_TRUE(show<GameScene>("Games"));
    for (const char* text : {"Spin the wheel!", "Play", "Closet", "Candy Factory", "Amy"})
        EXPECT_TRUE(labelShown(text)) << text;
    expectInside();
}

TEST_F(ArcadeLookTest, TheFactoryOfANewPlayer) {
    auto* f = show<CandyFactory>("Candy Factory");
    ASSERT_TRUE(f);
    driver.seconds(0.5);
    ASSERT_TRUE(f->getMiddleLayer()->getChildByName("tutorial"));
    EXPECT_TRUE(labelShown(CandyFactory::promptFor(*f->getTargetCoin())));
    EXPECT_TRUE(labelShown("Bonus: +1"));
    expectInside();
}

TEST_F(ArcadeLookTest, TheJellyAtSixSeconds) {
    auto* g = show<CFGelly>("CF Jelly");
    ASSERT_TRUE(g);
    driver.until([g] { return g->getIntroDone(); }, 8.0);
    ASSERT_TRUE(g->getChildByName("tutorial"));
    EXPECT_TRUE(labelShown("Can you get my change out of the jelly and sort it?"));
    expectInside({"candyMachine"});
}

TEST_F(ArcadeLookTest, TheGrabResults) {
    CFCoinGrab* g = nullptr;
    {
        testkit::ScriptedDraws draws({2});
        g = show<CFCoinGrab>("CF Grab");
    }
    ASSERT_TRUE(g);
    EXPECT_TRUE(labelShown("Dimes"));
    EXPECT_TRUE(labelShown("Timer: 20"));
    touch.tap({270, 500});
    touch.tap({270, 500});
    driver.until([g] { return g->getEnded(); }, 30.0);
    for (const char* text : {"Time's up!", "Tap to Continue"}) EXPECT_TRUE(labelShown(text)) << text;
    bool finalScore = false;
    for (const auto& l : visibleLabels()) finalScore = finalScore || l.text.rfind("Final Score: ", 0) == 0;
    EXPECT_TRUE(finalScore);
    expectInside({"worker"});
}
