// The plot menu on the play scene: offers, leafing, the cheque and its checks, and what a change
// writes.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/EditBox.h"
#include "games/kit/MagicHand.h"
#include "games/village/SVCheckMenu.h"
#include "games/village/SVRoadStrip.h"
#include "games/village/SVSiteMenu.h"
#include "games/village/SVVillage.h"
#include "support/LayoutAudit.h"
#include "support/RenderProbe.h"
#include "tests/games/village/VillageParts.h"
#include "tests/games/village/VillagePlayFixture.h"
#include "ui/widgets/touch/SVPen.h"

using namespace villageplay;

namespace {

// Drives the plot menu largely as a player does: open taps a plot, press and pressTag tap an item
// in one of the menu's rows, and sign taps the cheque's pad. Outcomes are read back from the
// scene, from SceneManager and from the rows the game has written. The order is fixed by the menu
// itself: a plot is opened, a building's page is shown, the cheque opens, and a signature has to
// come before the confirm.
class VillageMenu : public VillagePlay {
  protected:
    // The road is a strip and not a square plot, so it is tapped at x 100 on the strip's own
    // height. The menu is looked up after the tap and may be null, which is why most callers
    // assert it.
    SVSiteMenu* open(int plot) {
        if (plot == SVSite::kRoadPlot)
            tap({100, villageparts::roadStrip(*game)->getPositionY()});
        else
            tap(plotAt(plot));
        return villageparts::openMenu(*game);
    }
    // Taps a named or tagged item of one of the menu's rows.
    void press(engine::Menu* row, const std::string& name) {
        // A failed ASSERT leaves just this helper, and the calling test goes on without the tap.
        // The item's position is relative to its row, so the row does the conversion to a window
        // point.
        ASSERT_TRUE(row);
        auto* item = row->getChildByName(name);
        ASSERT_TRUE(item) << name;
        tap(row->convertToWorldSpace(item->getPosition()));
    }
    void pressTag(engine::Menu* row, int tag) {
        ASSERT_TRUE(row);
        auto* item = row->getChildByTag(tag);
        ASSERT_TRUE(item) << tag;
        tap(row->convertToWorldSpace(item->getPosition()));
    }
    // The point (5, 0) is in the pad's own coordinates. The pad belongs to the open cheque, so
    // this may be called only while getCheck gives one.
    void sign(SVSiteMenu* menu) {
        auto* pen = menu->getCheck()->getPen();
        ASSERT_TRUE(pen);
        tap(pen->convertToWorldSpace({5, 0}));
    }
    // Searching backwards from position 0 can match at the very start only, which makes this a
    // prefix test. Rows keep the order in which they were written and come out as text such as
    // "V1Plot4=Mayor's House".
    std::vector<std::string> plotRows() {
        std::vector<std::string> out;
        for (const auto& r : written())
            if (r[0].rfind("V1Plot", 0) == 0)
                out.push_back(r[0] + "=" + r[1]);
        return out;
    }
    int pointSaves() {
        int n = 0;
        for (const auto& r : written())
            if (r[0] == "SnoutlyPoints")
                ++n;
        return n;
    }
    static bool shows(const engine::Sprite& sprite, const std::string& frame) {
        return sprite.isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
};

}  // namespace

// Buys by tapping where the tutorial points lie, so it tests those points as well as the purchase:
// a point in the wrong place would miss its button and the next check would fail.
TEST_F(VillageMenu, ANewUserBuysTheMayorsHouseWithTapsAndASignature) {
    village({}, "");
    ASSERT_TRUE(play());
    SVSiteMenu* menu = open(4);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->getName(), SVMain::kImportantMenu);
    EXPECT_EQ(menu->getTitleLabel()->getString(), SVSiteMenu::kIndexTitle);
    EXPECT_EQ(menu->getIndexNameLabel()->getString(), "Mayor's House");

    // The points are fetched again for each tap, so they belong to the step that is showing now.
    // An entry can be empty, hence the check before it is dereferenced.
    auto tapPoint = [&](size_t i) {
        const auto points = menu->getTutorialPoints();
        ASSERT_GT(points.size(), i);
        ASSERT_TRUE(points[i]) << i;
        tap(*points[i]);
    };
    tapPoint(0);  // choose
    EXPECT_TRUE(menu->getIndexPressed());
    EXPECT_EQ(menu->getTitleLabel()->getString(), "Mayor's House");
    tapPoint(1);  // buy
    ASSERT_TRUE(menu->isCheckOpen());
    const auto points = menu->getTutorialPoints();
    ASSERT_EQ(points.size(), 4u);
    ASSERT_TRUE(points[2]);
    tap(*points[2] + engine::Vec2(5, 0));  // a stroke on the pad
    // The menu learns of the signature by polling the cheque, so driven time has to pass between
    // the stroke and the question.
    driver.seconds(0.6);
    EXPECT_TRUE(menu->getSigned());
    tapPoint(3);  // confirm
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(villageparts::plotMenuOpen(*game));
    EXPECT_EQ(villageparts::site(*game, 4)->getName(), "Mayor's House");
    // The Mayor's House is bought with no points at all, and the balance stays at 0.
    EXPECT_EQ(SceneManager::getPigPoints(), 0);
    const auto rows = plotRows();
    ASSERT_FALSE(rows.empty());
    // Plot 4 changed, yet the last row is plot 9, because a purchase writes the whole village in
    // plot order.
    EXPECT_EQ(rows.back(), "V1Plot9=No");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "V1Plot4=Mayor's House"), rows.end());
}

// Plot 4 offers one building, plot 9 the transports and plot 1 the level 1 buildings. The same
// leafing and closing is then run on the three lists, so a list of one entry is covered too.
TEST_F(VillageMenu, WhatEachPlotOffers) {
    village({"Small Library"});
    ASSERT_TRUE(play());
    struct Case {
        int plot;
        std::vector<std::string> offers;
        bool other;
    };
    // The expected offers for plot 1 are read from a catalogue and follow its data, while the
    // transports are also pinned by name and order.
    SVBuildingData catalogue;
    std::vector<std::string> lev1, trans;
    for (const auto& b : catalogue.getAllLev1Buildings()) lev1.push_back(b.name);
    for (const auto& b : catalogue.getAllTransBuildings()) trans.push_back(b.name);
    ASSERT_EQ(trans, (std::vector<std::string>{"Cars", "Buses", "Trolleys"}));
    for (const Case& c : {Case{4, {"Mayor's House"}, false}, Case{9, trans, true}, Case{1, lev1, true}}) {
        SCOPED_TRACE(c.plot);
        SVSiteMenu* menu = open(c.plot);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->getName(), c.plot == 9 ? "" : SVMain::kImportantMenu);
        std::vector<std::string> names;
        for (const auto& b : menu->getIndexRecords()) names.push_back(b.name);
        EXPECT_EQ(names, c.offers);
        EXPECT_EQ(menu->getOtherPressed(), c.other);
        EXPECT_TRUE(menu->getIndexRow()->isVisible());
        EXPECT_FALSE(menu->getPageRow()->isVisible());
        // Leafing stops at both ends, each press clicking.
        const int clicks = played("menuclickv3.mp3");
        // The index starts at position 0, so this press has nowhere to go, but it still clicks.
        menu->showPrevBldgCall(nullptr);
        EXPECT_EQ(menu->getIndexPosition(), 0);
        // This is more presses than there are steps: with the three transports, four presses go to
        // 1, to 2, and then stay at 2.
        for (size_t k = 0; k < c.offers.size() + 1; ++k) menu->showNextBldgCall(nullptr);
        EXPECT_EQ(menu->getIndexPosition(), int(c.offers.size()) - 1);
        EXPECT_EQ(menu->getIndexNameLabel()->getString(), c.offers.back());
        // One press back and size + 1 presses forward make size + 2 clicks, which is 5 for the
        // transports.
        EXPECT_EQ(played("menuclickv3.mp3"), clicks + int(c.offers.size()) + 2);
        // On plot 4 this flag was off when the menu opened; the leafing has set it, although there
        // is just one offer.
        EXPECT_TRUE(menu->getOtherPressed());
        menu->showBldgMenu(nullptr);
        EXPECT_EQ(menu->getShownBuilding().name, c.offers.back());
        if (c.plot == 9) {
            EXPECT_FALSE(menu->getBuffsIcon()->isVisible());
            EXPECT_TRUE(menu->getBuffIcons().empty());
        }
        menu->menuBackCallback(nullptr);  // back to the index at the same place
        EXPECT_EQ(menu->getTitleLabel()->getString(), SVSiteMenu::kIndexTitle);
        EXPECT_EQ(menu->getIndexPosition(), int(c.offers.size()) - 1);
        menu->menuBackCallback(nullptr);  // closed
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(villageparts::plotMenuOpen(*game));
    }
}

// The points and the index price keep their gold, which only reads on a dark plate, not on the cream
// page: every offer as it is leafed to, on the mayor's plot and on an ordinary one.
TEST_F(VillageMenu, ThePointsAndThePricesReadOnThePage) {
    points(2500);
    village({});
    ASSERT_TRUE(play());
    for (int plot : {4, 1}) {
        SCOPED_TRACE(plot);
        SVSiteMenu* menu = open(plot);
        ASSERT_TRUE(menu);
        for (size_t k = 0; k < menu->getIndexRecords().size(); ++k) {
            // Offer 0 is showing as soon as the menu opens, so it is audited before the first
            // press.
            if (k > 0)
                menu->showNextBldgCall(nullptr);
            // The frame runs after the leafing and before the audit, so the probe looks at the
            // offer just reached.
            driver.frame();
            const std::string price = menu->getIndexPriceLabel()->getString();
            SCOPED_TRACE(price);
            testkit::RenderProbe probe(540, 960);
            testkit::LayoutAudit audit(*running(), {540, 960});
            audit.checkContrast(probe);
            // Contrast faults of other texts are let through here. The audit puts the text it
            // faults in quotation marks, so the price and the 2500 points are compared with the
            // marks added.
            for (const auto& fault : audit.faults())
                if (fault.kind == testkit::LayoutAudit::Kind::Contrast)
                    EXPECT_TRUE(fault.what != "\"" + price + "\"" && fault.what != "\"2500\"")
                        << fault.describe();
        }
        menu->menuBackCallback(nullptr);
    }
}

// Each case starts a new village, sets the points and presses one item of the building's page. A
// refusal has to leave both the points and the plot as they were; an acceptance goes on to sign
// and confirm, and the charge is taken then.
TEST_F(VillageMenu, TheChequesPointChecks) {
    struct Case {
        const char* what;
        std::vector<std::string> plots;
        int plot;
        int points;
        int tag;  // 0 buy (the first offer), 1 upgrade, 2 demolish
        bool accepted;
        int left;
        std::string after;
    };
    // The rows stand on both sides of a limit. Demolishing costs 20, so 20 points pass and 19 do
    // not. The Junior Bank costs 400, and having exactly that much is enough. The upgrade takes
    // 1500 - 300 = 1200, so 1199 is refused.
    const Case cases[] = {
        {"mayor's house for nothing", {}, 4, 0, 0, true, 0, "Mayor's House"},
        {"demolish with 20", {"Park"}, 0, 20, 2, true, 0, "No"},
        {"demolish with 19", {"Park"}, 0, 19, 2, false, 19, "Park"},
        {"a cost equal to the points", {}, 0, 400, 0, true, 0, "Junior Bank"},
        {"a cost above the points", {}, 0, 399, 0, false, 399, "No"},
        {"bank upgrade at the full price", {"Junior Bank"}, 0, 1500, 1, true, 300, "Fancy Bank"},
        {"bank upgrade short by one", {"Junior Bank"}, 0, 1199, 1, false, 1199, "Junior Bank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        village(c.plots);
        points(c.points);
        ASSERT_TRUE(play());
        SVSiteMenu* menu = open(c.plot);
        ASSERT_TRUE(menu);
        // An empty plot opens on the index, and an offer has to be chosen before its page can be
        // used. A built plot opens on its page at once, so upgrade and demolish skip this step.
        if (c.tag == 0) {
            ASSERT_FALSE(menu->getIndexRecords().empty());
            if (c.plot != 4) {
                ASSERT_EQ(menu->getIndexRecords().front().name, "Junior Bank");
            }
            menu->showBldgMenu(nullptr);
        }
        // Counted before the press, so that sounds from earlier cases do not matter.
        const int refusals = played(SVSiteMenu::kRefusal);
        pressTag(menu->getPageRow(), c.tag);
        // Upgrade and demolish set this flag as well, and so does a refused press. What tells
        // acceptance from refusal is whether the cheque opened.
        EXPECT_TRUE(menu->getBuyPressed());
        EXPECT_EQ(menu->isCheckOpen(), c.accepted);
        EXPECT_EQ(played(SVSiteMenu::kRefusal), refusals + (c.accepted ? 0 : 1));
        if (c.accepted) {
            sign(menu);
            press(menu->getCheckRow(), "confirm");
        }
        EXPECT_EQ(SceneManager::getPigPoints(), c.left);
        EXPECT_EQ(villageparts::site(*game, c.plot)->getName(), c.after);
    }
}

// The first offer costs 400. The 500 points must stay whole through the unsigned confirm and the
// step back, and 100 are left after the second, signed cheque.
TEST_F(VillageMenu, AnUnsignedConfirmOnlyReddensTheLineAndBackKeepsBuyPressed) {
    village({});
    points(500);
    ASSERT_TRUE(play());
    SVSiteMenu* menu = open(0);
    menu->showBldgMenu(nullptr);
    pressTag(menu->getPageRow(), 0);
    ASSERT_TRUE(menu->isCheckOpen());
    auto* pen = menu->getCheck()->getPen();
    press(menu->getCheckRow(), "confirm");
    EXPECT_TRUE(shows(*pen->getSignatureLine(), "SVsignaturelinered.png"));
    EXPECT_TRUE(menu->isCheckOpen());
    EXPECT_EQ(SceneManager::getPigPoints(), 500);
    EXPECT_EQ(villageparts::site(*game, 0)->getName(), "No");

    // Back takes away just the cheque and returns to the building's page, whose title is the
    // building's name again.
    menu->menuBackCallback(nullptr);
    EXPECT_FALSE(menu->isCheckOpen());
    EXPECT_FALSE(menu->getCheck());
    EXPECT_TRUE(menu->getBuyPressed());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->getTitleLabel()->getString(), menu->getShownBuilding().name);
    // The flag left on by the first press must not keep a second cheque from opening.
    pressTag(menu->getPageRow(), 0);
    ASSERT_TRUE(menu->isCheckOpen());
    sign(menu);
    press(menu->getCheckRow(), "confirm");
    EXPECT_EQ(SceneManager::getPigPoints(), 100);
}

TEST_F(VillageMenu, ABuiltPlotShowsItsEffectiveValues) {
    // The power plant's upkeep is lowered by the library beside it.
    village({"Small Library", "Power Plant"});
    ASSERT_TRUE(play());
    auto* site = villageparts::site(*game, 1);
    const SVBuilding base = site->getBuilding();
    // Guards the setup: if the library's aura did not reach this plot, base and effective upkeep
    // would be equal and the label checks below would prove nothing.
    ASSERT_LT(site->getUpkeep(), base.upkeep);
    SVSiteMenu* menu = open(1);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->getTitleLabel()->getString(), "Power Plant");
    EXPECT_EQ(menu->getUpkeepLabel()->getString(), std::to_string(site->getUpkeep()));
    // An upkeep lowered below the building's base value is marked by this colour.
    EXPECT_EQ(menu->getUpkeepLabel()->getTextColor(), engine::Color4B(85, 174, 30, 255));
    EXPECT_EQ(menu->getIncomeLabel()->getString(), std::to_string(site->getIncome()));
    EXPECT_FALSE(menu->getBuffIcons().empty());
    EXPECT_TRUE(menu->getBuffsIcon()->isVisible());
    EXPECT_FALSE(menu->getIndexRow()->isVisible());
    EXPECT_TRUE(menu->getPageRow()->isVisible());
}

TEST_F(VillageMenu, EveryChangeRewritesThePlotsSavesThePointsAndRefreshesTheVillage) {
    village({"Small Library", "No", "No", "No", "Mayor's House", "No", "No", "No", "No", "Cars"});
    points(5000);
    ASSERT_TRUE(play());
    settle();
    // Rows written while the village was starting are left out by counting from here.
    const size_t before = written().size();
    auto* strip = villageparts::roadStrip(*game);
    engine::Sprite* car = strip->getVehicle();
    // There must be a vehicle to begin with, or its absence after the demolition would mean
    // nothing.
    ASSERT_TRUE(car);

    // Cars to buses on the road plot: the vehicle and the stop sign change.
    SVSiteMenu* menu = open(9);
    pressTag(menu->getPageRow(), 2);  // demolish first
    sign(menu);
    press(menu->getCheckRow(), "confirm");
    // The vehicle is asked for again after each change to the road, since demolishing takes it off
    // the strip and the next transport brings its own.
    EXPECT_FALSE(strip->getVehicle());
    menu = open(9);
    // Cars come first among the transports, so one step forward reaches the buses.
    menu->showNextBldgCall(nullptr);  // "Buses"
    menu->showBldgMenu(nullptr);
    pressTag(menu->getPageRow(), 0);
    sign(menu);
    press(menu->getCheckRow(), "confirm");
    ASSERT_TRUE(strip->getVehicle());
    EXPECT_TRUE(shows(*strip->getVehicle(), "SVbus.png"));
    EXPECT_TRUE(shows(*strip->getStopSign(), "SVbusstop0.png"));

    // A building beside the library gets its aura at once.
    menu = open(3);
    ASSERT_EQ(menu->getIndexRecords().front().name, "Junior Bank");
    menu->showBldgMenu(nullptr);
    pressTag(menu->getPageRow(), 0);
    sign(menu);
    press(menu->getCheckRow(), "confirm");
    EXPECT_FALSE(villageparts::site(*game, 3)->getBuffs().empty());
    EXPECT_EQ(villageparts::panel(*game)->getNet(),
              villageparts::panel(*game)->totalIncome() - villageparts::panel(*game)->totalUpkeep());

    const auto rows = written();
    std::vector<std::vector<std::string>> after(rows.begin() + long(before), rows.end());
    // Three changes, each ten plot rows and the points.
    ASSERT_EQ(after.size(), 33u);
    // Change c owns the rows from 11c to 11c + 10: the ten plots in order, then the points.
    for (int change = 0; change < 3; ++change)
        for (int p = 0; p < 10; ++p)
            EXPECT_EQ(after[size_t(change * 11 + p)][0], "V1Plot" + std::to_string(p));
    // Row 10 closes the demolition. It holds the new balance of 4980 and not the 20 that were
    // spent.
    EXPECT_EQ(after[10], (std::vector<std::string>{"SnoutlyPoints", std::to_string(5000 - 20)}));
    // Row 11 + 9 = 20 is plot 9 within the second change, the purchase of the buses.
    EXPECT_EQ(after[20][1], "Buses");
    EXPECT_EQ(after[31][0], "V1Plot9");
    EXPECT_EQ(after[32][0], "SnoutlyPoints");
    EXPECT_EQ(after[32][1], std::to_string(SceneManager::getPigPoints()));
}

TEST_F(VillageMenu, TheEditBoxDelegateCleansTheTextAndShrinksALongOne) {
    village({});
    ASSERT_TRUE(play());
    SVSiteMenu* menu = open(1);
    ASSERT_TRUE(menu);
    auto box =
        engine::EditBox::create({300, 100}, engine::NineSlice::create("EditBoxBG.png", {0, 0, 466, 105}));
    ASSERT_TRUE(box);
    const int clicks = played("menuclickv3.mp3");
    // Begin, change and end click once each, which makes 3; the two returns below bring the count
    // to 5.
    menu->editBoxEditingDidBegin(box.get());
    menu->editBoxTextChanged(box.get(), "x");
    menu->editBoxEditingDidEnd(box.get());
    EXPECT_EQ(played("menuclickv3.mp3"), clicks + 3);
    const std::string font = box->getFontName();
    const float size = box->getFontSize();
    box->setText("Pig<Town>;");  // 18 characters or fewer after cleaning keep the font
    // Cleaning drops the two angle brackets and the semicolon and leaves 7 characters, well within
    // the limit.
    menu->editBoxReturn(box.get());
    EXPECT_EQ(box->getText(), "PigTown");
    EXPECT_EQ(box->getFontName(), font);
    EXPECT_EQ(box->getFontSize(), size);
    // These 24 characters are over the limit of 18, so the box changes to the smaller fixed font.
    box->setText("A Very Long Village Name");
    menu->editBoxReturn(box.get());
    EXPECT_EQ(box->getFontName(), "fonts/Roboto-Regular.ttf");
    EXPECT_EQ(box->getFontSize(), 30.f);
    EXPECT_EQ(played("menuclickv3.mp3"), clicks + 5);
}

TEST_F(VillageMenu, TheGuidesHandStopsOnTheMayorsPlotOnlyAndGoesWithThePurchase) {
    village({});
    ASSERT_TRUE(play());
    // The test supplies the hand itself, under the name by which it is looked up in the scene. Its
    // running tap timer is the sign that a menu has left it alone.
    auto hand = MagicHand::create();
    hand->setName(SVMain::kMagicHand);
    hand->setTapInterval(1);
    game->addChild(hand, 100);
    // The road plot's menu and another plot's leave it tapping.
    SVSiteMenu* menu = open(9);
    EXPECT_TRUE(hand->isScheduled(MagicHand::kTapKey));
    // The menu is closed before another plot is tapped; one Back is enough while the index is
    // showing.
    menu->menuBackCallback(nullptr);
    menu = open(1);
    EXPECT_TRUE(hand->isScheduled(MagicHand::kTapKey));
    menu->menuBackCallback(nullptr);
    menu = open(4);
    EXPECT_FALSE(hand->isScheduled(MagicHand::kTapKey));
    menu->showBldgMenu(nullptr);
    pressTag(menu->getPageRow(), 0);
    sign(menu);
    press(menu->getCheckRow(), "confirm");
    EXPECT_EQ(villageparts::site(*game, 4)->getName(), "Mayor's House");
    // The local pointer still refers to the hand, so a look-up by name is what shows that it has
    // left the scene.
    EXPECT_FALSE(game->getChildByName(SVMain::kMagicHand));
}
