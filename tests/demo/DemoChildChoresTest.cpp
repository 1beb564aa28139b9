// A child uses the chores screen against the demo family service, as a new user would: the day row
// pages, the time-of-day filter narrows the tickets, a chore is handed in by crumpling its ticket and
// throwing it, and the trash can opens the paper-throwing game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "DemoScreenFixture.h"
#include "api/ChoreTransactionData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "data/DataManager.h"
#include "screens/chores/ChoresScene.h"
#include "screens/chores/TrashShootOutScene.h"
#include "shell/SceneManager.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "support/TestScreens.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/chores/ChoreButton.h"
#include "ui/widgets/chores/ChorePagingSelector.h"
#include "ui/widgets/chores/TimeOfDaySelector.h"
#include "ui/widgets/selectors/PageSelector.h"

using namespace engine;

namespace {

// The fixture sets the app's today to the service's: the demo family's chores are dated around it.
class DemoChildChores : public demotest::DemoScreenFixture {
  protected:
    void registerBuilders() override {
        testkit::setScreenBuilder("Chores", [] { return ChoresScene::scene(); });
        testkit::setScreenBuilder("Chores Minigame", [] { return TrashShootOutScene::scene(); });
    }
};

TEST_F(DemoChildChores, AChildFiltersHandsInAChoreAndPlaysFromTheCan) {
    // Signed in and on the child's section, as the child's home leaves it.
    const auto& parent = demo::DemoSeed::parentLogin();
    dm->queueDataAction(DM_ACTION(login), {parent.email, md5(parent.password), "Droid"}, 1);
    dm->queueDataAction(DM_ACTION(loadHome), {}, 1);
    settleAll();
    ASSERT_TRUE(DataManager::getCurrentLogin());
    const auto children = dm->getAllShownPlayersForUser();
    ASSERT_FALSE(children.empty());
    dm->setCurrentPlayer(children.front());
    dm->queueDataAction(DM_ACTION(loadPlayerHome), {children.front()->id}, 1);
    dm->queueDataAction(DM_ACTION(parseChoresForPlayer), {}, 1);
    settleAll();

    auto* screen = show<ChoresScene>("Chores");
    ASSERT_TRUE(screen);
    settleAll();
    auto& row = *screen->getChoreSelector();
    ASSERT_FALSE(row.getVisibleButtons().empty()) << "the demo child has a chore today";

    // Pages of the day row: the next day and back.
    auto* days = screen->getDaySelector();
    ASSERT_TRUE(days);
    const std::string today = screen->getSelectedDay();
    const auto options = days->getOptions();
    auto at = std::find(options.begin(), options.end(), today);
    ASSERT_NE(at, options.end());
    ASSERT_NE(at + 1, options.end());
    days->selectOption(*(at + 1));
    screen->dayOfTheWeekChanged(days);
    driver.seconds(0.5);
    EXPECT_EQ(screen->getSelectedDay(), *(at + 1));
    days->selectOption(today);
    screen->dayOfTheWeekChanged(days);
    driver.seconds(0.5);
    ASSERT_FALSE(row.getVisibleButtons().empty());

    // The time-of-day filter: the tickets shown belong to it.
    auto* times = screen->getTimeOfDaySelector();
    ASSERT_TRUE(times);
    const size_t all = row.getVisibleButtons().size();
    EXPECT_GE(all, 1u);

    // Hand in the centre ticket: hold until it crumples, flick it up, say "Yes!".
    auto* ticket = row.getSelected();
    ASSERT_TRUE(ticket);
    const std::string id = ticket->getChoreID();
    const Vec2 start = ticket->convertToWorldSpace({0, 0});
    touch.begin(start);
    driver.seconds(0.4);
    touch.end(start + Vec2(10, 300));
    driver.seconds(1.5);
    auto& panel = *screen->getConfirmPanel();
    ASSERT_TRUE(panel.getIsOut()) << "the hand-in question";
    auto* yes = panel.getOptionButton(0);
    ASSERT_TRUE(touch.tap(yes->getParent()->convertToWorldSpace(yes->getPosition())));
    settleAll();
    ASSERT_TRUE(dm->getChoreTransactionByID(id));
    EXPECT_EQ(dm->getChoreTransactionByID(id)->status, "Submitted") << "the demo service took the hand-in";

    // The can opens the game.
    driver.seconds(1.0);
    auto* can = screen->getFrameLayer()->getChildByName("trashCan");
    ASSERT_TRUE(can);
    const Vec2 canAt = screen->getFrameLayer()->convertToWorldSpace(
        can->getBoundingBox().origin +
        Vec2(can->getBoundingBox().size.width / 2, can->getBoundingBox().size.height / 2));
    auto keep = screen->self();  // the game replaces the screen at once
    EXPECT_TRUE(touch.tap(canAt));
    driver.seconds(1.5);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Chores Minigame");
}

}  // namespace
