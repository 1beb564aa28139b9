// The frame's own touch rule (the top bar's left quarter) and the back key.
#include <gtest/gtest.h>

#include "core/UITools.h"
#include "shell/SceneManager.h"
#include "shell/frame/NavigationSideMenu.h"
#include "shell/frame/SettingsMenu.h"
#include "shell/frame/StyleNode.h"
#include "support/LogCapture.h"
#include "support/ScreenTest.h"

namespace {

// Taps at chosen window points and presses the back key on real frame screens, then looks at the
// side menu or the current title. The side menu may open from the top bar's left quarter only, and
// not while a picker or overlay is open. The back key may go one step at a time and must do
// nothing but log during a transition.
class TouchAndKeysTest : public testkit::ScreenTest {
  protected:
    // x is 0.2 * 540 = 108, inside the quarter that ends at 135; y is the middle of the bar.
    engine::Vec2 topLeftQuarter() const { return {0.2f * 540, 960 - 0.5f * UITools::getTopBarHeight()}; }
};

TEST_F(TouchAndKeysTest, TheTopBarsLeftQuarterOpensAndClosesTheSideMenu) {
    auto* screen = show<StyleNode>("PFM");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(touch.tap(topLeftQuarter()));
    driver.seconds(0.3);
    EXPECT_TRUE(screen->getSideMenu()->isVisible());
    EXPECT_GT(screen->getSideMenu()->getPositionX(), 0.f);
    EXPECT_TRUE(touch.tap(topLeftQuarter())) << "the open menu takes it and closes";
    driver.seconds(0.3);
    EXPECT_FALSE(screen->getSideMenu()->isVisible());
}

TEST_F(TouchAndKeysTest, ElsewhereNothingIsTakenNorWhileAPickerOrOverlayIsOpen) {
    auto* screen = show<StyleNode>("PFM");
    ASSERT_NE(screen, nullptr);
    const float TB = UITools::getTopBarHeight();
    // Mid-screen, in the bar but right of the quarter, and just below the bar at x 140, also past
    // 135.
    for (engine::Vec2 at :
         {engine::Vec2(300, 480), engine::Vec2(400, 960 - 0.5f * TB), engine::Vec2(140, 960 - TB - 5)})
        EXPECT_FALSE(touch.tap(at)) << at.x << "," << at.y;
    // One flag is set per round, the picker's first, so each has to block the tap by itself.
    for (int flag = 0; flag < 2; ++flag) {
        SceneManager::setPickerOpen(flag == 0);
        SceneManager::setOverlayOpen(flag == 1);
        EXPECT_FALSE(touch.tap(topLeftQuarter()));
        driver.seconds(0.3);
        EXPECT_FALSE(screen->getSideMenu()->isVisible());
    }
    // The flags are static and would otherwise carry over into later tests.
    SceneManager::setPickerOpen(false);
    SceneManager::setOverlayOpen(false);
}

TEST_F(TouchAndKeysTest, BackKeyDuringATransitionOnlyLogs) {
    show<StyleNode>("Goals");
    show<StyleNode>("PFM");
    testkit::LogCapture log;
    SceneManager::setIsTransition(true);
    touch.backKey();
    SceneManager::setIsTransition(false);
    EXPECT_TRUE(log.contains("Hardware Back Key Pressed but transition:(1)"));
    // Time for a wrongly started step back to show.
    driver.seconds(1.0);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "PFM");
}

TEST_F(TouchAndKeysTest, BackKeyPressedTwiceGoesBackOneStep) {
    show<StyleNode>("Goals");
    show<StyleNode>("Chores");
    show<StyleNode>("PFM");
    testkit::LogCapture log;
    // Two steps back from PFM would end at Goals, so Chores proves that the second press was
    // dropped.
    touch.backKey();
    driver.seconds(0.3);  // inside the wait and the page turn
    touch.backKey();
    settle();
    driver.seconds(1.0);
    EXPECT_TRUE(log.contains("Hardware Back Key Pressed..."));
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Chores");
}

}  // namespace
