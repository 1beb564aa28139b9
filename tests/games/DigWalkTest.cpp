// A new player's first dig, by touches only: the hub's wheel to the dig, past the intro prompt, world 1,
// level 1, the digs of its winning route, the approved stamp, and on to level 2 with the reward and
// the unlock saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CircleMaths.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "games/dig/SDGameInfo.h"
#include "games/dig/SDIntro.h"
#include "games/dig/SDLevelBuilder.h"
#include "games/dig/SDLevelSelector.h"
#include "games/dig/SDLevelSelectorButton.h"
#include "games/dig/SDPlayRules.h"
#include "games/dig/SDSessionData.h"
#include "games/dig/SDWorldSelect.h"
#include "games/dig/SDWorldSelectorButton.h"
#include "games/dig/SnoutlyDig.h"
#include "tests/games/arcade/ArcadeFixture.h"
#include "ui/widgets/pickers/SpinnerSelectorWheel.h"

using engine::Node;
using engine::Vec2;

namespace {

class DigWalk : public arcadetest::ArcadeTest {
  protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        SDSessionData::reset();
        registerCounted("Dig Select", [] { return SDWorldSelect::scene(); });
        registerCounted("Dig", [] { return SnoutlyDig::scene(); });
        registerCounted("Dig Intro", [] { return SDIntro::scene(); });
    }
    void TearDown() override {
        SDSessionData::reset();
        ArcadeTest::TearDown();
    }
    void press(const Node& node) {
        touch.tap(node.getParent()->convertToWorldSpace(node.getPosition()));
        driver.seconds(0.1);
    }
};

TEST_F(DigWalk, FromTheGamesHubToTheStampOfLevelOneAndOnToLevelTwo) {
    auto* hub = show<GameScene>("Games");
    ASSERT_TRUE(hub);
    // The dig's wedge is the second: a tap on its icon turns it to the top.
    auto* wheel = hub->getWheel();
    const Vec2 centre = wheel->getParent()->convertToWorldSpace(wheel->getPosition());
    touch.tap(CircleMaths::getPointWithAngleAndHypoteneuse(90.f - 72.f, centre, 0.75f * wheel->getRadius()));
    driver.seconds(2.0);
    ASSERT_EQ(hub->getGameLabel()->getString(), "Dig");
    touch.tap(testkit::TouchInjector::centreOf(*hub->getPlayButton()));

    auto* select = waitFor<SDWorldSelect>();
    ASSERT_TRUE(select);
    EXPECT_TRUE(labelShown("Select a World"));
    EXPECT_TRUE(labelShown("Exit Dig"));
    // Only the moving background, meant to be larger, reaches outside the window.
    for (const auto& out : offWindow())
        EXPECT_EQ(out.box.size.width, worldBox(*select->getBackground()).size.width) << out.what;
    // A first visit asks about the story; this player digs in at once.
    auto* digIn = select->getChildByName("digInBtn");
    ASSERT_TRUE(digIn);
    press(*digIn);
    driver.seconds(0.6);
    EXPECT_FALSE(select->getChildByName("introPrompt"));
    press(*select->getWorldButtons()[0]);
    EXPECT_TRUE(labelShown("Select a Level"));
    press(*select->getLevelSelector()->getButtons()[0]);

    auto* dig = waitFor<SnoutlyDig>();
    ASSERT_TRUE(dig);
    ASSERT_TRUE(dig->getLevelBuilder());
    EXPECT_EQ(dig->getLevelNum(), 1);
    EXPECT_TRUE(labelShown("Level 1-1"));
    const int start = dig->getGameInfo()->getBalance();
    EXPECT_TRUE(labelShown(SDGameInfo::getCashFormattedString(start)));
    // Every text of the scene lies inside the window (the bedrock under the grid is meant to reach
    // below it).
    for (const auto& text : visibleLabels())
        EXPECT_TRUE(text.box.getMinX() >= -1 && text.box.getMaxX() <= 541 && text.box.getMinY() >= -1 &&
                    text.box.getMaxY() <= 961)
            << text.text;
    // The route of the level's lesson, one dig at a time, each waited out.
    const std::vector<SDPlayRules::Cell> route = {{0, 3}, {0, 2}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {3, 0}};
    for (size_t i = 0; i < route.size(); ++i) {
        auto tile = dig->getLevelBuilder()->getTileByCoordinate(route[i].column, route[i].row);
        ASSERT_TRUE(tile);
        touch.tap(tile->getParent()->convertToWorldSpace(tile->getPosition()));
        EXPECT_FALSE(dig->isInputEnabled()) << i;
        driver.seconds(i == 0 ? 2.6 : 1.35);
        EXPECT_FALSE(dig->isLost()) << i;
    }
    EXPECT_TRUE(dig->isWon());
    driver.seconds(1.0);
    auto* approved = dig->getApprovedStamp();
    ASSERT_TRUE(approved->isVisible());
    const int left = dig->getGameInfo()->getBalance();
    EXPECT_GE(left, 0);
    press(*approved->getChildren().front());

    // The reward and the unlock are saved, and level 2 starts.
    auto* next = waitFor<SnoutlyDig>();
    ASSERT_TRUE(next);
    EXPECT_NE(next, dig);
    EXPECT_EQ(next->getLevelNum(), 2);
    EXPECT_EQ(points(), 100 + 21 * (left > 0 ? 2 : 1));
    settle();
    std::vector<std::string> unlocks;
    for (const auto& r : service.requestsFor("updategamedata"))
        if (r.field("name") == "SDUnlocked")
            unlocks.push_back(r.field("playername") + ":" + r.field("value"));
    // The first visit repairs the missing row with 1; the win raises it to 2.
    EXPECT_EQ(unlocks, (std::vector<std::string>{"Amy:1", "Amy:2"}));
    EXPECT_EQ(savedPoints().back(), std::to_string(points()));
    EXPECT_EQ(builtCount("Dig"), 2);
}

}  // namespace
