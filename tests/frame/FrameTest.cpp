// The frame every screen shares: its layers, bars, landscape, context bar and layout rules.
#include <gtest/gtest.h>

#include "core/ErrorManager.h"
#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "screens/goals/AchievementManager.h"
#include "shell/AchievementHost.h"
#include "shell/SceneManager.h"
#include "shell/frame/NavigationSideMenu.h"
#include "shell/frame/PlaceholderScreen.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/SettingsMenu.h"
#include "shell/frame/StyleNode.h"
#include "shell/frame/TopAndBotBars.h"
#include "support/ScreenTest.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"

namespace {

class FrameTest : public testkit::ScreenTest {};

// A plain screen as it first comes up: three layers stacked from back to front, the error banner
// present but hidden, and both menus closed.
TEST_F(FrameTest, LayersBannerAndButtons) {
    auto* screen = show<StyleNode>("Goals");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getName(), "Goals");
    EXPECT_EQ(screen->getBackgroundLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(screen->getFrameLayer()->getLocalZOrder(), 1);
    EXPECT_EQ(screen->getOverlayLayer()->getLocalZOrder(), 2);
    ASSERT_NE(screen->getErrorMgr(), nullptr);
    EXPECT_EQ(screen->getErrorMgr()->getLocalZOrder(), StyleNode::kBannerZOrder);
    EXPECT_FALSE(screen->getErrorMgr()->isVisible());
    EXPECT_TRUE(screen->getSideMenuButton()->isVisible());
    EXPECT_TRUE(screen->getHelpButton()->isVisible());
    EXPECT_FALSE(screen->getSettingsButton()->isVisible());
    EXPECT_FALSE(screen->getSideMenu()->isVisible());
    EXPECT_FALSE(screen->getSettingsMenu()->isVisible());
    // Reports each part that sticks out instead of stopping at the first, with its box as position
    // and size.
    for (const auto& off : offWindow(screen))
        ADD_FAILURE() << off.what << " leaves the window: " << off.box.origin.x << "," << off.box.origin.y
                      << " " << off.box.size.width << "x" << off.box.size.height;
}

TEST_F(FrameTest, EnteringStartsTheAchievementQueue) {
    auto queue = AchievementHost::getNode();
    ASSERT_NE(queue, nullptr);
    // The check may already be scheduled from an earlier screen. Taking it off first makes sure
    // that what is seen below comes from this screen entering.
    queue->unschedule(AchievementManager::kCheckKey);
    show<StyleNode>("Goals");
    EXPECT_TRUE(queue->isScheduled(AchievementManager::kCheckKey));
}

TEST_F(FrameTest, LostConnectionScreenWearsTheFrame) {
    signIn();
    SceneManager::runConnectionLost();
    // Gives the switch time to settle before the shown screen is looked up.
    driver.frames(2);
    auto* screen = dynamic_cast<StyleNode*>(shownScreen());
    ASSERT_NE(screen, nullptr);
    // On the bars getScene() gives the title text, not a scene object.
    EXPECT_EQ(screen->getTopAndBot()->getScene(), "Connection Lost!");
    EXPECT_NE(screen->getTopAndBot()->getChildByName(TopAndBotBars::kInsuranceName), nullptr)
        << "logo on top";
    // The frame is there without its ways out: no side menu button and no settings menu, while the
    // node with the screen's own content is in place.
    EXPECT_FALSE(screen->getSideMenuButton()->isVisible());
    EXPECT_FALSE(screen->getSettingsMenuEnabled());
    EXPECT_NE(screen->getChildByName(SceneManager::kConnectionLostName), nullptr);
}

}  // namespace
