// The clothing store against the loopback service: stocking, try-on and the running total, Buy it!,
// the confirmation panel, the list and points saves with their failures, the parent section and the
// once-per-device conversion of the older list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "api/ClosetItemData.h"
#include "api/GameData.h"
#include "api/LoginData.h"
#include "core/ErrorManager.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "games/closet/ClosetStoreScene.h"
#include "games/kit/ClosetStoreItem.h"
#include "games/kit/ClosetStoreScroller.h"
#include "games/kit/Snoutly.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "tests/games/PictureScan.h"
#include "ui/overlays/panels/FmtConfOB.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/meters/TopMeterContainer.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using namespace engine;

namespace {

// Holds the shared steps of the store's tests. The usual order is own() to fill the loaded lists
// and points, open() to build the screen from them, tryOn() and press() to act on it, answer() for
// the panel, and saved() to read what reached the loopback service. A change made with own() or
// holdServiceItem() after open() is not expected to show on the open screen, so the tests stock
// first.
class ClosetStoreSceneTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        login = signIn();
        amy = datakit::makePlayer("7", "Amy");
        dm->apply([&](DataModel& m) {
            m.players = {amy};
            m.currentPlayer = amy;
        });
        // The player, the section flags and the overlay flag are static state of SceneManager, so
        // they outlive a test. They are set here for the child section and put back in TearDown,
        // otherwise one test's section would decide the header and the save id of the next.
        SceneManager::setCurrentPlayer(amy);
        SceneManager::setIsChildSection(true);
        SceneManager::setIsParentSection(false);
        testkit::setScreenBuilder("Closet Store", [] { return ClosetStoreScene::scene(); });
        // Default answer for every save. A test that needs a failure replaces it with onSequence()
        // before it buys anything.
        service.on("updategamedata", R"({"status":"success"})");
        // Most cases run on a device whose older list was already looked at.
        Settings::shared()->setBool("CheckedOldCloset", true);
    }
    // Clears the static state before the base class tears down. The overlay flag matters most: a
    // test that stops at a failed ASSERT with the panel open would leave it set, and the next
    // test's buttons would do nothing.
    void TearDown() override {
        SceneManager::setIsChildSection(false);
        SceneManager::setIsParentSection(false);
        SceneManager::setOverlayOpen(false);
        SceneManager::setCurrentPlayer(nullptr);
        ScreenTest::TearDown();
    }
    // The loaded "Closet" lists and the points.
    void own(const std::string& hats, const std::string& coats, const std::string& accs, int points = 500) {
        dm->apply([&](DataModel& m) {
            // Starts from nothing, so a second call replaces the lists instead of adding to them.
            // The tests that loop over cases depend on this.
            m.gameData.clear();
            auto add = [&](const std::string& game, const std::string& key, const std::string& value) {
                auto d = std::make_shared<GameData>();
                d->gameid = game;
                d->name = key;
                d->value = value;
                m.gameData.push_back(d);
            };
            // Each list is one string with a comma after every name, the last one too: "TopHat,
            // 21, " holds two names, while a name without its comma is not read.
            add("Closet", "ClosetHats", hats);
            add("Closet", "ClosetCoats", coats);
            add("Closet", "ClosetAccs", accs);
            add("SnoutlyPoints", "SnoutlyPoints", std::to_string(points));
        });
    }
    void holdServiceItem(const std::string& id, const std::string& type, const std::string& name,
                         const std::string& cost) {
        auto item = datakit::makeClosetItem(id, type);
        item->item_name = name;
        item->cost = cost;
        // Appends, unlike own(), so a loop that calls this for the same id must empty closetItems
        // first or the item is held twice.
        dm->apply([&](DataModel& m) { m.closetItems.push_back(item); });
    }
    ClosetStoreScene* open() {
        auto* s = show<ClosetStoreScene>("Closet Store");
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. Callers therefore
        // check the returned pointer themselves before they use it.
        EXPECT_TRUE(s);
        settle();
        return s;
    }
    // Item names in rack order, so a comparison with a list checks both which cards are left and
    // how they are sorted. A service item appears under its id, for example "31".
    static std::vector<std::string> names(const ClosetStoreScene& s, const std::string& rack) {
        std::vector<std::string> out;
        for (const auto& c : s.getRack(rack)->getItemsOnRack()) out.push_back(c->getItemName());
        return out;
    }
    static std::vector<int> prices(const ClosetStoreScene& s, const std::string& rack) {
        std::vector<int> out;
        for (const auto& c : s.getRack(rack)->getItemsOnRack()) out.push_back(c->getItemPrice());
        return out;
    }
    // Gives null when no card of that name is on the rack, which is how the tests check that an
    // owned item was taken off. The rack keeps the ownership.
    ClosetStoreItem* card(const ClosetStoreScene& s, const std::string& rack, const std::string& name) {
        return s.getRack(rack)->getItemByName(name);
    }
    // A tap on a card where it is drawn.
    void tryOn(const ClosetStoreScene& s, const std::string& rack, const std::string& name) {
        // A failed ASSERT here leaves only this helper, not the test that called it, so the
        // failure is recorded and the test runs on.
        ClosetStoreItem* c = card(s, rack, name);
        ASSERT_TRUE(c) << name;
        // The tap must land on the card, so the card has to stand within the window. Cards far
        // along a rack cannot be reached this way without scrolling first.
        ASSERT_TRUE(touch.tap(c->getParent()->convertToWorldSpace(c->getPosition()))) << name;
        driver.frame();
    }
    void press(const ClosetStoreScene& s, const std::string& label) {
        LabeledButton* b = s.getButton(label);
        ASSERT_TRUE(b) << label;
        // The button's position is its centre.
        touch.tap(b->getParent()->convertToWorldSpace(b->getPosition()));
        driver.frame();
    }
    static std::string meter(const ClosetStoreScene& s) {
        return s.getTotalMeter()->getValueByBoxID("RunningTotal");
    }
    static std::string meterBG(const ClosetStoreScene& s) {
        return s.getTotalMeter()->getInfoByBoxID("RunningTotal").background;
    }
    // Opens the panel with Buy it! and answers it with the option of that tag (none: closes it).
    void answer(ClosetStoreScene& s, int option) {
        // The tap point is computed from the button's present position, so the panel gets a second
        // to finish sliding before it is looked at.
        driver.seconds(1.0);
        FmtConfOB* panel = s.getPurchasePanel();
        ASSERT_TRUE(panel->getIsOut());
        // Tag 0 buys and tag 1 cancels. A negative option slides the panel away without touching a
        // button.
        if (option < 0) {
            panel->slideIn();
        } else {
            GenericButton* b = panel->getOptionButton(option);
            ASSERT_TRUE(b);
            ASSERT_TRUE(touch.tap(centre(*b)));
        }
        // First the panel's way out, then the saves: after settle() the service's answers have
        // been taken in, and points, racks and lists can be checked.
        driver.seconds(1.0);
        settle();
    }
    struct Saved {
        std::string player, game, key, value;
        // The defaulted comparison covers all four fields, so one EXPECT_EQ checks who saved,
        // under which game and key, and the exact value.
        bool operator==(const Saved&) const = default;
    };
    std::vector<Saved> saved() const {
        std::vector<Saved> out;
        // Requests come in the order they were sent and add up until service.clearRequests(),
        // which the tests call before they count a second round.
        for (const auto& r : service.requestsFor("updategamedata"))
            out.push_back({r.field("playername"), r.field("gameid"), r.field("name"), r.field("value")});
        return out;
    }
    // Buttons stand on their centres.
    static Vec2 centre(const Node& n) { return n.getParent()->convertToWorldSpace(n.getPosition()); }
    // Reads the number shown on the label, not the one held in the data model. The two can differ
    // while a purchase is still being saved.
    int points(const ClosetStoreScene& s) const { return s.getPointsLabel()->getSnoutlyPoints(); }

    std::shared_ptr<LoginData> login;
    std::shared_ptr<PlayerData> amy;
};

const char* const kFixtureCatalogue = R"({"Items":[
 {"Item Name":"coats","AllCoats":[{"name":"Tuxedo","fileName":"Tuxedo.png","displayFileName":"TuxedoDisplay.png","cost":150}]},
 {"Item Name":"hats","AllHats":[
  {"name":"Party Hat","fileName":"PartyHat.png","displayFileName":"PartyHatDisplay.png","cost":12.9},
  {"name":"Top Hat","fileName":"TopHat.png","displayFileName":"TopHatDisplay.png","cost":5},
  {"fileName":"Nameless.png","displayFileName":"NamelessDisplay.png","cost":9},
  {"name":"Sky Cap","fileName":"SkyCap.png","displayFileName":"SkyCapDisplay.png"},
  {"name":"Pig O' Hat","displayFileName":"Missing.png","cost":"7"}]},
 {"Item Name":"accessories"}
]})";

}  // namespace

TEST_F(ClosetStoreSceneTest, StockingCatalogueFirstThenServiceItemsWithOwnedOnesTakenOff) {
    // Has to be written before open(), since the racks are stocked while the screen is being
    // built.
    env.writeAsset("closetdata.json", kFixtureCatalogue);
    holdServiceItem("21", "hat", "Cool Cap", "15abc");
    holdServiceItem("22", "hat", "Odd Cap", "abc");
    holdServiceItem("31", "coat", "Rain Coat", "7");
    holdServiceItem("41", "accessory", "Bow Tie", "3");
    holdServiceItem("51", "scarf", "Scarf", "3");  // no rack of its own
    own("TopHat, 21, NoSuchHat, ", "", "Stray");   // "Stray" has no comma after it: not read
    auto* s = open();
    ASSERT_TRUE(s);

    // Built-in hats come first in catalogue order, then the service's. TopHat and 21 are owned and
    // taken off and the nameless hat never got on, which leaves three built-in hats and 22.
    EXPECT_EQ(names(*s, "hats"), (std::vector<std::string>{"PartyHat", "SkyCap", "PigOHat", "22"}));
    // 12 is 12.9 cut down. The zeros are the missing cost, the cost given as text in the
    // catalogue, and the service's "abc", which has no leading digits.
    EXPECT_EQ(prices(*s, "hats"), (std::vector<int>{12, 0, 0, 0}));
    EXPECT_EQ(names(*s, "coats"), (std::vector<std::string>{"Tuxedo", "31"}));
    EXPECT_EQ(prices(*s, "coats"), (std::vector<int>{150, 7}));
    EXPECT_EQ(names(*s, "accs"), (std::vector<std::string>{"41"}));
    // NoSuchHat matches no card but stays in the owned list, so the next save would not lose a
    // name this catalogue does not know.
    EXPECT_EQ(s->getOwnedHats(), (std::vector<std::string>{"TopHat", "21", "NoSuchHat"}));
    EXPECT_TRUE(s->getOwnedAccs().empty());
    // The gaps are closed and nothing on a rack is sold.
    const auto hats = s->getRack("hats")->getItemsOnRack();
    // Cards stand at 108, 270, 432 and 594. Had the gap of the owned TopHat been left open, SkyCap
    // would stand at 432 instead of 270.
    for (size_t i = 0; i < hats.size(); ++i) {
        EXPECT_NEAR(hats[i]->getPositionX(), 0.2f * 540 + 0.3f * 540 * float(i), 1e-3);
        EXPECT_FALSE(hats[i]->getItemPurchased());
    }
    EXPECT_TRUE(card(*s, "hats", "PigOHat")->isPlaceholder());
    EXPECT_TRUE(card(*s, "hats", "22")->isPlaceholder());
    // A service item's price reads its leading digits.
    auto served = ClosetStoreScene::serviceItems("hat", "hat");
    // The owned item 21 is still in this list: serviceItems() only picks by type, and owned items
    // are taken off the racks in a later step.
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[0].cost, 15);
    EXPECT_EQ(served[0].itemSource, 1);
    EXPECT_EQ(served[0].itemName, "21");
    EXPECT_EQ(served[0].displayName, "Cool Cap");
    // A missing element or array gives an empty list, without a crash.
    EXPECT_TRUE(ClosetStoreScene::catalogueItems("closetdata.json", "shoes", "AllShoes", "accs").empty());
    EXPECT_TRUE(ClosetStoreScene::catalogueItems("nosuchfile.json", "hats", "AllHats", "hat").empty());
}

TEST_F(ClosetStoreSceneTest, TheFrameAtItsStart) {
    own("", "", "");
    auto* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Closet Store");
    EXPECT_TRUE(labelShown("Amy"));
    EXPECT_TRUE(labelShown("Store"));
    EXPECT_TRUE(labelShown("Clear"));
    EXPECT_TRUE(labelShown("Buy it!"));
    EXPECT_EQ(meter(*s), "0");
    // "SpendBG.png" is the background while items are being chosen. It gives way to "SaveBG.png"
    // after a purchase, until the selection changes again.
    EXPECT_EQ(meterBG(*s), "SpendBG.png");
    EXPECT_EQ(points(*s), 500);
    EXPECT_EQ(s->getRunningTotal(), 0);
    EXPECT_EQ(s->getFigure()->getHat(), "");
    EXPECT_EQ(s->getRack("hats")->getCurvature(), "up");
    EXPECT_EQ(s->getRack("coats")->getCurvature(), "none");
    EXPECT_EQ(s->getRack("accs")->getCurvature(), "down");
    // Every built-in item is for sale: 13 hats, 17 coats, 16 accessories.
    EXPECT_EQ(s->getRack("hats")->getItemsOnRack().size(), 13u);
    EXPECT_EQ(s->getRack("coats")->getItemsOnRack().size(), 17u);
    EXPECT_EQ(s->getRack("accs")->getItemsOnRack().size(), 16u);
    for (const char* rack : {"hats", "coats", "accs"})
        for (const auto& c : s->getRack(rack)->getItemsOnRack())
            EXPECT_FALSE(c->isPlaceholder()) << c->getItemName();
    LabeledButton* back = s->getButton("Back");
    ASSERT_TRUE(back);
    // The Back button exists but is hidden and disabled, so the tests about leaving call
    // menuBackCallback() or press the back key instead of tapping it.
    EXPECT_FALSE(back->isVisible());
    EXPECT_FALSE(back->getButtonEnabled());
    // Nothing of the screen's own reaches outside the window but the racks, which scroll.
    for (Node* layer : {s->getBackgroundLayer(), s->getFrameLayer(), s->getOverlayLayer()})
        for (const auto& child : layer->getChildren()) {
            // The racks, the scenery and the purchase panel are left out of the check. Everything
            // else directly on the three layers must lie inside the window.
            if (dynamic_cast<ClosetStoreScroller*>(child.get()) || child.get() == (Node*)s->getScapeBG() ||
                child.get() == (Node*)s->getPurchasePanel())
                continue;
            for (const auto& o : offWindow(child.get()))
                ADD_FAILURE() << o.what << " " << o.box.origin.x << "," << o.box.origin.y << " "
                              << o.box.size.width << "x" << o.box.size.height;
        }
}

TEST_F(ClosetStoreSceneTest, HeaderBySection) {
    struct Case {
        bool child, parent;
        const char* header;
    };
    for (const Case& c :
         {Case{true, false, "Amy"}, Case{false, true, "Pat"}, Case{false, false, "Section Desync"}}) {
        // Both flags are set in every round, because they are independent of each other. With
        // neither set the header shows "Section Desync" instead of a name.
        SceneManager::setIsChildSection(c.child);
        SceneManager::setIsParentSection(c.parent);
        own("", "", "");
        // The screen is only created, not shown, so the labels are searched from the screen itself
        // and not from the running scene.
        auto screen = ClosetStoreScene::create();
        ASSERT_TRUE(screen);
        bool found = false;
        for (const auto& l : visibleLabels(screen.get())) found = found || l.text == c.header;
        EXPECT_TRUE(found) << c.header;
    }
}

TEST_F(ClosetStoreSceneTest, TryingOnOnePerCategoryAndTheRunningTotal) {
    own("", "", "");
    auto* s = open();
    ASSERT_TRUE(s);
    tryOn(*s, "hats", "PartyHat");  // 50
    EXPECT_EQ(s->getSelectedHatName(), "PartyHat");
    EXPECT_TRUE(card(*s, "hats", "PartyHat")->getItemWorn());
    EXPECT_EQ(s->getFigure()->getHat(), "PartyHat");
    EXPECT_EQ(meter(*s), "50");

    // A second hat lets the first one go: its worn mark, its highlight and its 50 points all
    // leave, and the total becomes 75, not 125.
    tryOn(*s, "hats", "FootballHelmet");  // 75 replaces the party hat
    EXPECT_FALSE(card(*s, "hats", "PartyHat")->getItemWorn());
    EXPECT_FALSE(card(*s, "hats", "PartyHat")->isHighlighted());
    EXPECT_EQ(s->getFigure()->getHat(), "FootballHelmet");
    tryOn(*s, "coats", "SoccerJersey");  // 70
    tryOn(*s, "accs", "SoccerCleats");   // 40
    // 75 for the helmet, 70 for the jersey and 40 for the cleats.
    EXPECT_EQ(s->getRunningTotal(), 185);
    EXPECT_EQ(meter(*s), "185");
    EXPECT_EQ(s->getFigure()->getCoat(), "SoccerJersey");
    EXPECT_EQ(s->getFigure()->getAccessory(), "SoccerCleats");

    // Tapping the worn card again takes it off, which leaves 70 + 40 = 110.
    tryOn(*s, "hats", "FootballHelmet");  // off again
    EXPECT_EQ(s->getSelectedHatName(), "");
    EXPECT_EQ(s->getFigure()->getHat(), "");
    EXPECT_EQ(meter(*s), "110");
    // The try-on never touches the saved outfit.
    EXPECT_EQ(SceneManager::getSnoutlyCoat(), "");

    // Counted after the try-ons, since every tap on a card clicks too.
    const size_t clicks = effectsPlayed("menuclickv3.mp3");
    press(*s, "Clear");
    // The hat was already off, so only the coat and the accessory are let go, each with its own
    // click.
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks + 3);  // the button and two cards let go
    for (const char* rack : {"hats", "coats", "accs"})
        for (const auto& c : s->getRack(rack)->getItemsOnRack()) {
            EXPECT_FALSE(c->getItemWorn());
            EXPECT_FALSE(c->isHighlighted());
        }
    EXPECT_EQ(s->getFigure()->getCoat(), "");
    EXPECT_EQ(meter(*s), "0");
    // With nothing worn Clear still clicks and shows "0".
    press(*s, "Clear");
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks + 4);
    EXPECT_EQ(meter(*s), "0");
    EXPECT_TRUE(saved().empty());
}

// Runs Buy it! through its three outcomes: nothing to buy gives only a click, too few points give
// the sound and the flash, and enough points open the panel with the list, the prompt and the
// total.
TEST_F(ClosetStoreSceneTest, BuyItTable) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> tryOn;  // rack, name
        int points;
        bool panel;
        const char* list;
        const char* prompt;
        const char* total;
    };
    const char* one = "Are you sure you want to buy this item?";
    const char* many = "Are you sure you want to buy these items?";
    // The limit is inclusive: a total of 50 can be bought with 50 points but not with 49. One item
    // gets the singular prompt and two or more the plural, whatever rack they come from. The
    // service's coat costs 7, so with the party hat the total is 57.
    const std::vector<Case> cases = {
        {"nothing tried on", {}, 500, false, "", "", ""},
        {"points equal to the total", {{"hats", "PartyHat"}}, 50, true, "-Party Hat", one, "Total: 50"},
        {"one point short", {{"hats", "PartyHat"}}, 49, false, "", "", ""},
        {"two items",
         {{"hats", "PartyHat"}, {"coats", "SoccerJersey"}},
         500,
         true,
         "-Party Hat\n-Soccer Jersey",
         many,
         "Total: 120"},
        {"three items",
         {{"hats", "PartyHat"}, {"coats", "SoccerJersey"}, {"accs", "SoccerCleats"}},
         500,
         true,
         "-Party Hat\n-Soccer Jersey\n-Soccer Cleats",
         many,
         "Total: 160"},
        {"a coat alone", {{"coats", "SoccerJersey"}}, 500, true, "-Soccer Jersey", one, "Total: 70"},
        {"a built-in and a service item",
         {{"hats", "PartyHat"}, {"coats", "31"}},
         500,
         true,
         "-Party Hat\n-Rain Coat",
         many,
         "Total: 57"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture. Without this the service coat would be added again in every
        // round and stand on the rack several times.
        dm->apply([](DataModel& m) { m.closetItems.clear(); });
        holdServiceItem("31", "coat", "Rain Coat", "7");
        own("", "", "", c.points);
        auto* s = open();
        ASSERT_TRUE(s);
        for (const auto& [rack, name] : c.tryOn) {
            // The service coat stands after the built-in ones: bring it into reach.
            if (ClosetStoreItem* item = card(*s, rack, name); item && std::string(name) == "31")
                item->itemActivated({});
            else
                tryOn(*s, rack, name);
        }
        // The counts run on through all cases, so each one compares with the number just before
        // its own press.
        const size_t clicks = effectsPlayed("menuclickv3.mp3");
        const size_t shortSounds = effectsPlayed("NotEnoughPoints.wav");
        const size_t coins = effectsPlayed("coins.wav");
        press(*s, "Buy it!");
        EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks + 1);
        // Looked at soon after the press, while a flash that has started is still running on the
        // body. The longer wait for the panel's texts comes afterwards.
        driver.seconds(0.2);
        FmtConfOB* panel = s->getPurchasePanel();
        EXPECT_EQ(panel->getIsOut(), c.panel);
        EXPECT_EQ(SceneManager::getOverlayOpen(), c.panel);
        // With nothing tried on there is neither a panel nor the sound, so a missing panel alone
        // does not mean the points were short.
        const bool short_ = std::string(c.what) == "one point short";
        EXPECT_EQ(effectsPlayed("NotEnoughPoints.wav"), shortSounds + (short_ ? 1u : 0u));
        EXPECT_EQ(s->getFigure()->getBody()->getActionByTag(Snoutly::kFlashTag) != nullptr, short_);
        driver.seconds(1.0);
        if (c.panel) {
            ASSERT_EQ(panel->getInfoStrs().size(), 2u);
            EXPECT_EQ(panel->getInfoStrs()[0], c.list);
            EXPECT_EQ(panel->getInfoStrs()[1], c.total);
            EXPECT_TRUE(labelShown("Confirm Purchase"));
            EXPECT_TRUE(labelShown(c.prompt));
            // While the panel is open the screen's buttons do nothing.
            const size_t before = effectsPlayed("menuclickv3.mp3");
            // Called directly, past the buttons, to show that the callbacks themselves check for
            // the open panel.
            s->clearOutfit(nullptr);
            s->menuBuyCallback(nullptr);
            EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), before);
            // The joined names would be empty if Clear had gone through. Hat and coat are enough,
            // as every case with a panel wears at least one of them.
            EXPECT_NE(s->getSelectedHatName() + s->getSelectedCoatName(), "");
        }
        // Only this case goes through with the purchase: 50 points minus 50 leaves 0. The other
        // panels are closed again and must save nothing.
        if (std::string(c.what) == "points equal to the total") {
            GenericButton* buy = panel->getOptionButton(0);
            ASSERT_TRUE(touch.tap(centre(*buy)));
            driver.seconds(1.0);
            settle();
            EXPECT_EQ(points(*s), 0);
            EXPECT_TRUE(card(*s, "hats", "PartyHat")->getItemPurchased());
            EXPECT_EQ(card(*s, "hats", "PartyHat")->getPriceLabel()->getString(), "SOLD");
            EXPECT_EQ(effectsPlayed("coins.wav"), coins + 1);
            // The old total stays on the bought background until the next change.
            EXPECT_EQ(meter(*s), "50");
            EXPECT_EQ(meterBG(*s), "SaveBG.png");
            tryOn(*s, "coats", "SoccerJersey");
            EXPECT_EQ(meterBG(*s), "SpendBG.png");
            // The total counts worn items that are not yet bought: 70 for the jersey, not 120,
            // although the hat stays selected.
            EXPECT_EQ(meter(*s), "70");  // the bought hat, still worn, adds nothing
            EXPECT_EQ(s->getSelectedHatName(), "PartyHat");
        } else if (c.panel) {
            panel->slideIn();
            driver.seconds(1.0);
        }
        settle();
        if (std::string(c.what) != "points equal to the total") {
            EXPECT_TRUE(saved().empty());
        }
        // Drops the requests of this case, so that saved() is empty at the start of the next one.
        service.clearRequests();
    }
}

// Cancel (tag 1) and sliding the panel away must end the same: nothing saved, nothing owned, the
// points and the meter's background unchanged.
TEST_F(ClosetStoreSceneTest, CancelAndClosingWriteNothing) {
    for (int option : {1, -1}) {
        own("", "", "", 500);
        auto* s = open();
        ASSERT_TRUE(s);
        tryOn(*s, "hats", "PartyHat");
        press(*s, "Buy it!");
        answer(*s, option);
        EXPECT_FALSE(SceneManager::getOverlayOpen());
        EXPECT_TRUE(saved().empty()) << option;
        EXPECT_FALSE(card(*s, "hats", "PartyHat")->getItemPurchased());
        EXPECT_TRUE(s->getOwnedHats().empty());
        EXPECT_EQ(points(*s), 500);
        EXPECT_EQ(meterBG(*s), "SpendBG.png");
    }
}

TEST_F(ClosetStoreSceneTest, PurchaseWritesThePointsThenTheThreeLists) {
    own("TopHat, ", "", "", 200);
    auto* s = open();
    ASSERT_TRUE(s);
    tryOn(*s, "hats", "PartyHat");
    tryOn(*s, "coats", "SoccerJersey");
    press(*s, "Buy it!");
    driver.seconds(1.0);
    // The choice, then the queue as the screen left it: four saves at priority 1, as one group, each
    // safe to send again.
    ASSERT_TRUE(touch.tap(centre(*s->getPurchasePanel()->getOptionButton(0))));
    // Read straight after the tap, before the driver runs another frame, while all four saves are
    // still waiting. The shared group ties them together: when one fails, those behind it are
    // dropped.
    const auto queue = dm->getActionQueue();
    ASSERT_EQ(queue.size(), 4u);
    for (const auto& item : queue) {
        EXPECT_EQ(item.priority, 1);
        EXPECT_EQ(item.group, queue[0].group);
        EXPECT_FALSE(item.group.empty());
        EXPECT_TRUE(item.resendable);
    }
    EXPECT_EQ(points(*s), 200);  // shown charged once the step is done
    settle();
    const auto writes = saved();
    ASSERT_EQ(writes.size(), 4u);
    // The points go first, 200 - 50 - 70 = 80, so no item is recorded as owned before it has been
    // paid for.
    EXPECT_EQ(writes[0], (Saved{"Amy", "SnoutlyPoints", "SnoutlyPoints", "80"}));
    EXPECT_EQ(writes[1], (Saved{"Amy", "Closet", "ClosetHats", "TopHat, PartyHat, "}));
    EXPECT_EQ(writes[2], (Saved{"Amy", "Closet", "ClosetCoats", "SoccerJersey, "}));
    // The accessories are saved although none was bought. A purchase writes all three lists in
    // full, not just the changed ones.
    EXPECT_EQ(writes[3], (Saved{"Amy", "Closet", "ClosetAccs", ""}));
    EXPECT_EQ(points(*s), 80);
    // The loaded data has to follow the save as well, since the next visit to the store reads its
    // owned items from there.
    EXPECT_EQ(dm->getGameDataByGameAndKey("Closet", "ClosetHats"), "TopHat, PartyHat, ");
    EXPECT_EQ(s->getOwnedCoats(), (std::vector<std::string>{"SoccerJersey"}));

    // A second Buy it! with only bought items tried on just clicks.
    service.clearRequests();
    const size_t clicks = effectsPlayed("menuclickv3.mp3");
    // Bought items add nothing to the total even while worn, so there is nothing left to pay and
    // the panel stays away.
    press(*s, "Buy it!");
    driver.seconds(1.0);
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks + 1);
    EXPECT_FALSE(s->getPurchasePanel()->getIsOut());
    settle();
    EXPECT_TRUE(saved().empty());
}

TEST_F(ClosetStoreSceneTest, AFailedListSaveChargesOnlyWhatWentThrough) {
    own("", "", "", 200);
    // The points and the hats go through, coats fail (the accessories' save is then dropped), then
    // everything succeeds.
    service.onSequence("updategamedata",
                       {R"({"status":"success"})", R"({"status":"success"})",
                        R"({"status":"error","message":"Closet full"})", R"({"status":"success"})"});
    auto* s = open();
    ASSERT_TRUE(s);
    tryOn(*s, "hats", "PartyHat");       // 50
    tryOn(*s, "coats", "SoccerJersey");  // 70
    press(*s, "Buy it!");
    answer(*s, 0);
    ASSERT_FALSE(s->isPurchasePending());
    auto writes = saved();
    // 200 - 120 = 80 was saved first. The coat failed, so its 70 are paid back with a save of 150.
    // No save for the accessories appears, as it was dropped with the rest of the group.
    ASSERT_EQ(writes.size(), 4u);  // the points, hats, coats, then the coat's price paid back
    EXPECT_EQ(writes[0], (Saved{"Amy", "SnoutlyPoints", "SnoutlyPoints", "80"}));
    EXPECT_EQ(writes[1].key, "ClosetHats");
    EXPECT_EQ(writes[2].key, "ClosetCoats");
    EXPECT_EQ(writes[3], (Saved{"Amy", "SnoutlyPoints", "SnoutlyPoints", "150"}));
    EXPECT_TRUE(s->getErrorMgr()->getLabel()->isVisible());
    EXPECT_FALSE(s->getErrorMgr()->getLabel()->getString().empty());
    // The hat is bought; the coat is for sale again, still worn, and counts in the total.
    EXPECT_EQ(points(*s), 150);
    EXPECT_TRUE(card(*s, "hats", "PartyHat")->getItemPurchased());
    ClosetStoreItem* coat = card(*s, "coats", "SoccerJersey");
    EXPECT_FALSE(coat->getItemPurchased());
    EXPECT_EQ(coat->getPriceLabel()->getString(), "70");
    EXPECT_TRUE(coat->getItemWorn());
    EXPECT_TRUE(s->getOwnedCoats().empty());
    EXPECT_EQ(s->getOwnedHats(), (std::vector<std::string>{"PartyHat"}));
    EXPECT_EQ(meter(*s), "70");

    service.clearRequests();
    press(*s, "Buy it!");
    answer(*s, 0);
    writes = saved();
    ASSERT_EQ(writes.size(), 4u);
    // The second try pays for the coat only, 150 - 70 = 80, and the hat list goes out again with
    // the hat bought the first time.
    EXPECT_EQ(writes[0], (Saved{"Amy", "SnoutlyPoints", "SnoutlyPoints", "80"}));
    EXPECT_EQ(writes[1], (Saved{"Amy", "Closet", "ClosetHats", "PartyHat, "}));
    EXPECT_EQ(writes[2], (Saved{"Amy", "Closet", "ClosetCoats", "SoccerJersey, "}));
    EXPECT_EQ(writes[3], (Saved{"Amy", "Closet", "ClosetAccs", ""}));
    EXPECT_TRUE(coat->getItemPurchased());
}

// The points' save leads the group, so its failure stops the whole purchase. No list was written
// and nothing has to be paid back.
TEST_F(ClosetStoreSceneTest, AFailedFirstSaveKeepsThePoints) {
    own("", "", "", 200);
    service.onSequence("updategamedata",
                       {R"({"status":"error","message":"Nope"})", R"({"status":"success"})"});
    auto* s = open();
    ASSERT_TRUE(s);
    tryOn(*s, "coats", "SoccerJersey");
    press(*s, "Buy it!");
    answer(*s, 0);
    const auto writes = saved();
    ASSERT_EQ(writes.size(), 1u);  // the points' save failed; nothing else was sent
    EXPECT_EQ(writes[0].key, "SnoutlyPoints");
    EXPECT_EQ(points(*s), 200);
    EXPECT_FALSE(card(*s, "coats", "SoccerJersey")->getItemPurchased());
    EXPECT_TRUE(s->getOwnedCoats().empty());
    // The dropped saves must not wait in the queue, or they would be sent later and give away the
    // coat unpaid.
    EXPECT_TRUE(dm->getActionQueue().empty());
}

TEST_F(ClosetStoreSceneTest, ParentSectionWritesUnderTheLoginsIdAndRemembersThePurchase) {
    SceneManager::setIsChildSection(false);
    SceneManager::setIsParentSection(true);
    dm->apply([](DataModel& m) { m.gameData.clear(); });  // no "Closet" data held at all
    auto* s = open();
    ASSERT_TRUE(s);
    EXPECT_TRUE(labelShown("Pat"));
    tryOn(*s, "hats", "PartyHat");
    dm->apply([](DataModel&) {});
    // No points entry is held either, so the balance is put on the label itself. 100 covers the
    // hat's 50.
    s->getPointsLabel()->setSnoutlyPoints(100);
    press(*s, "Buy it!");
    answer(*s, 0);
    std::vector<Saved> writes;
    // The points are saved as well. Only the "Closet" writes are compared here, because the test
    // is about the id the lists are saved under.
    for (const auto& w : saved())
        if (w.game == "Closet")
            writes.push_back(w);
    ASSERT_EQ(writes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(writes[i].player, login->userid);
    EXPECT_EQ(writes[0].value, "PartyHat, ");
    // There was no entry to update, so the purchase has to create one. Without it the next visit
    // would offer the hat again.
    EXPECT_EQ(dm->getGameDataByGameAndKey("Closet", "ClosetHats"), "PartyHat, ");
    EXPECT_EQ(dm->getGameDataByGameAndKey("Closet", "ClosetAccs"), "");

    // The next visit shows the hat as owned: it is off the rack.
    auto* again = open();
    ASSERT_TRUE(again);
    EXPECT_NE(again, s);
    EXPECT_EQ(again->getOwnedHats(), (std::vector<std::string>{"PartyHat"}));
    EXPECT_EQ(card(*again, "hats", "PartyHat"), nullptr);
}

TEST_F(ClosetStoreSceneTest, TheOlderListIsMergedOncePerDevice) {
    struct Case {
        const char* what;
        bool checked;
        const char* old;
        bool saves;
    };
    // The older list has no blank after its commas and mixes all kinds. PartyHat is owned already
    // and is not doubled, Tuxedo goes to the coats, Sandals to the accessories, and Bogus is in no
    // catalogue and is dropped.
    for (const Case& c : {Case{"merged", false, "PartyHat,Tuxedo,Sandals,Bogus,", true},
                          Case{"already checked", true, "PartyHat,Tuxedo,Sandals,", false},
                          Case{"nothing stored", false, "", false}}) {
        SCOPED_TRACE(c.what);
        Settings::shared()->setBool("CheckedOldCloset", c.checked);
        Settings::shared()->setString("SCClothes", c.old);
        Settings::shared()->flush();
        own("TopHat, PartyHat, ", "Parka, ", "");
        service.clearRequests();
        // Created without being shown, so the queue can be read as the conversion left it, before
        // any save is sent.
        auto screen = ClosetStoreScene::create();
        ASSERT_TRUE(screen);
        const auto queue = dm->getActionQueue();
        running()->addChild(screen);
        if (c.saves) {
            ASSERT_EQ(queue.size(), 3u);
            // The conversion queues at priority 2, while a purchase uses 1. It writes three lists
            // and no points, as nothing is being paid for.
            for (const auto& item : queue) EXPECT_EQ(item.priority, 2);
            EXPECT_EQ(screen->getOwnedHats(), (std::vector<std::string>{"TopHat", "PartyHat"}));
            EXPECT_EQ(screen->getOwnedCoats(), (std::vector<std::string>{"Parka", "Tuxedo"}));
            EXPECT_EQ(screen->getOwnedAccs(), (std::vector<std::string>{"Sandals"}));
            // The merge has to come before the owned items are taken off, otherwise the converted
            // Tuxedo would still be for sale on this first visit.
            EXPECT_EQ(screen->getRack("coats")->getItemByName("Tuxedo"), nullptr);
        } else {
            EXPECT_TRUE(queue.empty());
            EXPECT_EQ(screen->getOwnedCoats(), (std::vector<std::string>{"Parka"}));
        }
        settle();
        const auto writes = saved();
        if (c.saves) {
            ASSERT_EQ(writes.size(), 3u);
            EXPECT_EQ(writes[0], (Saved{"Amy", "Closet", "ClosetHats", "TopHat, PartyHat, "}));
            EXPECT_EQ(writes[1], (Saved{"Amy", "Closet", "ClosetCoats", "Parka, Tuxedo, "}));
            EXPECT_EQ(writes[2], (Saved{"Amy", "Closet", "ClosetAccs", "Sandals, "}));
        } else {
            EXPECT_TRUE(writes.empty());
        }
        // The flag is set and survives a restart that drops what was not flushed.
        env.reopenStores(true);
        EXPECT_TRUE(Settings::shared()->getBool("CheckedOldCloset", false));
        screen->removeFromParent();
    }
    // Once checked, another player's visit converts nothing either.
    auto bob = datakit::makePlayer("8", "Bob");
    // The mark belongs to the device, not to the player: a filled older list is left alone for Bob
    // as well.
    dm->apply([&](DataModel& m) { m.currentPlayer = bob; });
    Settings::shared()->setString("SCClothes", "PartyHat,");
    own("", "", "");
    auto screen = ClosetStoreScene::create();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(dm->getActionQueue().empty());
    EXPECT_TRUE(screen->getOwnedHats().empty());
}

TEST_F(ClosetStoreSceneTest, BackLeavesForTheWardrobeOnce) {
    own("", "", "");
    auto* s = open();
    ASSERT_TRUE(s);
    // The wardrobe replaces the store at once; the test keeps the store to ask it afterwards.
    auto keep = s->self();
    // An open overlay refuses Back without marking the screen as leaving, so the same call works
    // once the overlay is closed.
    SceneManager::setOverlayOpen(true);
    s->menuBackCallback(nullptr);
    EXPECT_FALSE(s->getIsLeaving());
    SceneManager::setOverlayOpen(false);
    s->menuBackCallback(nullptr);
    EXPECT_TRUE(s->getIsLeaving());
    // Taken after the accepted Back, so its own click is not counted. From here on all three
    // callbacks must stay silent.
    const size_t clicks = effectsPlayed("menuclickv3.mp3");
    s->clearOutfit(nullptr);
    s->menuBuyCallback(nullptr);
    s->menuBackCallback(nullptr);
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), clicks);
    driver.until([] { return SceneManager::getCurrentSceneTitle() == "Closet"; });
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Closet");
}

TEST_F(ClosetStoreSceneTest, TheBackKeyWaitsForAPurchasesSaves) {
    own("", "", "", 200);
    ASSERT_TRUE(showTitle("Goals"));  // a screen to go back to
    auto* s = open();
    ASSERT_TRUE(s);
    tryOn(*s, "hats", "PartyHat");
    press(*s, "Buy it!");
    driver.seconds(1.0);
    ASSERT_TRUE(touch.tap(centre(*s->getPurchasePanel()->getOptionButton(0))));
    // Pending from the moment of the choice, before a single save has been answered. Leaving now
    // would take away the screen that has to settle the purchase.
    ASSERT_TRUE(s->isPurchasePending());
    touch.key(KeyCode::BACK);
    driver.frame();
    // The key is ignored, not remembered: the screen is still the store after the saves are done,
    // and a second press is needed to leave.
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Closet Store");
    settle();
    EXPECT_FALSE(s->isPurchasePending());
    EXPECT_EQ(points(*s), 150);
    touch.key(KeyCode::BACK);
    driver.until([] { return SceneManager::getCurrentSceneTitle() == "Goals"; });
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Goals");
}

TEST_F(ClosetStoreSceneTest, TooFewPointsWithTheSoundOffOnlyFlashes) {
    own("", "", "", 10);
    auto* s = open();
    ASSERT_TRUE(s);
    // The sound state is static and is switched back at the end. No ASSERT of the test's own
    // follows, so a failed check cannot skip that line.
    SoundManager::setSoundState(false);
    tryOn(*s, "hats", "PartyHat");
    s->menuBuyCallback(nullptr);
    // The sound depends on the setting but the flash does not, so the player still sees that the
    // points are short.
    EXPECT_EQ(effectsPlayed("NotEnoughPoints.wav"), 0u);
    EXPECT_NE(s->getFigure()->getBody()->getActionByTag(Snoutly::kFlashTag), nullptr);
    EXPECT_FALSE(s->getPurchasePanel()->getIsOut());
    SoundManager::setSoundState(true);
}

// The store with a helmet, a jersey and a cape tried on: no picture on the shelves or on the mascot
// is shown larger than it is drawn.
TEST_F(ClosetStoreSceneTest, NoPictureOfTheStoreOrTheTryOnIsBlownUp) {
    own("", "", "");
    auto* s = open();
    ASSERT_TRUE(s);
    tryOn(*s, "hats", "FootballHelmet");
    tryOn(*s, "coats", "FootballJersey");
    tryOn(*s, "accs", "CalicoCape");
    // Gives the figure time to put on the new clothes before its pictures are measured.
    driver.seconds(1.0);
    // One line comes back for each picture that is too small for its place, so a single run names
    // them all. An empty result passes.
    for (const std::string& line : gametest::upscaledPictures(*s)) ADD_FAILURE() << line;
}
