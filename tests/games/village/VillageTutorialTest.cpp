// The guided first purchase: the hand over the mayor's plot, its walk through choose, buy, sign and
// confirm as the plot menu reports each press, the signing gesture, and the end when the player
// strays or the house is bought.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "games/kit/MagicHand.h"
#include "games/village/SVCheckMenu.h"
#include "games/village/SVRoadStrip.h"
#include "games/village/SVSiteMenu.h"
#include "tests/games/village/VillageParts.h"
#include "tests/games/village/VillagePlayFixture.h"

using namespace engine;

namespace {

class VillageTutorial : public villageplay::VillagePlay {
  protected:
    MagicHand* hand() const { return villageparts::tutorialHand(*game); }
    SVSiteMenu* menu() const {
        return dynamic_cast<SVSiteMenu*>(game->getChildByName(SVMain::kImportantMenu));
    }
    Vec2 point(size_t i) const {
        auto points = menu()->getTutorialPoints();
        EXPECT_LT(i, points.size());
        EXPECT_TRUE(i < points.size() && points[i]);
        return i < points.size() && points[i] ? *points[i] : Vec2();
    }
    void expectHandAt(const Vec2& at) const {
        ASSERT_TRUE(hand());
        EXPECT_NEAR(hand()->getPositionX(), at.x, 1.f);
        EXPECT_NEAR(hand()->getPositionY(), at.y, 1.f);
    }
    bool tapping() const { return hand() && hand()->isScheduled(MagicHand::kTapKey); }
    // Draws a stroke across the cheque's signature pad.
    void sign() {
        const Vec2 pad = point(2);
        driver.seconds(0.25);
        touch.begin(pad - Vec2(40, 0));
        touch.drag(pad + Vec2(40, 0), 8, &driver);
        touch.end();
    }
    // Taps plot 4 and walks the hand to the choose button.
    void chooseStep() {
        tap(plotAt(4));
        ASSERT_TRUE(menu());
        driver.seconds(1.1);
    }
};

TEST_F(VillageTutorial, ANewVillageTapsOverTheMayorsPlot) {
    village({});
    ASSERT_TRUE(play());
    // The guide is on, not given up: its hand shows and its stray poll runs (below).
    ASSERT_TRUE(hand());
    EXPECT_EQ(hand()->getName(), SVMain::kMagicHand);
    EXPECT_EQ(hand()->getLocalZOrder(), 100);
    expectHandAt(Vec2(0.5f * 540, 0.55f * 960));
    EXPECT_EQ(hand()->getHand()->getColor(), Color3B(38, 169, 210));
    EXPECT_TRUE(tapping());
    EXPECT_TRUE(game->isScheduled("checkOtherPressed"));
    // It taps every second.
    driver.seconds(1.05);
    EXPECT_GT(hand()->getStar()->getOpacity(), 0);
}

TEST_F(VillageTutorial, AMayorsHouseOnPlotFourMeansNoHand) {
    for (const char* house : {"Mayor's House", "Mayor's Mansion"}) {
        SCOPED_TRACE(house);
        village({"No", "No", "No", "No", house});
        ASSERT_TRUE(play());
        // No guide: no hand, no poll.
        EXPECT_FALSE(hand());
        EXPECT_FALSE(game->isScheduled("checkOtherPressed"));
    }
}

TEST_F(VillageTutorial, ChooseBuySignAndConfirmWalkTheHandToTheHouse) {
    village({});
    ASSERT_TRUE(play());
    chooseStep();
    EXPECT_FALSE(tapping());
    expectHandAt(point(0));
    EXPECT_TRUE(game->isScheduled("checkIndexPressed"));
    driver.seconds(0.3);
    EXPECT_TRUE(tapping());

    tap(point(0));  // choose
    driver.seconds(0.15);
    EXPECT_FALSE(game->isScheduled("checkIndexPressed"));
    EXPECT_TRUE(game->isScheduled("checkBuyPressed"));
    driver.seconds(1);
    expectHandAt(point(1));

    tap(point(1));  // buy: the cheque opens
    ASSERT_TRUE(menu()->isCheckOpen());
    driver.seconds(0.15);
    EXPECT_FALSE(game->isScheduled("checkBuyPressed"));
    EXPECT_TRUE(game->isScheduled("handWriting"));
    EXPECT_TRUE(game->isScheduled("checkSigned"));
    driver.seconds(1);
    const float width = hand()->getContentSize().width;
    expectHandAt(point(2) - Vec2(width, 0));
    EXPECT_FALSE(tapping());
    // The scribble, every 2 s: pressed, right by two hand widths in 1.5 s with a zig-zag, released,
    // back in 0.4 s.
    ASSERT_TRUE(driver.until([&] { return hand()->getStar()->getOpacity() == 255; }, 2.5));
    const Vec2 start = hand()->getPosition();
    driver.seconds(0.75);
    EXPECT_NEAR(hand()->getPositionX(), start.x + width, 0.1f * width);
    driver.seconds(0.7);
    EXPECT_NEAR(hand()->getPositionX(), start.x + 2 * width * 1.45f / 1.5f, 0.1f * width);
    EXPECT_NEAR(hand()->getPositionY(), start.y, 21.f);
    EXPECT_EQ(hand()->getStar()->getOpacity(), 255);
    driver.seconds(0.1);
    EXPECT_EQ(hand()->getStar()->getOpacity(), 0);
    driver.seconds(0.4);
    EXPECT_NEAR(hand()->getPositionX(), start.x, 0.1f * width);
    EXPECT_NEAR(hand()->getPositionY(), start.y, 2.f);  // start was read a frame in

    sign();
    driver.seconds(0.6);  // the menu's half-second signature poll, then the tutorial's
    EXPECT_TRUE(menu()->getSigned());
    EXPECT_FALSE(game->isScheduled("checkSigned"));
    EXPECT_FALSE(game->isScheduled("handWriting"));
    driver.seconds(1);
    expectHandAt(point(3));
    driver.seconds(0.3);
    EXPECT_TRUE(tapping());

    tap(point(3));  // confirm: the house is bought
    EXPECT_FALSE(hand());
    EXPECT_EQ(villageparts::site(*game, 4)->getName(), "Mayor's House");
    // The stray poll goes on without effect: the guide is not given up (that stops the poll).
    driver.seconds(2);
    EXPECT_TRUE(game->isScheduled("checkOtherPressed"));
    EXPECT_FALSE(hand());
}

TEST_F(VillageTutorial, StrayingEndsIt) {
    struct Case {
        const char* what;
        std::vector<std::string> plots;
        int steps;  // what the player does: 0 leaf the index, 1 another empty plot, 2 a built plot
    };
    const Case cases[] = {
        {"leafing the index page", {}, 0},
        {"another empty plot's menu", {}, 1},
        {"a built plot's menu", {"Park"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        village(c.plots);
        ASSERT_TRUE(play());
        ASSERT_TRUE(hand());
        if (c.steps == 0) {
            chooseStep();
            auto* next = menu()->getIndexRow()->getChildren().back().get();
            tap(testkit::TouchInjector::centreOf(*next));
        } else if (c.steps == 1) {
            tap(plotAt(1));
        } else {
            // Any plot but the mayor's reports another press as soon as its menu is built; its back
            // button reports one too.
            tap(plotAt(0));
            ASSERT_TRUE(menu());
            auto* back = menu()->getBackRow()->getChildren().front().get();
            tap(testkit::TouchInjector::centreOf(*back));
            EXPECT_TRUE(menu()->getOtherPressed());
        }
        driver.seconds(0.15);
        // Given up: the hand goes and every poll of the guide stops.
        EXPECT_FALSE(hand());
        for (const char* key : {"checkIndexPressed", "checkBuyPressed", "checkSigned", "checkOtherPressed"})
            EXPECT_FALSE(game->isScheduled(key)) << key;
    }
}

TEST_F(VillageTutorial, TheRoadMenuAndTheLockLeaveItWaiting) {
    village({});
    ASSERT_TRUE(play());
    // A menu from the road strip is not the tutorial's.
    tap(Vec2(0.5f * 540, villageparts::roadStrip(*game)->getPositionY()));
    ASSERT_TRUE(villageparts::plotMenuOpen(*game));
    EXPECT_FALSE(menu());
    driver.seconds(0.3);
    ASSERT_TRUE(hand());
    EXPECT_TRUE(tapping());
    game->siteUnselected();
    tap(Vec2(10, 10));  // removes the road menu

    // Locked, plot 4 opens nothing and the hand keeps tapping.
    tap(testkit::TouchInjector::centreOf(*villageparts::lockItem(*game)));
    ASSERT_TRUE(villageparts::locked(*game));
    tap(plotAt(4));
    EXPECT_FALSE(menu());
    driver.seconds(1.5);
    ASSERT_TRUE(hand());
    EXPECT_TRUE(tapping());
    expectHandAt(Vec2(0.5f * 540, 0.55f * 960));
}

}  // namespace
