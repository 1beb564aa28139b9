#include <gtest/gtest.h>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemToggle.h"
#include "games/kit/GameMenu.h"
#include "games/village/SVGull.h"
#include "games/village/SVRoadStrip.h"
#include "games/village/SVVillage.h"
#include "tests/games/village/VillagePlayFixture.h"

using namespace villageplay;

TEST_F(VillagePlay, TheHourFixesDayOrNightForTheScreensLife) {
    struct Case {
        int hour, minute;
        bool night;
    };
    for (const Case c : {Case{6, 59, true}, Case{7, 0, false}, Case{17, 59, false}, Case{18, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        today.set(2026, 12, 23, c.hour, c.minute);
        ASSERT_TRUE(play());
        EXPECT_EQ(game->isNight(), c.night);
        EXPECT_EQ(SceneManager::getDayorNight(), c.night ? "night" : "day");
        auto* tint = dynamic_cast<ColorLayer*>(game->getChildByName(SVMain::kNightTint));
        EXPECT_EQ(tint != nullptr, c.night);
        if (tint) {
            EXPECT_EQ(tint->getColor(), Color3B(4, 0, 165));
            EXPECT_EQ(tint->getOpacity(), 80);
            EXPECT_EQ(tint->getLocalZOrder(), 10);
        }
        ASSERT_TRUE(game->getGulls());
        EXPECT_EQ(game->getGulls()->isBats(), c.night);
        // The hour moving on later changes nothing.
        today.set(2026, 12, 23, c.night ? 12 : 22, 0);
        driver.seconds(1);
        EXPECT_EQ(game->isNight(), c.night);
    }
}

TEST_F(VillagePlay, SetUpPlacesThePlotsTheRoadStripAndThePanel) {
    village({"Small Library", "Park", "", "", "Mayor's House", "", "", "", "", "Cars"});
    ASSERT_TRUE(play());
    EXPECT_TRUE(game->isReady());
    EXPECT_EQ(game->getName(), "Village");
    ASSERT_EQ(game->getSites().size(), 10u);
    for (int p = 0; p < 10; ++p) {
        SCOPED_TRACE(p);
        auto* site = game->getSite(p);
        ASSERT_TRUE(site);
        EXPECT_EQ(site->getSitePos(), p);
        EXPECT_FLOAT_EQ(site->getPositionX(), 0.15f * 540 + 0.35f * 540 * float(p % 3));
        EXPECT_FLOAT_EQ(site->getPositionY(), 0.3f * 960 + 0.25f * 960 * float(p / 3));
        EXPECT_EQ(site->isVisible(), p != 9);
    }
    EXPECT_EQ(game->getSite(0)->getName(), "Small Library");
    EXPECT_EQ(game->getSite(9)->getName(), "Cars");
    EXPECT_FLOAT_EQ(game->getPlotSize(), 336 * 0.25f * 540 / 400);
    ASSERT_TRUE(game->getRoadStrip());
    EXPECT_EQ(game->getRoadStrip()->getPosition(), Vec2(270, 0.93f * 960));
    ASSERT_TRUE(game->getRoadStrip()->getVehicle());
    ASSERT_TRUE(game->getPanel());
    EXPECT_EQ(game->getPanel()->getPosition(), Vec2(270, 96));
    EXPECT_EQ(game->getPanel()->getVillageName(), "Pig Town");
    ASSERT_TRUE(game->getLockItem());
    EXPECT_EQ(game->getLockItem()->getSelectedIndex(), 0u);
    ASSERT_TRUE(game->getGameMenu());
    EXPECT_FALSE(game->getGameMenu()->isMenuShown());
}
