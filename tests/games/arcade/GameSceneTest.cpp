// The games hub: one choice leaves, an open overlay blocks choices, the factory starts fresh, the
// header follows the section, and each game of the wheel runs its own screen.
#include <gtest/gtest.h>

#include <cmath>

#include "api/LoginData.h"
#include "core/CircleMaths.h"
#include "support/TestScreens.h"
#include "tests/games/arcade/ArcadeFixture.h"
#include "ui/widgets/pickers/SpinnerSelectorWedge.h"
#include "ui/widgets/pickers/SpinnerSelectorWheel.h"

using engine::Vec2;

namespace {

// Checks the hub by tapping its real buttons and wheel, then looking at which screen the scene
// manager reports and how often it was built. A choice marks the hub as leaving at once, but the
// new screen comes later, so tests wait for it by type or by title. The section flags, the overlay
// flag and the session data live outside the screen, and tests set them before the step that reads
// them. A hub that has been left takes no more choices, so a loop shows a new one on each pass.
class GameSceneTest : public arcadetest::ArcadeTest {
  protected:
    GameScene* hub() {
        auto* shown = show<GameScene>("Games");
        EXPECT_TRUE(shown);
        return shown;
    }
    void tapPlay(GameScene& hub) { touch.tap(testkit::TouchInjector::centreOf(*hub.getPlayButton())); }
    void tapCloset(GameScene& hub) { touch.tap(testkit::TouchInjector::centreOf(*hub.getClosetButton())); }
    // Turns wedge `index` to the top by tapping its icon, and lets the wheel settle.
    void turnTo(GameScene& hub, size_t index) {
        auto* wheel = hub.getWheel();
        // A failure here only returns from this helper, so callers check the selected game before
        // they go on.
        ASSERT_TRUE(wheel);
        // Five wedges share the circle, 72 degrees each, with wedge 0 at the top at 90. Wedge 1 is
        // then at 18 and wedge 4 at -198, the same direction as 162. This holds only while the
        // wheel has not been turned.
        const float angle = 90.f - 72.f * float(index);
        // The wheel's position is relative to its parent, while touches are given in world points.
        const Vec2 centre = wheel->getParent()->convertToWorldSpace(wheel->getPosition());
        touch.tap(CircleMaths::getPointWithAngleAndHypoteneuse(angle, centre, 0.75f * wheel->getRadius()));
        driver.seconds(2.0);
    }
};

}  // namespace

TEST_F(GameSceneTest, TheFirstChoiceLeavesAndLaterOnesDoNothing) {
    for (bool closetSecond : {false, true}) {
        SCOPED_TRACE(closetSecond ? "Play then Closet" : "Play twice");
        // Forgets the screens of the pass before, so the factory count of one below is for this
        // pass alone.
        built.clear();
        auto* games = hub();
        ASSERT_TRUE(games);
        EXPECT_EQ(games->getGameLabel()->getString(), "Candy Factory");
        tapPlay(*games);
        EXPECT_TRUE(games->getLeaving());
        // Counted after the first tap, whose own click must not be mistaken for one from the
        // second.
        const size_t clicks = effectsPlayed("menuclickv3.mp3");
        if (closetSecond)
            tapCloset(*games);
        else
            tapPlay(*games);
        EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks);
        ASSERT_TRUE(waitFor<CandyFactory>());
        EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Candy Factory");
        EXPECT_EQ(builtCount("Candy Factory"), 1);
        const auto queue = testkit::takeBackQueue();
        ASSERT_FALSE(queue.empty());
        // The hub is the newest entry, so going back from the factory leads to it.
        EXPECT_EQ(queue.back(), "Games");
    }
}

TEST_F(GameSceneTest, AnOpenOverlayBlocksEveryChoiceUntilItCloses) {
    auto* games = hub();
    ASSERT_TRUE(games);
    SceneManager::setOverlayOpen(true);
    tapPlay(*games);
    tapCloset(*games);
    // Calls the wheel's own handler directly, so all three ways to choose are tried under the
    // overlay.
    games->wheelSelectorCallback(games->getWheel());
    // Leaves time for a wrongly started switch to show itself before the title is checked.
    driver.seconds(1.0);
    EXPECT_FALSE(games->getLeaving());
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Games");
    SceneManager::setOverlayOpen(false);
    // The closet runs without an effect: the hub is gone once the tap is over.
    tapCloset(*games);
    driver.until([] { return SceneManager::getCurrentSceneTitle() == "Closet"; }, 3.0);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Closet");
}

TEST_F(GameSceneTest, PlayBeforeTheWheelMovesStartsAFreshFactory) {
    // Values as an earlier run would leave them; Play must not carry them into the new game.
    CFSessionData::setLevel(7);
    CFSessionData::setMultiplier(4);
    auto* games = hub();
    ASSERT_TRUE(games);
    tapPlay(*games);
    // The hub resets both to zero at the tap, and the factory then turns zero into level 1 and
    // multiplier 1.
    EXPECT_EQ(CFSessionData::getLevel(), 0);
    EXPECT_EQ(CFSessionData::getMultiplier(), 0);
    auto* factory = waitFor<CandyFactory>();
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory->getLevel(), 1);
    EXPECT_EQ(factory->getMultiplier(), 1);
}

TEST_F(GameSceneTest, TheHeaderFollowsTheSection) {
    struct Case {
        bool child, parentSection, withPlayer;
        const char* header;
    };
    // The parent section shows Pat although Amy is the current player. With neither section set a
    // fixed text appears, and a child section without a player gives an empty header.
    const Case cases[] = {{true, false, true, "Amy"},
                          {false, true, true, "Pat"},
                          {false, false, true, "Section Desync"},
                          {true, false, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        SceneManager::setIsChildSection(c.child);
        SceneManager::setIsParentSection(c.parentSection);
        dm->apply([&](DataModel& m) { m.currentPlayer = c.withPlayer ? amy : nullptr; });
        // Static, so the text can be checked for each case without building a hub.
        EXPECT_EQ(GameScene::headerText(), c.header);
    }
    // The last case left no current player, so the section and Amy are put back before the real
    // screen is shown.
    SceneManager::setIsChildSection(true);
    SceneManager::setIsParentSection(false);
    dm->apply([&](DataModel& m) { m.currentPlayer = amy; });
    ASSERT_TRUE(hub());
    EXPECT_TRUE(labelShown("Amy"));
    EXPECT_TRUE(labelShown("Spin the wheel!"));
    EXPECT_TRUE(labelShown("Play"));
    EXPECT_TRUE(labelShown("Closet"));
}

TEST_F(GameSceneTest, EachGameOfTheWheelRunsItsScreen) {
    struct Case {
        size_t wedge;
        const char* game;
        const char* title;
    };
    // The factory comes last; its wedge is already at the top of a new hub, so this case also
    // covers a tap on the selected wedge.
    const Case cases[] = {{1, "Dig", "Dig Select"},
                          {2, "Memory", "Memory Setup"},
                          {3, "Village", "Village Selector"},
                          {4, "Dash", "Dash Intro"},
                          {0, "Candy Factory", "Candy Factory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        // A new hub has its wheel in the starting position, which the angles in turnTo() rely on.
        auto* games = hub();
        ASSERT_TRUE(games);
        turnTo(*games, c.wedge);
        // Stops here if the wheel did not settle on the wedge, since Play would then open another
        // game's screen.
        ASSERT_EQ(games->getWheel()->getSelectedGame(), c.game);
        // The label follows the wedge at the top.
        EXPECT_EQ(games->getGameLabel()->getString(), c.game);
        tapPlay(*games);
        driver.until([&] { return SceneManager::getCurrentSceneTitle() == c.title; }, 3.0);
        EXPECT_EQ(SceneManager::getCurrentSceneTitle(), c.title);
        settle();
    }
}
