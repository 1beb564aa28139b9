// The wardrobe against the loopback service: the staged load, the shelf's size, dressing and
// undressing, "Clear", "Wear it!", and the box rows it loads, corrects and saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "api/GameData.h"
#include "api/LoginData.h"
#include "engine/scene/Director.h"
#include "games/closet/ClosetScene.h"
#include "games/kit/ClosetBox.h"
#include "games/kit/ClosetBoxItem.h"
#include "games/kit/ScrollingNode.h"
#include "games/kit/Snoutly.h"
#include "shell/SceneManager.h"
#include "support/LogCapture.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"
#include "ui/widgets/buttons/LabeledButton.h"

using namespace engine;

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Drives the wardrobe screen from stored game data to the rows it sends back. A test calls own()
// to fill the data model, then open() to show the screen and wait out its load. It then touches
// cards through tapCard() or dragCard() and reads the result from the boxes and from saved().
// own() must come before open(), because the screen builds its boxes from the stored rows while it
// loads.
class ClosetSceneTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        login = signIn();
        amy = datakit::makePlayer("7", "Amy");
        dm->apply([&](DataModel& m) {
            m.players = {amy};
            m.currentPlayer = amy;
        });
        // In the child section rows are saved under the player's name, "Amy".
        // ParentSectionSavesUnderTheLoginsUserId flips both flags and expects the login's user id
        // instead.
        SceneManager::setIsChildSection(true);
        SceneManager::setIsParentSection(false);
        testkit::setScreenBuilder("Closet", [] { return ClosetScene::scene(); });
        // Default answer for every save. A test that needs a failure replaces it before it opens
        // the screen.
        service.on("updategamedata", R"({"status":"success"})");
    }
    void TearDown() override {
        // The section flags are static and outlive the fixture, so they are put back here or the
        // next test would start in this one's section.
        SceneManager::setIsChildSection(false);
        SceneManager::setIsParentSection(false);
        ScreenTest::TearDown();
    }
    // The loaded "Closet" and "Snoutly" game data.
    void own(const std::string& hats, const std::string& coats, const std::string& accs,
             const Rows& rows = {}, const std::string& hat = "", const std::string& coat = "",
             const std::string& acc = "") {
        // The whole list is replaced, so a test may call this again and no row of the last call
        // remains. Owned names are each followed by a comma and a blank ("PartyHat, "), while box
        // rows end each name with a bar ("PartyHat|"). An empty argument still adds its row, with
        // an empty value.
        dm->apply([&](DataModel& m) {
            m.gameData.clear();
            auto add = [&](const std::string& game, const std::string& key, const std::string& value) {
                auto d = std::make_shared<GameData>();
                d->gameid = game;
                d->name = key;
                d->value = value;
                m.gameData.push_back(d);
            };
            add("Closet", "ClosetHats", hats);
            add("Closet", "ClosetCoats", coats);
            add("Closet", "ClosetAccs", accs);
            // Without rows the screen sees a new player. A single {"Box0", ""} is enough to count
            // as a shelf saved before.
            for (const auto& [k, v] : rows) add("Closet", k, v);
            add("Snoutly", "hat", hat);
            add("Snoutly", "coat", coat);
            add("Snoutly", "accessory", acc);
        });
    }
    ClosetScene* open() {
        auto* screen = show<ClosetScene>("Closet");
        EXPECT_TRUE(screen);
        // A failed show is reported above and null is returned, so callers assert on the pointer
        // before they use it.
        if (screen)
            driver.until([&] { return !screen->isLoading(); });
        settle();
        return screen;
    }
    // The defaulted comparison lets a test compare whole lists, which checks the order of the
    // requests as well as their content.
    struct Saved {
        std::string player, key, value;
        bool operator==(const Saved&) const = default;
    };
    // Covers all requests since the last clearRequests(), oldest first. The game id keeps box rows
    // ("Closet") apart from the worn outfit ("Snoutly"), since both go through the same service
    // call.
    std::vector<Saved> saved(const std::string& game = "Closet") const {
        std::vector<Saved> out;
        for (const auto& r : service.requestsFor("updategamedata"))
            if (r.field("gameid") == game)
                out.push_back({r.field("playername"), r.field("name"), r.field("value")});
        return out;
    }
    // Boxes that hold cards, as (id, names, tile width in tiles).
    struct BoxView {
        int id;
        std::vector<std::string> names;
        bool operator==(const BoxView&) const = default;
    };
    // Keeps the shelf's own order instead of sorting by id: the "reused empty row" case expects
    // box 1 before box 0.
    static std::vector<BoxView> filled(const ClosetScene& s) {
        std::vector<BoxView> out;
        for (const auto& b : s.getBoxes()) {
            if (b->getNumItems() == 0)
                continue;
            BoxView v{b->getBoxID(), {}};
            for (const auto& c : b->getItemsInBox()) v.names.push_back(c->getItemName());
            out.push_back(v);
        }
        return out;
    }
    // Hidden boxes are left out because rearranging hides the old empty boxes but keeps them in
    // the list.
    static int empties(const ClosetScene& s) {
        return int(std::count_if(s.getBoxes().begin(), s.getBoxes().end(),
                                 [](const auto& b) { return b->getNumItems() == 0 && b->isVisible(); }));
    }
    // The pointer stays owned by the screen and is null when no box holds the name.
    ClosetBox* boxHolding(const ClosetScene& s, const std::string& name) {
        for (const auto& b : s.getBoxes())
            for (const auto& c : b->getItemsInBox())
                if (c->getItemName() == name)
                    return b.get();
        return nullptr;
    }
    ClosetBoxItem* card(const ClosetScene& s, const std::string& name) {
        for (const auto& c : s.getBoxItems())
            if (c->getItemName() == name)
                return c.get();
        return nullptr;
    }
    // A card's position is in its parent's space, so the parent converts it to the world point a
    // touch needs. The name must belong to a card on the shelf, as the lookup's result is used
    // unchecked.
    Vec2 centre(const ClosetScene& s, const std::string& name) {
        ClosetBoxItem* c = card(s, name);
        return c->getParent()->convertToWorldSpace(c->getPosition());
    }
    // A press on the card; a drag to `to` when given (after the hold), then the release.
    void tapCard(const ClosetScene& s, const std::string& name) {
        // No time passes between press and release, so the hold of 0.8 s is not reached and the
        // box reports a tap. A failed assertion here leaves only this helper, and the test goes
        // on.
        ASSERT_TRUE(touch.begin(centre(s, name)));
        touch.end();
        driver.frame();
    }
    void dragCard(const ClosetScene& s, const std::string& name, const Vec2& to) {
        ASSERT_TRUE(touch.begin(centre(s, name)));
        // 0.9 s is past the 0.8 s hold, so the card is lifted before it moves. Dragged earlier, it
        // would stay put and the release would count as a tap.
        driver.seconds(0.9);
        touch.drag(to, 6, &driver);
        touch.end();
        driver.frame();
    }

    std::shared_ptr<LoginData> login;
    std::shared_ptr<PlayerData> amy;
};

}  // namespace

TEST_F(ClosetSceneTest, NothingOwnedGivesTenEmptyBoxes) {
    own("", "", "");
    auto* s = open();
    ASSERT_TRUE(s);
    const float T = 0.25f * 540.f;
    // With T = 135 this is 13.5 + 742.5 = 756 points for the smallest shelf, five columns of two
    // tiles.
    EXPECT_NEAR(s->getScroller()->getContentSize().width, 0.1f * T + 5.5f * T, 1e-2);
    EXPECT_EQ(s->getScroller()->getCols(), 5);
    EXPECT_EQ(s->getScroller()->getRows(), 2);
    EXPECT_EQ(empties(*s), 10);
    EXPECT_TRUE(filled(*s).empty());
    // Empty boxes alone are not written to the service.
    EXPECT_TRUE(saved().empty());
    // The screen's own pieces stay inside the window; the shelf is wider by design and the frame's
    // landscape scrolls on its own.
    for (Node* layer : {s->getBackgroundLayer(), s->getFrameLayer()})
        for (const auto& child : layer->getChildren()) {
            if (child.get() == s->getScroller() || child.get() == (Node*)s->getScapeBG())
                continue;
            for (const auto& o : offWindow(child.get()))
                ADD_FAILURE() << o.what << " " << o.box.origin.x << "," << o.box.origin.y << " "
                              << o.box.size.width << "x" << o.box.size.height;
        }
}

TEST_F(ClosetSceneTest, ShelfWidthFollowsTheOwnedCount) {
    struct Case {
        std::string hats;
        int tiles;
    };
    // One hat more, from seven to eight, adds two tiles, from 16 to 18.
    for (const Case& c :
         {Case{"PartyHat, TopHat, StrawHat, SkyCap, Ushanka, SantaHat, BunnyEars, ", 16},
          Case{"PartyHat, TopHat, StrawHat, SkyCap, Ushanka, SantaHat, BunnyEars, PowerMask, ", 18}}) {
        own(c.hats, "", "", {{"Box0", ""}});
        auto* s = open();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getScroller()->getCols() * s->getScroller()->getRows(), c.tiles) << c.hats;
        // The counts agree because every hat here gets a box of its own; a box with two cards
        // would cover two tiles.
        EXPECT_EQ(int(s->getBoxes().size()), c.tiles) << c.hats;  // every tile holds a box
    }
}

TEST_F(ClosetSceneTest, StagedLoadAndNoButtonBeforeItEnds) {
    own("PartyHat, ", "", "", {}, "", "", "");
    // Built by hand, since open() would run past the stages that are checked here.
    auto screen = ClosetScene::create();
    ASSERT_TRUE(screen);
    running()->addChild(screen);
    driver.seconds(0.55);
    EXPECT_TRUE(screen->getBoxes().empty());
    // Both calls must be ignored while loading: no click is heard and the screen does not start to
    // leave.
    screen->clearCurrentOutfit(nullptr);
    screen->wearCurrentOutfit(nullptr);
    EXPECT_FALSE(screen->isLeaving());
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), 0u);
    driver.seconds(0.1);  // 0.65 s: the shelf is filled
    EXPECT_FALSE(screen->getBoxes().empty());
    // Boxes exist before the load is over, so isLoading() is the test for readiness, not a filled
    // shelf.
    EXPECT_TRUE(screen->isLoading());
    driver.seconds(0.2);  // 0.85 s: loaded
    EXPECT_FALSE(screen->isLoading());
    // The same call as before now clicks, which shows that the load alone held it back.
    screen->clearCurrentOutfit(nullptr);
    EXPECT_EQ(effectsPlayed("menuclickv3.mp3"), 1u);
}

TEST_F(ClosetSceneTest, PuttingOnAndTakingOff) {
    own("PartyHat, TopHat, ", "Tuxedo, ", "Sandals, ", {{"Box0", ""}}, "PartyHat", "Tuxedo", "Sandals");
    auto* s = open();
    ASSERT_TRUE(s);
    // The marks at the start come from the "Snoutly" rows, not from the box rows.
    EXPECT_TRUE(card(*s, "PartyHat")->getItemWorn());
    EXPECT_TRUE(card(*s, "Tuxedo")->getItemWorn());
    EXPECT_FALSE(card(*s, "TopHat")->getItemWorn());

    tapCard(*s, "PartyHat");  // the worn hat comes off
    EXPECT_FALSE(card(*s, "PartyHat")->getItemWorn());
    EXPECT_EQ(s->getCurrentHat(), "");
    EXPECT_EQ(s->getSnoutly()->getHat(), "");
    // Each kind of clothing has its own slot, so taking off the hat leaves the coat on.
    EXPECT_EQ(s->getSnoutly()->getCoat(), "Tuxedo");

    tapCard(*s, "TopHat");
    // There is one hat slot, so putting on a second hat must also clear the first card's mark.
    tapCard(*s, "PartyHat");  // swaps: TopHat loses its mark
    EXPECT_TRUE(card(*s, "PartyHat")->getItemWorn());
    EXPECT_FALSE(card(*s, "TopHat")->getItemWorn());
    EXPECT_EQ(s->getSnoutly()->getHat(), "PartyHat");
    EXPECT_EQ(s->getCurrentCoat(), "Tuxedo");

    ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*s->getButton("Clear"))));
    driver.frame();
    for (const char* n : {"PartyHat", "TopHat", "Tuxedo", "Sandals"})
        EXPECT_FALSE(card(*s, n)->getItemWorn()) << n;
    EXPECT_EQ(s->getSnoutly()->getHat(), "");
    EXPECT_EQ(s->getSnoutly()->getCoat(), "");
    EXPECT_EQ(s->getSnoutly()->getAccessory(), "");
    // Dressing and clearing change only the screen; the outfit is sent by "Wear it!".
    EXPECT_TRUE(saved("Snoutly").empty());
}

TEST_F(ClosetSceneTest, WearItSavesOnceAndAgainAfterAnError) {
    // The Box0 row matches what is owned, so loading has nothing to correct. A correcting save
    // would use up the error answer meant for the outfit.
    own("PartyHat, ", "", "", {{"Box0", "PartyHat|"}}, "PartyHat", "", "");
    // The first save fails; the rest succeed.
    service.onSequence("updategamedata",
                       {R"({"status":"error","message":"Nope","code":"G9"})", R"({"status":"success"})"});
    auto* s = open();
    ASSERT_TRUE(s);
    LabeledButton* wear = s->getButton("Wear it!");
    ASSERT_TRUE(wear);
    touch.tap(testkit::TouchInjector::centreOf(*wear));
    // The second tap arrives while the screen is already leaving and must send nothing.
    touch.tap(testkit::TouchInjector::centreOf(*wear));
    EXPECT_TRUE(s->isLeaving());
    // An outfit is three saves: hat, coat and accessory. The error takes the leaving state back,
    // which makes another try possible.
    EXPECT_TRUE(driver.until([&] { return !s->isLeaving() && saved("Snoutly").size() >= 3; }));
    settle();
    // Six here would mean that the second tap had started a save of its own.
    EXPECT_EQ(saved("Snoutly").size(), 3u);
    s->wearCurrentOutfit(wear);  // the error banner may still cover the panel
    EXPECT_TRUE(s->isLeaving());
    driver.until([] { return SceneManager::getCurrentSceneTitle() == "Games"; });
    const auto snout = saved("Snoutly");
    // The retry sends all three fields again, not just the failed one: 3 + 3 = 6, and index 3 is
    // the hat of the second round.
    ASSERT_EQ(snout.size(), 6u);
    EXPECT_EQ(snout[3], (Saved{"Amy", "hat", "PartyHat"}));
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Games");
}

TEST_F(ClosetSceneTest, RowsToBoxes) {
    struct Case {
        const char* what;
        std::string hats, coats, accs;
        Rows rows;
        // Expected in shelf order, with the cards of a box in the order of its row.
        std::vector<BoxView> boxes;
        std::vector<Saved> saves;
        // One past the highest number in use, counting rows that were just emptied: "not owned"
        // clears Box3, and the first empty box is 4.
        int firstEmptyId;
    };
    // A box takes at most three cards, so "four names" keeps three in box 5 and puts Sandals into
    // a new box 6. A name that is not owned, or already placed by an earlier row, is dropped and
    // the row is saved again without it. A suffix of letters reads as 0, so "BoxAB" becomes box 0.
    // With no usable row the player counts as new, and those first rows are saved as a bare name
    // without the bar.
    const std::vector<Case> cases{
        {"new player",
         "PartyHat, ",
         "Tuxedo, ",
         "12, ",
         {},
         {{0, {"PartyHat"}}, {1, {"Tuxedo"}}, {2, {"12"}}},
         {{"Amy", "Box0", "PartyHat"}, {"Amy", "Box1", "Tuxedo"}, {"Amy", "Box2", "12"}},
         3},
        {"double",
         "PartyHat, ",
         "Tuxedo, ",
         "",
         {{"Box3", "PartyHat|Tuxedo|"}},
         {{3, {"PartyHat", "Tuxedo"}}},
         {},
         4},
        {"partial row",
         "",
         "Tuxedo, ",
         "",
         {{"Box3", "PartyHat|Tuxedo|"}},
         {{3, {"Tuxedo"}}},
         {{"Amy", "Box3", "Tuxedo|"}},
         4},
        {"not owned", "", "", "", {{"Box3", "Sandals|"}}, {}, {{"Amy", "Box3", ""}}, 4},
        {"reused empty row",
         "PartyHat, ",
         "Tuxedo, ",
         "",
         {{"Box0", ""}, {"Box1", "Tuxedo|"}},
         {{1, {"Tuxedo"}}, {0, {"PartyHat"}}},
         {{"Amy", "Box0", "PartyHat|"}},
         2},
        {"two rows, one item",
         "",
         "Tuxedo, ",
         "",
         {{"Box1", "Tuxedo|"}, {"Box2", "Tuxedo|"}},
         {{1, {"Tuxedo"}}},
         {{"Amy", "Box2", ""}},
         3},
        {"letters", "", "Tuxedo, ", "", {{"BoxAB", "Tuxedo|"}}, {{0, {"Tuxedo"}}}, {}, 1},
        {"Box and Box-1",
         "",
         "Tuxedo, ",
         "",
         {{"Box", "Tuxedo|"}, {"Box-1", "Tuxedo|"}},
         {{0, {"Tuxedo"}}},
         {{"Amy", "Box0", "Tuxedo"}},
         1},
        {"four names",
         "PartyHat, TopHat, ",
         "Tuxedo, ",
         "Sandals, ",
         {{"Box5", "PartyHat|TopHat|Tuxedo|Sandals|"}},
         {{5, {"PartyHat", "TopHat", "Tuxedo"}}, {6, {"Sandals"}}},
         {{"Amy", "Box5", "PartyHat|TopHat|Tuxedo|"}, {"Amy", "Box6", "Sandals|"}},
         7},
    };
    for (const auto& c : cases) {
        // The cases share one service, so without this saved() would also return the rows of the
        // cases before.
        service.clearRequests();
        own(c.hats, c.coats, c.accs, c.rows);
        auto* s = open();
        ASSERT_TRUE(s) << c.what;
        EXPECT_EQ(filled(*s), c.boxes) << c.what;
        EXPECT_EQ(saved(), c.saves) << c.what;
        // Every box stands on a tile of its width; the first empty box has the next free number.
        for (const auto& b : s->getBoxes()) {
            // The origin is where a box stays when no tile was found for it.
            EXPECT_NE(b->getPosition(), Vec2(0, 0)) << c.what << " box " << b->getBoxID();
            // An empty box is still one tile wide, hence the max: 135 for none or one card, 405
            // for three.
            EXPECT_NEAR(b->getContentSize().width, ClosetBox::side() * float(std::max(1, b->getNumItems())),
                        1e-3);
        }
        auto firstEmpty = std::find_if(s->getBoxes().begin(), s->getBoxes().end(),
                                       [](const auto& b) { return b->getNumItems() == 0; });
        ASSERT_NE(firstEmpty, s->getBoxes().end()) << c.what;
        EXPECT_EQ((*firstEmpty)->getBoxID(), c.firstEmptyId) << c.what;
    }
}

TEST_F(ClosetSceneTest, ParentSectionSavesUnderTheLoginsUserId) {
    SceneManager::setIsChildSection(false);
    SceneManager::setIsParentSection(true);
    // PartyHat is not owned, so the load has to correct Box3 and sends the one request whose
    // player name is checked.
    own("", "Tuxedo, ", "", {{"Box3", "PartyHat|Tuxedo|"}});
    auto* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(saved(), (std::vector<Saved>{{login->userid, "Box3", "Tuxedo|"}}));
}

TEST_F(ClosetSceneTest, Drops) {
    // Box 0: PartyHat and TopHat; box 1: Tuxedo; box 2: Sandals.
    own("PartyHat, TopHat, ", "Tuxedo, ", "Sandals, ",
        {{"Box0", "PartyHat|TopHat|"}, {"Box1", "Tuxedo|"}, {"Box2", "Sandals|"}});
    auto* s = open();
    ASSERT_TRUE(s);
    service.clearRequests();
    // Looks the box up anew at each call, because every drop changes which boxes are empty or
    // hidden.
    auto emptyBox = [&] {
        for (const auto& b : s->getBoxes())
            if (b->getNumItems() == 0 && b->isVisible())
                return b.get();
        return static_cast<ClosetBox*>(nullptr);
    };
    // Aims at the middle of the first tile, (67.5, 67.5) in the box's space, whatever the box's
    // width.
    auto boxCentre = [](ClosetBox* b) {
        return b->convertToWorldSpace({0.5f * ClosetBox::side(), 0.5f * ClosetBox::side()});
    };

    // The only card of a box into an empty box: both rows saved, nothing moves.
    ClosetBox* target = emptyBox();
    ASSERT_TRUE(target);
    const int targetId = target->getBoxID();
    const Vec2 targetPlace = target->getPosition();
    // Keyed by id, so each box is compared with its own earlier place.
    std::map<int, Vec2> before;
    for (const auto& b : s->getBoxes()) before[b->getBoxID()] = b->getPosition();
    dragCard(*s, "Sandals", boxCentre(target));
    settle();
    EXPECT_EQ(boxHolding(*s, "Sandals"), target);
    EXPECT_EQ(target->getPosition(), targetPlace);
    for (const auto& b : s->getBoxes()) EXPECT_EQ(b->getPosition(), before[b->getBoxID()]) << b->getBoxID();
    // The receiving box is saved first, then the one that lost the card. The emptied row is
    // written as "" rather than left alone, or the card would be listed in two rows at the next
    // load.
    EXPECT_EQ(saved(), (std::vector<Saved>{{"Amy", "Box" + std::to_string(targetId), "Sandals|"},
                                           {"Amy", "Box2", ""}}));

    // Into a one-card box: it moves to the next free double tile and leaves its old tile. A filled
    // shelf has no free double, so free the last two columns as a widened box would.
    service.clearRequests();
    ScrollingNode* shelf = s->getScroller();
    shelf->freeAllTiles();
    // Each call takes one tile, column by column, so (columns - 2) x rows calls leave just the
    // last two columns free.
    for (int i = 0; i < (shelf->getCols() - 2) * shelf->getRows(); ++i) shelf->getNextEmptyTile();
    ClosetBox* tux = boxHolding(*s, "Tuxedo");
    dragCard(*s, "Sandals", boxCentre(tux));
    settle();
    EXPECT_EQ(boxHolding(*s, "Sandals"), tux);
    EXPECT_EQ(tux->getNumItems(), 2);
    EXPECT_EQ(tux->getPosition(), shelf->tileAt(shelf->getCols() - 2, 0)->getPosition());
    // The second half of the double tile must be marked as well, or another box could be placed
    // under the widened one.
    EXPECT_TRUE(shelf->tileAt(shelf->getCols() - 1, 0)->getOccupied());
    // The dropped card goes to the end of the row, after Tuxedo.
    EXPECT_EQ(saved(), (std::vector<Saved>{{"Amy", "Box1", "Tuxedo|Sandals|"},
                                           {"Amy", "Box" + std::to_string(targetId), ""}}));

    // One of two into an empty box: the shelf is rearranged, the old empties hidden, fresh ones added.
    service.clearRequests();
    const size_t boxesBefore = s->getBoxes().size();
    ClosetBox* fresh = emptyBox();
    ASSERT_TRUE(fresh);
    dragCard(*s, "TopHat", boxCentre(fresh));
    settle();
    EXPECT_EQ(boxHolding(*s, "TopHat"), fresh);
    // Rearranging moves many boxes but saves none of their places; just the two boxes whose cards
    // changed are written.
    EXPECT_EQ(saved().size(), 2u);
    EXPECT_GT(s->getBoxes().size(), boxesBefore);
    int hidden = 0;
    for (const auto& b : s->getBoxes()) {
        if (!b->isVisible()) {
            ++hidden;
            EXPECT_EQ(b->getNumItems(), 0);
        } else {
            EXPECT_NE(b->getPosition(), Vec2(0, 0));
        }
    }
    EXPECT_GT(hidden, 0);
    // Every tile holds exactly one visible box.
    EXPECT_EQ(empties(*s) + 1 + 2 + 1, s->getScroller()->getCols() * s->getScroller()->getRows());
}

TEST_F(ClosetSceneTest, RearrangingEndsWithEveryCardOnATile) {
    // The widths are mixed on purpose: a triple, a double and a single from the rows, and single
    // boxes for BunnyEars, Tuxedo and Sandals.
    own("PartyHat, TopHat, StrawHat, SkyCap, Ushanka, SantaHat, BunnyEars, ", "Tuxedo, ", "Sandals, ",
        {{"Box0", "PartyHat|TopHat|StrawHat|"}, {"Box1", "SkyCap|"}, {"Box2", "Ushanka|SantaHat|"}});
    auto* s = open();
    ASSERT_TRUE(s);
    // Starts after open(), so messages from the load are not counted.
    testkit::LogCapture logs;
    for (int round = 0; round < 3; ++round) s->rearrangeAllBoxes(0);
    // Each call takes two passes (the empty boxes fail the first) and no more.
    const auto lines = logs.lines();
    // One failed pass for each of the three calls; a fourth line would mean that a second pass had
    // failed too.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("Box placement unsuccessful, trying again") !=
                                       std::string::npos;
                            }),
              3);
    std::vector<Vec2> places;
    for (const auto& b : s->getBoxes()) {
        if (!b->isVisible()) {
            // A hidden box with a card in it would make that card vanish from the shelf.
            EXPECT_EQ(b->getNumItems(), 0);
            continue;
        }
        EXPECT_NE(b->getPosition(), Vec2(0, 0)) << b->getBoxID();
        // Looks among the boxes placed so far, so two boxes on one tile are caught at the second.
        EXPECT_EQ(std::count(places.begin(), places.end(), b->getPosition()), 0) << b->getBoxID();
        places.push_back(b->getPosition());
    }
    for (const auto& c : s->getBoxItems()) EXPECT_TRUE(c->getParent()->isVisible()) << c->getItemName();
}

TEST_F(ClosetSceneTest, EdgeScrolling) {
    own("PartyHat, TopHat, StrawHat, SkyCap, Ushanka, SantaHat, BunnyEars, PowerMask, ", "", "",
        {{"Box0", ""}});
    auto* s = open();
    ASSERT_TRUE(s);
    const float W = 540.f;
    Node* layer = s->getScroller()->getScrollNode();
    // Starts away from the end of the shelf, so there is room to scroll both ways.
    layer->setPosition(-300, 0);
    ClosetBoxItem* c = card(*s, "PartyHat");
    ClosetBox* b = boxHolding(*s, "PartyHat");
    // In the middle nothing scrolls.
    c->setPosition(b->convertToNodeSpace({0.5f * W, 500}));
    // Called directly, without a touch, so each call can be checked as a single step.
    s->itemScrollCallback(c);
    driver.seconds(0.25);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -300.f);
    // 54.05 and 485.95 lie just inside the limits of 54 and 486 (0.1 W and 0.9 W), where the
    // middle still counts as still.
    for (float x : {0.1001f * W, 0.8999f * W}) {
        c->setPosition(b->convertToNodeSpace({x, 500}));
        s->itemScrollCallback(c);
        driver.seconds(0.25);
        EXPECT_FLOAT_EQ(layer->getPositionX(), -300.f) << x;
    }
    // At 0.95 W: 0.045 W each step, and the card keeps its place on the screen.
    c->setPosition(b->convertToNodeSpace({0.95f * W, 500}));
    s->itemScrollCallback(c);
    driver.seconds(0.25);
    // 0.045 x 540 = 24.3, so the layer goes from -300 to -324.3.
    EXPECT_NEAR(layer->getPositionX(), -300.f - 0.045f * W, 1e-2);
    // The box moves left with the layer, so the card has to be shifted right by the same 24.3
    // inside its box to stay under the finger.
    EXPECT_NEAR(c->convertToWorldSpace({0, 0}).x, 0.95f * W, 1e-2);
    // At 0.05 W the other way.
    c->setPosition(b->convertToNodeSpace({0.05f * W, 500}));
    // The card's place was worked out again first, because the box has moved with the layer since
    // the last step.
    s->itemScrollCallback(c);
    driver.seconds(0.25);
    // The step is as long as the one before, so the layer is back at -300.
    EXPECT_NEAR(layer->getPositionX(), -300.f - 0.045f * W + 0.045f * W, 1e-2);
}
