// A new player's road through the memory game with taps and typing only: two players set up on the
// setup screen, a game played to its result, then a replay with the same players.
#include <gtest/gtest.h>

#include "engine/scene/Menu.h"
#include "engine/widgets/TextField.h"
#include "tests/games/memory/MemoryFixture.h"
#include "ui/widgets/buttons/GenericButton.h"

using engine::Vec2;

namespace {

class MemoryRoadTest : public memorytest::MemoryTest {};

}  // namespace

TEST_F(MemoryRoadTest, TwoPlayersSetUpPlayToTheResultAndReplay) {
    auto* setup = show<SMHomeScene>("Memory Setup");
    ASSERT_TRUE(setup);
    // Half way along the players' bar: two players.
    const engine::Rect bar = worldBox(*setup->getPlayersSlider());
    touch.tap(Vec2(bar.getMidX(), bar.getMidY()));
    EXPECT_TRUE(labelShown("2 players"));
    ASSERT_TRUE(setup->getNameField(1)->isVisible());

    touch.tap(testkit::TouchInjector::centreOf(*setup->getNameField(0)));
    keyboard.type("Ann");
    touch.tap(testkit::TouchInjector::centreOf(*setup->getNameField(1)));
    EXPECT_FALSE(setup->getNameField(0)->getAttachWithIME());
    keyboard.type("Bob");
    keyboard.pressReturn();
    auto* play = setup->getPlayButton();
    touch.tap(play->getParent()->convertToWorldSpace(play->getPosition()));

    auto* game = waitFor<SMGame>();
    ASSERT_TRUE(game);
    EXPECT_TRUE(labelShown("Ann: 0"));
    EXPECT_TRUE(labelShown("Bob: 0"));
    // Ann misses, Bob takes the turn and finds five pairs, misses, and Ann finds the rest.
    auto [a, b] = missPair(*game->getGrid());
    tapCard(*a);
    tapCard(*b);
    driver.seconds(1.6);
    touch.tap(Vec2(5, 500));
    EXPECT_EQ(game->getCurrentPlayer()->getPName(), "Bob");
    for (int i = 0; i < 5; ++i) {
        auto p = pairs(*game->getGrid()).at(0);
        tapCard(*p.first);
        tapCard(*p.second);
        driver.seconds(0.5);
    }
    auto [c, d] = missPair(*game->getGrid());
    tapCard(*c);
    tapCard(*d);
    driver.seconds(1.6);
    touch.tap(Vec2(5, 500));
    EXPECT_EQ(game->getCurrentPlayer()->getPName(), "Ann");
    while (game->getGrid()->getNumCardsLeft() > 0) {
        auto p = pairs(*game->getGrid()).at(0);
        tapCard(*p.first);
        tapCard(*p.second);
        driver.seconds(0.5);
    }
    driver.seconds(0.5);
    EXPECT_TRUE(labelShown("Bob won! Good game!"));
    EXPECT_TRUE(labelShown("Bob: 5"));
    EXPECT_TRUE(labelShown("Ann: 4"));

    auto* replay = game->getEndButtons()->getChildren().at(1).get();
    touch.tap(testkit::TouchInjector::centreOf(*replay));
    auto* again = waitFor<SMGame>();
    ASSERT_TRUE(again);
    EXPECT_NE(again, game);
    EXPECT_EQ(builtCount("Memory Multiplayer"), 2);
    EXPECT_TRUE(labelShown("Ann: 0"));
    EXPECT_TRUE(labelShown("Bob: 0"));
    EXPECT_EQ(again->getGrid()->getNumCardsLeft(), 18);
    EXPECT_FALSE(again->getEndPanel()->isVisible());
}
