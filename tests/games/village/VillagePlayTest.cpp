/*
 * Plays the village scene through the fixture and checks what the player meets: day or night by
 * the hour, layout, touches, help pages, leaving, and the source of the random draws. A test first
 * sets the clock, window, edition or plots it needs, then calls play(), which builds the scene
 * that `game` points at. Input goes in through taps, the back key or the scene's own callbacks,
 * and the driver moves time on. Results are read back through the villageparts helpers, the sound
 * counts, the written rows and SceneManager's shared state, so order matters within a test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/kit/GameDraws.h"
#include "games/kit/GameMenu.h"
#include "games/village/SVDetails.h"
#include "games/village/SVGull.h"
#include "games/village/SVRoadStrip.h"
#include "games/village/SVSiteMenu.h"
#include "games/village/SVTreat.h"
#include "games/village/SVVillage.h"
#include "support/SceneTree.h"
#include "support/ScriptedDraws.h"
#include "tests/games/PauseTarget.h"
#include "tests/games/village/VillageParts.h"
#include "tests/games/village/VillagePlayFixture.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"

using namespace villageplay;

// Day runs from 7:00 up to but not including 18:00, and the cases sit on both sides of each limit:
// 6:59 and 18:00 are night, 7:00 and 17:59 are day. The hour has to be set before play(), because
// set-up reads it once.
TEST_F(VillagePlay, TheHourFixesDayOrNightForTheScreensLife) {
    struct Case {
        int hour, minute;
        bool night;
    };
    for (const Case c : {Case{6, 59, true}, Case{7, 0, false}, Case{17, 59, false}, Case{18, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        today.set(2026, 12, 23, c.hour, c.minute);
        ASSERT_TRUE(play());
        EXPECT_EQ(villageparts::night(*game), c.night);
        EXPECT_EQ(SceneManager::getDayorNight(), c.night ? "night" : "day");
        auto* tint = dynamic_cast<ColorLayer*>(game->getChildByName(SVMain::kNightTint));
        EXPECT_EQ(tint != nullptr, c.night);
        // By day the tint node is absent rather than hidden, so its colour, opacity and order are
        // checked only when it was found.
        if (tint) {
            EXPECT_EQ(tint->getColor(), Color3B(4, 0, 165));
            EXPECT_EQ(tint->getOpacity(), 80);
            EXPECT_EQ(tint->getLocalZOrder(), 10);
        }
        ASSERT_TRUE(villageparts::gulls(*game));
        EXPECT_EQ(villageparts::gulls(*game)->isBats(), c.night);
        // The hour moving on later changes nothing.
        today.set(2026, 12, 23, c.night ? 12 : 22, 0);
        // The clock now stands on the other side of the limit, noon after a night start or 22:00
        // after a day start. A second of frames gives the per-frame step its chance to react, and
        // the answer must stay the same.
        driver.seconds(1);
        EXPECT_EQ(villageparts::night(*game), c.night);
    }
}

// The pause button takes touches on all of its target, and all of the target lies inside the window,
// on a phone's shape and a wider one.
TEST_F(VillagePlay, ThePauseTargetLiesInsideTheWindow) {
    for (float width : {540.f, 720.f}) {
        SCOPED_TRACE(width);
        // The window takes its shape before play(), so the scene that is built and the target
        // rectangle are worked out for the same width.
        driver.director().setWinSize({width, 960});
        village({});
        ASSERT_TRUE(play());
        auto* pause = villageparts::pauseButton(*game);
        ASSERT_TRUE(pause);
        const engine::Rect area = pauseTargetInWindow(*pause, width, 960.f);
        // Its outer corner, nearest the window's edges, opens the pause menu.
        tap({area.getMaxX() - 2, area.getMinY() + 2});
        // The tap landed two units inside the corner. If the target reached past the window or
        // took touches on less than its whole area, the menu would stay shut here.
        EXPECT_TRUE(villageparts::overlayOpen(*game));
    }
}

// What the player sees of a village at noon on entry: the plots and their buildings, the road strip,
// the panel, the residents and the pause and lock buttons, line by line.
TEST_F(VillagePlay, TheVillagesSceneTreeIsAsExpected) {
    // The hour is pinned to noon because a night start would add the tint layer and turn the gulls
    // into bats, and the dump would no longer match the stored baseline.
    today.set(2026, 12, 23, 12, 0);
    village({"Small Library", "Park", "", "", "Mayor's House", "", "", "", "", "Cars"});
    ASSERT_TRUE(play());
    EXPECT_TRUE(testkit::matchesBaseline(testkit::dumpTree(*game), "village-play"));
}

// Plots 0 to 8 form a grid of three columns, filled row by row from the bottom. The tenth, plot 9,
// stands for the road: it exists and holds a building but is not drawn as a plot.
TEST_F(VillagePlay, SetUpPlacesThePlotsTheRoadStripAndThePanel) {
    village({"Small Library", "Park", "", "", "Mayor's House", "", "", "", "", "Cars"});
    ASSERT_TRUE(play());
    EXPECT_TRUE(game->isUpdateScheduled()) << "set-up is done: the per-frame step runs";
    EXPECT_EQ(game->getName(), "Village");
    ASSERT_EQ(villageparts::sites(*game).size(), 10u);
    for (int p = 0; p < 10; ++p) {
        SCOPED_TRACE(p);
        auto* site = villageparts::site(*game, p);
        ASSERT_TRUE(site);
        EXPECT_EQ(site->getSitePos(), p);
        // Column is p % 3 and row is p / 3. Plot 5 has column 2 and row 1, so x = 81 + 2 * 189 =
        // 459 and y = 288 + 240 = 528. Plot 9 has row 3 and y = 1008, above the 960 high window.
        EXPECT_FLOAT_EQ(site->getPositionX(), 0.15f * 540 + 0.35f * 540 * float(p % 3));
        EXPECT_FLOAT_EQ(site->getPositionY(), 0.3f * 960 + 0.25f * 960 * float(p / 3));
        EXPECT_EQ(site->isVisible(), p != 9);
    }
    EXPECT_EQ(villageparts::site(*game, 0)->getName(), "Small Library");
    EXPECT_EQ(villageparts::site(*game, 9)->getName(), "Cars");
    // A plot answers a touch within half its side of its centre.
    for (const auto& c : std::vector<std::pair<Vec2, bool>>{{{kPlotSize / 2 - 1, 0}, true},
                                                            {{0, -(kPlotSize / 2 - 1)}, true},
                                                            {{kPlotSize / 2 + 1, 0}, false},
                                                            {{0, kPlotSize / 2 + 1}, false}}) {
        // The touch goes straight to the scene's handler, and the offset is added to plot 2's
        // centre, so each case lies one unit inside or outside the plot's edge.
        game->handleUserTouch(villageparts::site(*game, 2)->getPosition() + c.first);
        auto* menu = villageparts::openMenu(*game);
        // No menu at all and a menu for another plot both count as a miss, hence the test of the
        // pointer before its site.
        EXPECT_EQ(menu && menu->getSite() == villageparts::site(*game, 2), c.second)
            << c.first.x << ", " << c.first.y;
    }
    ASSERT_TRUE(villageparts::roadStrip(*game));
    // 270 is the middle of the 540 wide window. The strip's centre lies at 892.8, near the top,
    // and the panel's at 96, a tenth of the height.
    EXPECT_EQ(villageparts::roadStrip(*game)->getPosition(), Vec2(270, 0.93f * 960));
    ASSERT_TRUE(villageparts::roadStrip(*game)->getVehicle());
    ASSERT_TRUE(villageparts::panel(*game));
    EXPECT_EQ(villageparts::panel(*game)->getPosition(), Vec2(270, 96));
    EXPECT_EQ(villageparts::panel(*game)->getVillageName(), "Pig Town");
    ASSERT_TRUE(villageparts::lockItem(*game));
    // Index 0 is the unlocked picture; tapping the item moves it to 1 and locks the plots.
    EXPECT_EQ(villageparts::lockItem(*game)->getSelectedIndex(), 0u);
    ASSERT_TRUE(villageparts::gameMenu(*game));
    EXPECT_FALSE(villageparts::gameMenu(*game)->isMenuShown());
}

namespace {

// Adds to the play fixture a count of the details lists and a point on the panel that opens one.
class VillageTouch : public VillagePlay {
  protected:
    // Counts by type over all the children, hidden ones included. A lookup by name yields a single
    // node and would not reveal a second list stacked on the first.
    int detailsShown() const {
        int n = 0;
        for (const auto& child : game->getChildren())
            if (dynamic_cast<SVDetails*>(child.get()))
                ++n;
        return n;
    }
    // At the height of the panel's centre but well to its left, away from the lock button, whose
    // surroundings open nothing.
    const Vec2 panelLeft{100, 96};
};

}  // namespace

TEST_F(VillageTouch, ASecondTouchWithinAFifthOfASecondIsIgnored) {
    village({"Small Library"});
    ASSERT_TRUE(play());
    tap(panelLeft);
    EXPECT_EQ(detailsShown(), 1);
    // A closed list may be gone or merely hidden; either way it counts as not shown.
    auto shownList = [this] {
        auto* list = game->getChildByName(SVMain::kDetailsName);
        return list && list->isVisible();
    };
    // The list is closed by its callback and not by a touch, so the interval being measured still
    // runs from the first tap.
    dynamic_cast<SVDetails*>(game->getChildByName(SVMain::kDetailsName))->menuCloseCallback(nullptr);
    driver.seconds(0.15);
    touch.tap(panelLeft);
    EXPECT_FALSE(shownList());
    // 0.15 + 0.06 = 0.21 s have now passed since the touch that counted, but only 0.06 s since the
    // ignored one. The next touch is answered, so an ignored touch does not start the wait again.
    driver.seconds(0.06);
    touch.tap(panelLeft);
    EXPECT_TRUE(shownList());
    EXPECT_EQ(detailsShown(), 1);
}

TEST_F(VillageTouch, TheDetailsListIsOneAtATimeAndSwallowsItsTouches) {
    village({"Small Library"});
    ASSERT_TRUE(play());
    tap(panelLeft);
    // This tap comes while the list is already open, where a scene that built a list per tap would
    // end up with two.
    tap(panelLeft);
    ASSERT_EQ(detailsShown(), 1) << "no stacked copies";
    auto* details = dynamic_cast<SVDetails*>(game->getChildByName(SVMain::kDetailsName));
    ASSERT_TRUE(details);
    // The built plot lies beneath the list: its menu does not open.
    const Vec2 plot = plotAt(0);
    // Makes sure the plot's centre really lies under the list, which spans half its height on
    // either side of 480. Otherwise the tap below would prove nothing about swallowed touches.
    ASSERT_TRUE(std::fabs(plot.y - 480) < 0.5f * details->getPanelHeight());
    tap(plot);
    EXPECT_FALSE(villageparts::openMenu(*game));
    // Closed, the next band tap builds it afresh, still one, and the plot answers again.
    details->menuCloseCallback(nullptr);
    tap(plot);
    EXPECT_TRUE(villageparts::openMenu(*game));
    // The plot's menu has to be closed first, since the panel does not answer while one is open.
    villageparts::openMenu(*game)->menuBackCallback(nullptr);
    tap(panelLeft);
    EXPECT_EQ(detailsShown(), 1);
    auto* fresh = game->getChildByName(SVMain::kDetailsName);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->isVisible());
}

TEST_F(VillageTouch, NothingAnswersWhileAPlotMenuThePauseMenuOrTheHelpPagesAreOpen) {
    village({"Small Library"});
    ASSERT_TRUE(play());
    // A plot menu.
    tap(plotAt(1));
    auto* menu = villageparts::openMenu(*game);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(villageparts::plotMenuOpen(*game));
    tap(panelLeft);
    tap(plotAt(0));
    EXPECT_EQ(detailsShown(), 0);
    // The same pointer as before: the tap on plot 0 neither closed plot 1's menu nor put another
    // in its place.
    EXPECT_EQ(villageparts::openMenu(*game), menu);
    menu->menuBackCallback(nullptr);
    EXPECT_FALSE(villageparts::plotMenuOpen(*game));
    // The next tap takes the closed menu away.
    tap(panelLeft);
    EXPECT_FALSE(villageparts::openMenu(*game));
    EXPECT_EQ(detailsShown(), 1);

    // The pause menu, opened by its button.
    const int clicks = played(SVMain::kClick);
    tap(villageparts::pauseButton(*game)->getPosition());
    EXPECT_TRUE(villageparts::overlayOpen(*game));
    EXPECT_EQ(played(SVMain::kClick), clicks + 2);  // the scene's and the opening menu's own
    driver.seconds(0.5);
    game->menuOptionCallback(villageparts::pauseButton(*game));  // already open: no click of the scene's
    EXPECT_EQ(played(SVMain::kClick), clicks + 2);
    EXPECT_TRUE(villageparts::gameMenu(*game)->isMenuShown());
    tap(plotAt(0));
    EXPECT_FALSE(villageparts::openMenu(*game));
    // Closing goes through the callback as well, and the half second after it lets the menu finish
    // before the help pages open.
    game->menuBackCallback(villageparts::pauseButton(*game));
    EXPECT_FALSE(villageparts::overlayOpen(*game));
    driver.seconds(0.5);

    // The help pages.
    game->openHelpTip(nullptr);
    EXPECT_TRUE(villageparts::overlayOpen(*game));
    EXPECT_TRUE(villageparts::helpPicture(*game)->isVisible());
    tap(plotAt(0));
    tap(panelLeft);
    EXPECT_FALSE(villageparts::openMenu(*game));
    // The one list is the one opened before the pause menu; it stayed up all the while and the tap
    // on the panel added none.
    EXPECT_EQ(detailsShown(), 1);
    game->closeHelpTip(nullptr);
    EXPECT_FALSE(villageparts::overlayOpen(*game));
    EXPECT_FALSE(villageparts::helpPicture(*game)->isVisible());
    // The details list still covers the plot: closed, the plot answers again.
    dynamic_cast<SVDetails*>(game->getChildByName(SVMain::kDetailsName))->menuCloseCallback(nullptr);
    tap(plotAt(0));
    EXPECT_TRUE(villageparts::openMenu(*game));
}

TEST_F(VillageTouch, ATreatLyingOnAPlotIsCollectedAndNoMenuOpens) {
    village({"No", "No", "No", "No", "Mayor's House"}, "");  // the first visit pays and drops a treat
    ASSERT_TRUE(play());
    ASSERT_EQ(villageparts::treats(*game).size(), 1u);
    // The position is read after this wait, so that the tap aims at where the treat lies by then.
    driver.seconds(0.6);
    SVTreat* treat = villageparts::treats(*game).front();
    const Vec2 at = treat->getPosition();
    // The treat must lie within plot 4's touch area on both axes. Only then does the tap have two
    // possible takers and show that the treat comes before the plot.
    ASSERT_LT(std::fabs(at.x - plotAt(4).x), kPlotSize / 2);
    ASSERT_LT(std::fabs(at.y - plotAt(4).y), kPlotSize / 2);
    // Taken after entry because the first visit pays points too; the difference is then the
    // treat's 2 alone. `at` is a copy, so nothing below needs the treat once it has been
    // collected.
    const int before = SceneManager::getPigPoints();
    tap(at);
    EXPECT_EQ(played("coins.wav"), 1);
    EXPECT_FALSE(villageparts::openMenu(*game));
    EXPECT_TRUE(villageparts::treats(*game).empty());
    EXPECT_EQ(SceneManager::getPigPoints(), before + 2);
}

TEST_F(VillageTouch, LockedPlotsAndRoadOpenNothingButTheDetailsListStillOpens) {
    village({"Small Library", "No", "No", "No", "No", "No", "No", "No", "No", "Cars"});
    ASSERT_TRUE(play());
    auto* item = villageparts::lockItem(*game);
    // The item's position is relative to its menu and has to be turned into window coordinates
    // before it can be tapped.
    tap(villageparts::lockMenu(*game)->convertToWorldSpace(item->getPosition()));
    EXPECT_TRUE(villageparts::locked(*game));
    EXPECT_EQ(item->getSelectedIndex(), 1u);
    EXPECT_EQ(played("drip.wav"), 1);
    tap(plotAt(1));  // empty
    tap(plotAt(0));  // built
    tap({100, villageparts::roadStrip(*game)->getPositionY()});
    EXPECT_FALSE(villageparts::openMenu(*game));
    EXPECT_EQ(detailsShown(), 0);
    tap(panelLeft);
    EXPECT_EQ(detailsShown(), 1);
    // Right of the lock button's left margin nothing opens.
    tap({villageparts::lockMenu(*game)->getPositionX() - 0.04f * 540, 96});
    // The tap was 0.04 * 540 = 21.6 units left of the lock menu, at the panel's height. The count
    // is still 1, so a near miss of the lock button brings up no list.
    EXPECT_EQ(detailsShown(), 1);
    // Unlocked again, the road opens the road plot's menu, unnamed.
    tap(villageparts::lockMenu(*game)->convertToWorldSpace(item->getPosition()));
    EXPECT_FALSE(villageparts::locked(*game));
    tap({100, villageparts::roadStrip(*game)->getPositionY()});
    ASSERT_TRUE(villageparts::openMenu(*game));
    // The road is touched on its strip, yet the menu belongs to plot 9, whose own node is hidden.
    EXPECT_EQ(villageparts::openMenu(*game)->getSite(), villageparts::site(*game, 9));
    EXPECT_EQ(villageparts::openMenu(*game)->getName(), "");
}

TEST_F(VillageTouch, TheHelpPagesWrapAndTheCreditUnionHasItsOwnThirdPage) {
    for (bool creditUnion : {false, true}) {
        SCOPED_TRACE(creditUnion);
        // The edition is chosen before play() so that the scene is built with the right set of
        // pages.
        edition(creditUnion);
        ASSERT_TRUE(play());
        game->openHelpTip(nullptr);
        auto* picture = villageparts::helpPicture(*game);
        const char* third = creditUnion ? "SVtutorial3CU.png" : "SVtutorial3.png";
        EXPECT_TRUE(villageparts::helpShows(*game, "SVtutorial1.png"));
        EXPECT_GT(picture->getContentSize().width, 0.f);
        // There are seven pages. Back from page 1 gives 7, forward from 7 gives 1, and two more
        // steps forward reach page 3, the one that differs between the editions.
        game->prevHelpTip(nullptr);
        EXPECT_TRUE(villageparts::helpShows(*game, "SVtutorial7.png"));
        game->nextHelpTip(nullptr);
        EXPECT_TRUE(villageparts::helpShows(*game, "SVtutorial1.png"));
        game->nextHelpTip(nullptr);
        game->nextHelpTip(nullptr);
        EXPECT_TRUE(villageparts::helpShows(*game, third));
        // Closed, the page is let go; opened again, the page it showed last.
        game->closeHelpTip(nullptr);
        // Only the texture is dropped. The node stays, which is why `picture` can still be used
        // after the pages open again.
        EXPECT_EQ(picture->getTexture(), nullptr);
        game->openHelpTip(nullptr);
        EXPECT_TRUE(villageparts::helpShows(*game, third));
        EXPECT_TRUE(picture->isVisible());
        // The picture sits above its buttons.
        EXPECT_GT(picture->getBoundingBox().getMinY(), villageparts::helpButtons(*game)->getPositionY());
    }
}

TEST_F(VillageTouch, LeavingTwiceShowsOneWheelSavesOnceAndSwitchesOnce) {
    village({"Small Library"});
    ASSERT_TRUE(play());
    settle();
    // Rows written by set-up are left out by their count, after settle(), so that what follows
    // holds only what leaving wrote.
    const size_t before = written().size();
    auto scene = running();
    game->menuExitCallback(nullptr);
    // The second call comes before any frame has run, as with a quick double press.
    game->menuExitCallback(nullptr);
    EXPECT_TRUE(SceneManager::isLeaving(game));
    int wheels = 0;
    for (const auto& child : scene->getChildren())
        if (child->getName() == SceneManager::kThinkerWheelName)
            ++wheels;
    EXPECT_EQ(wheels, 1);
    driver.seconds(0.15);
    // The switch is delayed: 0.15 s after leaving, the village is still current, and at 0.25 s the
    // selector has taken over.
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Village");
    driver.seconds(0.1);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Village Selector");
    const auto rows = written();
    std::vector<std::vector<std::string>> after(rows.begin() + long(before), rows.end());
    // Exactly one row may follow, the points. A second save from the repeated exit would add
    // another and fail the comparison.
    EXPECT_EQ(after, (std::vector<std::vector<std::string>>{{"SnoutlyPoints", "0"}}));
}

TEST_F(VillageTouch, TheBackKeyGoesBackUnlessASwitchRuns) {
    village({"Small Library"});
    SceneManager::setCurrentSceneTitle("Village Selector");
    ASSERT_TRUE(play());
    // The flag plays the part of a running switch. While it is up, the key leaves the title as it
    // was; once it is down, the same key goes back.
    SceneManager::setIsTransition(true);
    touch.backKey();
    driver.frame();
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Village");
    SceneManager::setIsTransition(false);
    touch.backKey();
    driver.frame();
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Village Selector");
}

TEST_F(VillagePlay, TheScenesDrawsAreSeededFromTheWallClockOrScripted) {
    // Takes out any replaced source first, since with one in place the draws would not come from
    // the seeded generator.
    GameDraws::replace(nullptr);
    // Five raw draws and one ranged draw, in a fixed order. Each call moves the generator on, so
    // two results are equal only when both started from the same state.
    auto sequence = [] {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) out.push_back(SVMain::rand());
        out.push_back(SVMain::getRandomIntInRange(0, 100));
        return out;
    };
    GameDraws::seedFromClock(1767225600);
    const auto first = sequence();
    GameDraws::seedFromClock(1767225600);
    EXPECT_EQ(sequence(), first);
    for (int v : first) EXPECT_GE(v, 0);
    EXPECT_LE(first.back(), 100);
    // Set-up seeds with the pinned clock's whole seconds.
    ASSERT_TRUE(play());
    // This must be the first use of the generator after play(). The equality below also relies on
    // set-up taking no generator draws after it seeds.
    const auto seeded = sequence();
    GameDraws::seedFromClock(engine::Clock::wallSeconds());
    EXPECT_EQ(sequence(), seeded);
    // The engine's scripted draws reach the scene as well.
    {
        // The script lives only inside this block. Its values are handed out in order, 7 to the
        // raw draw and 42 to the ranged one.
        testkit::ScriptedDraws draws({7, 42});
        EXPECT_EQ(SVMain::rand(), 7);
        EXPECT_EQ(SVMain::getRandomIntInRange(0, 100), 42);
    }
}
