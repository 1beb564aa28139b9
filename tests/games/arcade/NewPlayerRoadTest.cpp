// A new player's road: the hub's wheel, the factory with its lesson, two won rounds, the jelly with its
// lesson, every coin sorted, and back to the factory at the next level with the points saved.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Sprite.h"
#include "games/arcade/CFCoin.h"
#include "games/arcade/CFGellyTutorialOverlay.h"
#include "games/arcade/CFTutorialOverlay.h"
#include "support/ScriptedDraws.h"
#include "tests/games/arcade/ArcadeFixture.h"

using engine::Vec2;

namespace {

class NewPlayerRoadTest : public arcadetest::ArcadeTest {
  protected:
    void carry(const Vec2& from, const Vec2& to) {
        ASSERT_TRUE(touch.begin(from));
        touch.drag(to, 30, &driver);
        touch.end(to);
        driver.seconds(0.3);
    }
};

}  // namespace

TEST_F(NewPlayerRoadTest, FromTheWheelThroughTheJellyAndBack) {
    auto* hub = show<GameScene>("Games");
    ASSERT_TRUE(hub);
    touch.tap(testkit::TouchInjector::centreOf(*hub->getPlayButton()));
    auto* factory = waitFor<CandyFactory>();
    ASSERT_TRUE(factory);
    driver.seconds(0.3);
    // The lesson first; its okay button puts it away.
    auto* lesson = dynamic_cast<CFTutorialOverlay*>(factory->getMiddleLayer()->getChildByName("tutorial"));
    ASSERT_TRUE(lesson);
    touch.tap(testkit::TouchInjector::centreOf(*lesson->getButton()));
    // The jelly's draw, and its coins in a row (one of each kind, then a penny).
    factory->setDrawFunction([](int lo, int hi) { return lo == 0 && hi == 100 ? 90 : lo; });
    const Vec2 machine(270, 400);
    carry(factory->getTargetCoin()->getPosition(), machine);
    driver.seconds(1.3);
    touch.tap(Vec2(40, 500));  // "Tap to Continue!"
    driver.seconds(0.3);
    auto draws = std::make_unique<testkit::ScriptedDraws>(
        std::vector<int>{5, 140, 400, 0, 0, 205, 560, 1, 0, 270, 400, 2, 0, 335, 560, 3, 0, 400, 400, 0, 0});
    carry(factory->getTargetCoin()->getPosition(), machine);
    EXPECT_EQ(points(), 100 + 20 + 30);

    auto* jelly = waitFor<CFGelly>();
    ASSERT_TRUE(jelly);
    EXPECT_EQ(draws->remaining(), 0u);
    draws.reset();
    jelly->setDrawFunction([](int lo, int) { return lo; });
    driver.until([jelly] { return jelly->getIntroDone(); }, 8.0);
    ASSERT_TRUE(jelly->getChildByName("tutorial"));
    while (!jelly->getCoins().empty()) {
        CFCoin& coin = *jelly->getCoins()[0];
        carry(coin.getPosition(), jelly->getBuckets()[size_t(coin.getTag())]->getPosition());
    }
    EXPECT_FALSE(jelly->getChildByName("tutorial"));
    EXPECT_EQ(points(), 180);
    touch.tap(Vec2(40, 700));

    factory = waitFor<CandyFactory>();
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory->getLevel(), 4);
    EXPECT_EQ(factory->getMultiplier(), 3);
    EXPECT_FALSE(factory->getMiddleLayer()->getChildByName("tutorial"));
    settle();
    EXPECT_EQ(savedPoints(), (std::vector<std::string>{"120", "150", "180"}));
}
