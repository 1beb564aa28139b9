// The chore management screen: the days text, which chores are listed and how, the year's chore
// earnings, the child filter with a managed child, the bottom states and the screen as a person sees it.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "support/RenderProbe.h"
#include "tests/screens/chores/ChoreManagementTestKit.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/TipPopUpBox.h"

using namespace choremanagement;

namespace {

using Scene = ParentChoresManagementScene;

// Adds a text lookup to the shared kit, so a test can ask what a person could read on the screen
// without knowing which node draws it.
class ChoreManagementScreen : public ChoreManagementTest {
  protected:
    // The match is on the whole text of one visible label, so a partial text or one split over two
    // labels gives false, and a hidden label never counts.
    bool shows(const std::string& text) {
        for (const auto& label : visibleLabels())
            if (label.text == text)
                return true;
        return false;
    }
};

// A plain TEST is enough here, since the formatting and comparing functions are static and need
// neither a model nor an open screen.
TEST(ChoreDaysText, OneShortTextPerSetOfDays) {
    struct Case {
        Texts days;
        std::string text;
    };
    // The week is written in the order the sorter uses, Sunday first, which is why Saturday and
    // Sunday together come out as "Su.Sa" and not "Sa.Su".
    const Texts week = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // The days are given out of order on purpose. Wednesday, Monday, Friday must be sorted before
    // they are shortened to "M.W.F". One day alone keeps its full name, all seven collapse to "All
    // Days", and T and S need a second letter because two days share each.
    for (const auto& c : std::vector<Case>{
             {{"Monday"}, "Monday"},
             {{"Funday"}, "Funday"},
             {week, "All Days"},
             {{"Wednesday", "Monday", "Friday"}, "M.W.F"},
             {{"Thursday", "Tuesday"}, "Tu.Th"},
             {{"Saturday", "Sunday"}, "Su.Sa"},
             {{"Friday", "Thursday", "Wednesday", "Tuesday", "Monday"}, "M.Tu.W.Th.F"},
             {{}, ""},
             {{"Funday", "Monday"}, "M.F"},  // an unknown name sorts last
         })
        EXPECT_EQ(Scene::formatChoreDays(c.days), c.text) << c.text;
    // As a sort predicate it must answer true only when the first day comes strictly earlier. An
    // unknown name is therefore not before Saturday, the last known day.
    EXPECT_TRUE(Scene::compareDays("Sunday", "Saturday"));
    EXPECT_FALSE(Scene::compareDays("Funday", "Saturday"));
}

// A trailing comma adds no empty id, but a leading one does, and an empty text gives one empty id
// and not an empty list. Callers can therefore count on at least one element in these cases.
TEST(ChoreRowIds, CommasSeparateChoreIds) {
    EXPECT_EQ(Scene::parseChoreIDsFromDataIDStr("12"), (Texts{"12"}));
    EXPECT_EQ(Scene::parseChoreIDsFromDataIDStr("12,15"), (Texts{"12", "15"}));
    EXPECT_EQ(Scene::parseChoreIDsFromDataIDStr("12,15,"), (Texts{"12", "15"}));
    EXPECT_EQ(Scene::parseChoreIDsFromDataIDStr(",12"), (Texts{"", "12"}));
    EXPECT_EQ(Scene::parseChoreIDsFromDataIDStr(""), (Texts{""}));
}

// Today is Wednesday 2026-12-23. Each extra chore fails in one respect and is mixed in among u1,
// u2 and u3, so a missing filter shows up as an extra id in the list.
TEST_F(ChoreManagementScreen, OnlyUpcomingChoresOfShownChildrenAreListed) {
    auto cal = datakit::makePlayer("9", "Cal", "True");
    // This chore would qualify by its date and its Assigned occurrence, which leaves its status as
    // the one thing that can keep it out.
    auto inactive =
        upcoming("n1", "7", "Mop", "3,", "AM", {dated("y1", "n1", "7", "Assigned", "2026-12-24")});
    inactive->status = "Inactive";
    // Both occurrences lie ahead of today, but neither is Assigned any more. The later Approved
    // date also serves the latest-date check further down.
    auto handedIn = upcoming("n2", "8", "Rake", "3,", "AM",
                             {dated("y2", "n2", "8", "Submitted", "2026-12-24"),
                              dated("y3", "n2", "8", "Approved", "2026-12-25")});
    // Its only occurrence was assigned for 22 December, one day before today, so nothing about it
    // is upcoming although the chore is still active.
    auto lapsed = upcoming("n3", "7", "Iron", "2,", "AM", {dated("y4", "n3", "7", "Assigned", "2026-12-22")});
    // Player 99 belongs to no child in the family, so the chore has no one to be listed under.
    auto unknown =
        upcoming("n4", "99", "Cook", "3,", "AM", {dated("y5", "n4", "99", "Assigned", "2026-12-24")});
    // Cal is in the family but was made with the extra "True" argument, which keeps him and his
    // chore off the screen.
    auto hidden = upcoming("n5", "9", "Wash", "3,", "AM", {dated("y6", "n5", "9", "Assigned", "2026-12-24")});
    family({u1, inactive, u2, handedIn, lapsed, unknown, hidden, u3}, {amy, ben, cal});
    ASSERT_NE(manage(), nullptr);

    // u3 is listed although its one occurrence is Rejected and not Assigned: a rejected chore
    // dated today still has to be done.
    EXPECT_EQ(ids(list()), (Texts{"u1", "u2", "u3"}));
    // The screen holds more than it lists. The inactive, handed-in and lapsed chores of Amy and
    // Ben stay in getChores() and merely get no row, while chores of children who are not shown
    // are not held at all.
    Texts held;
    for (const auto& c : office->getChores()) held.push_back(c->id);
    EXPECT_EQ(held, (Texts{"u1", "n1", "u2", "n2", "n3", "u3"}));  // neither Zed's nor Cal's

    struct Case {
        std::string id;
        Texts values;
        Texts icons;
    };
    // The time of day is told by icons and not by text: "ANY" gives both the AM and the PM icon,
    // "AM" gives one, and an empty time gives none. The values stand in the order of the field
    // keys.
    for (const auto& c : std::vector<Case>{
             {"u1", {"Amy", "Dishes", "M.W.F"}, {"ChoresAMButtonActive.png", "ChoresPMButtonActive.png"}},
             {"u2", {"Ben", "Trash", "Tu.Th"}, {"ChoresAMButtonActive.png"}},
             {"u3", {"Amy", "Beds", "Su.Sa"}, {}}}) {
        const CheckListData data = row(list(), c.id)->getListData();
        EXPECT_EQ(data.fieldKeys, (Texts{"Kid", "Chore", "Days"}));
        EXPECT_EQ(data.fieldValues, c.values) << c.id;
        EXPECT_EQ(data.iconFrames, c.icons) << c.id;
    }
    // Of the 24 and 25 December occurrences the later date wins, whatever the status. A chore
    // without occurrences gives an empty text.
    EXPECT_EQ(Scene::getLatestDatedTransForChore(*handedIn), "2026-12-25");
    EXPECT_EQ(Scene::getLatestDatedTransForChore(ChoreData{}), "");
    EXPECT_FALSE(Scene::hasAssignedChores(*handedIn));
}

// The list and the note exclude each other, so the test goes from note to list and back on one
// open screen to catch a leftover of either.
TEST_F(ChoreManagementScreen, WithoutChoresANoteStandsInForTheListAndGivesWayToIt) {
    family({});
    ASSERT_NE(manage(), nullptr);
    EXPECT_EQ(office->getActionList(), nullptr);
    EXPECT_TRUE(shows("No upcoming chores!"));

    // Seeding changes only the model. The open screen follows when updateActionListView runs, so
    // the two calls belong together.
    family({u1});
    office->updateActionListView(0);
    ASSERT_NE(office->getActionList(), nullptr);
    // The note is looked up by its node name, because a note that was merely hidden behind the
    // list would still be found as a child.
    EXPECT_EQ(office->getFrameLayer()->getChildByName(Scene::kNoChoresName), nullptr);
    EXPECT_EQ(ids(list()), (Texts{"u1"}));

    family({});
    office->updateActionListView(0);
    EXPECT_EQ(office->getActionList(), nullptr);
    EXPECT_TRUE(shows("No upcoming chores!"));
}

// Having chores of which none is upcoming differs from having no chores: the list object exists,
// holds no items and carries its own note.
TEST_F(ChoreManagementScreen, ChoresButNoneUpcomingGiveAnEmptyListWithItsNote) {
    u1->status = "Inactive";
    family({u1});
    ASSERT_NE(manage(), nullptr);
    ASSERT_NE(office->getActionList(), nullptr);
    EXPECT_TRUE(list().getAllItems().empty());
    EXPECT_TRUE(shows("Upcoming chores will appear here!"));
}

TEST_F(ChoreManagementScreen, AnEmptyFamilyGetsOnlyTheNoteAndTheNewPlayerButton) {
    // seed is called directly because family() would put Amy and Ben in when it is given no
    // players.
    seed({}, {}, {});
    ASSERT_NE(manage(), nullptr);
    EXPECT_TRUE(shows("No players to manage!\n\nTry making one from the Home Screen"));
    EXPECT_TRUE(shows("New Player"));
    // These parts are not built at all without players, so code that reaches for the selector or
    // the panel must allow for null here.
    EXPECT_EQ(office->getPlayerSelector(), nullptr);
    EXPECT_EQ(office->getAssignPanel(), nullptr);
    EXPECT_TRUE(office->getBotButtons().empty());
}

// Fixture for the earnings of the year: the usual three chores, plus occurrences that differ in
// status, date and amount so that each rule of the sum is hit.
class YearToDate : public ChoreManagementScreen {
  protected:
    void SetUp() override {
        // The base has to run first, since it creates the chores and x1 to x3 that are seeded
        // again below.
        ChoreManagementScreen::SetUp();
        // Each payment hangs on chore u1, even those for Ben, so a correct total must go by the
        // child named on the occurrence and not by the owner of the chore.
        auto paid = [](const std::string& id, const std::string& player, const std::string& status,
                       const std::string& date, const std::string& amount) {
            auto t = dated(id, "u1", player, status, date);
            t->amount = amount;
            return t;
        };
        // With today in 2026 Amy gets 2.50 + 1.25 = 3.75 and Ben 4.00 + 0 = 4.00. The amounts that
        // must not count are large enough to show in a total if they slip in.
        RecordList<ChoreTransactionData> all = {
            x1,
            x2,
            x3,
            paid("p1", "7", "Approved", "2026-03-01", "2.50"),
            paid("p2", "7", "Approved", "2026-12-20", "1.25"),
            paid("p3", "8", "Approved", "2026-06-01", "4.00"),
            paid("p4", "7", "Approved", "2025-12-31", "100"),    // last year
            paid("p5", "7", "Rejected", "2026-05-05", "7"),      // never counted
            paid("p6", "8", "Submitted", "2026-05-05", "7"),     // never counted
            paid("p7", "8", "Approved", "2026-07-07", "abc"),    // adds 0
            paid("p8", "7", "Approved", "2026", "50"),           // not three numbers
            paid("p9", "7", "Approved", "2026-05", "50"),        // not three numbers
            paid("p10", "7", "Approved", "2027-01-01", "0.50"),  // next year
        };
        // The occurrences are passed separately because the paid ones are not among the active
        // chores' own, which is all that family() would collect.
        seed({amy, ben}, {u1, u2, u3}, all);
    }
};

TEST_F(YearToDate, OnlyThisYearsApprovedAmountsCountPerChildAndForAll) {
    ASSERT_NE(manage(), nullptr);
    EXPECT_DOUBLE_EQ(office->calcTotalAmtByPlayer("Amy"), 3.75);
    EXPECT_DOUBLE_EQ(office->calcTotalAmtByPlayer("Ben"), 4.00);
    EXPECT_DOUBLE_EQ(office->calcTotalAmtByPlayer("All Kids"), 7.75);
    // A name without any occurrence adds up to zero and is not an error.
    EXPECT_DOUBLE_EQ(office->calcTotalAmtByPlayer("Zed"), 0.0);
    EXPECT_EQ(meter(), "$7.75");
    // A time after the date does not disturb the year. Otherwise the text must split into exactly
    // three numbers, so a missing, empty, extra or non-numeric part gives 0.
    EXPECT_EQ(Scene::yearOf("2026-12-23 10:00:00"), 2026);
    for (const char* bad : {"", "2026", "2026-05", "x-05-01", "2026--01", "2026-05-01-02"})
        EXPECT_EQ(Scene::yearOf(bad), 0) << bad;

    // On 2 January last December's approvals no longer count.
    today.set(2027, 1, 2);
    // The same open screen gives new totals, so the year is taken from the current date at each
    // call. Only the 0.50 dated 2027-01-01 is left for Amy.
    EXPECT_DOUBLE_EQ(office->calcTotalAmtByPlayer("Amy"), 0.50);
    EXPECT_DOUBLE_EQ(office->calcTotalAmtByPlayer("Ben"), 0.0);
}

// The managed child sets the selector, the panel and the rows on opening, but the meter keeps the
// total of all children until a selection callback runs.
TEST_F(YearToDate, AManagedChildLeadsTheListWhileTheMeterShowsAllUntilTheSelectionMoves) {
    struct Case {
        std::shared_ptr<PlayerData> parent;
        std::string selected;
    };
    auto pat = datakit::makePlayer("1", "Pat");
    auto benAsParent = datakit::makePlayer("8", "Ben");
    // The last case makes the managed child the parent's own record, id 8 in both, and then the
    // screen falls back to all children.
    for (const auto& c : std::vector<Case>{{nullptr, "Ben"}, {pat, "Ben"}, {benAsParent, "All Kids"}}) {
        SCOPED_TRACE(c.parent ? c.parent->playername : "no parent record");
        SceneManager::setParentPlayer(c.parent);
        dm->setManagedPlayer(ben);
        ASSERT_NE(manage(), nullptr);
        EXPECT_EQ(office->getPlayerSelector()->getSelected(), c.selected);
        EXPECT_EQ(office->getAssignPanel()->getPlayerSelected(), c.selected == "Ben" ? "Ben" : "All Kids");
        EXPECT_EQ(shownIds(list()), c.selected == "Ben" ? (Texts{"u2"}) : (Texts{"u1", "u2", "u3"}));
        // The headers shrink with the filter too: two remain for Ben alone, three when everyone is
        // shown.
        EXPECT_EQ(list().getShownHeaders().size(), c.selected == "Ben" ? 2u : 3u);
        EXPECT_EQ(meter(), "$7.75");
    }

    // The loop ended on "All Kids", so this is the first real change of selection, and the meter
    // moves from 7.75 to Amy's 3.75.
    choose("Amy");
    EXPECT_EQ(meter(), "$3.75");
    EXPECT_EQ(shownIds(list()), (Texts{"u1", "u3"}));
    EXPECT_EQ(office->getAssignPanel()->getPlayerSelected(), "Amy");
    choose("All Kids");
    EXPECT_EQ(meter(), "$7.75");
    EXPECT_EQ(list().getShownHeaders().size(), 3u);

    // The assignment panel's own choice moves the selector, the list and the meter alike.
    auto& panel = *office->getAssignPanel();
    // Selecting an option alone does not tell the screen; the callback has to follow, as it would
    // after a swipe.
    panel.getPlayerSelector()->selectOption("Ben");
    panel.playerSelectorCallback(panel.getPlayerSelector());
    EXPECT_EQ(office->getPlayerSelector()->getSelected(), "Ben");
    EXPECT_EQ(shownIds(list()), (Texts{"u2"}));
    EXPECT_EQ(meter(), "$4.00");
    // The parent is kept by SceneManager and not by this fixture, so it is cleared to keep it out
    // of later tests.
    SceneManager::setParentPlayer(nullptr);
}

// Cal cannot be picked in the selector, so managing him must not leave the screen filtered to a
// child it does not offer.
TEST_F(ChoreManagementScreen, AManagedChildWhoIsHiddenLeavesTheSelectorOnAllKids) {
    auto cal = datakit::makePlayer("9", "Cal", "True");
    family({u1, u2, u3}, {amy, ben, cal});
    dm->setManagedPlayer(cal);
    ASSERT_NE(manage(), nullptr);
    EXPECT_EQ(office->getPlayerSelector()->getSelected(), "All Kids");
    EXPECT_EQ(office->getAssignPanel()->getPlayerSelected(), "All Kids");
    EXPECT_EQ(shownIds(list()), (Texts{"u1", "u2", "u3"}));
}

TEST_F(ChoreManagementScreen, TheBottomRowFollowsTheCheckedRowsAndBackNeverShows) {
    ASSERT_NE(manage(), nullptr);
    // Collects the visible labels in button order, so a comparison checks both which buttons show
    // and how they are lined up.
    auto shown = [&] {
        Texts out;
        for (const auto& b : office->getBotButtons())
            if (b->isVisible())
                out.push_back(b->getLabelText());
        return out;
    };
    EXPECT_EQ(office->getBotButtonState(), NothingChecked);
    EXPECT_EQ(shown(), (Texts{"Chore Score", "Assign", "PDF"}));
    // Back exists in the row but is left out of each expected set below, and it is disabled as
    // well as hidden.
    EXPECT_FALSE(bottom("Back")->getButtonEnabled());
    checkRow("u1");
    EXPECT_EQ(office->getBotButtonState(), OneChecked);
    EXPECT_EQ(shown(), (Texts{"Edit", "Delete"}));
    checkRow("u2");
    EXPECT_EQ(office->getBotButtonState(), SeveralChecked);
    EXPECT_EQ(shown(), (Texts{"Delete All Selected"}));
    // Checking a row again unchecks it, so the state must come back from several to none without a
    // rebuild of the list.
    checkRow("u1");
    checkRow("u2");
    EXPECT_EQ(office->getBotButtonState(), NothingChecked);
    EXPECT_EQ(shown(), (Texts{"Chore Score", "Assign", "PDF"}));
}

TEST_F(ChoreManagementScreen, AssignWaitsForTheScoreCardToFlyAwayAndPdfForTheAssignPanel) {
    ASSERT_NE(manage(), nullptr);
    choose("Ben");
    tapBottom("Chore Score");
    auto& card = *office->getChoreScoreCard();
    EXPECT_NE(card.getState(), Away);
    EXPECT_EQ(card.getActivePlayer(), "Ben");
    // The callback is called directly, so its own guard is tested and not whatever might keep a
    // tap from reaching the button.
    office->newCallback(bottom("Assign"));
    EXPECT_FALSE(office->getAssignPanel()->getIsOut());

    SceneManager::setOverlayOpen(false);  // the card alone keeps Assign shut
    office->newCallback(bottom("Assign"));
    EXPECT_FALSE(office->getAssignPanel()->getIsOut());
}

TEST_F(ChoreManagementScreen, AssignOpensTheNewChorePanelAndItsDoneCallbackRebuildsTheList) {
    service.on("addchoredata", R"({"status":"success","choreid":"u9","chorestatus":"Active"})");
    ASSERT_NE(manage(), nullptr);
    tapBottom("Assign");
    auto& panel = *office->getAssignPanel();
    ASSERT_TRUE(panel.getIsOut());
    EXPECT_EQ(panel.getPCOBMode(), PCOB_ASSIGN);
    // The list is switched off while the panel is out, so no row can be checked behind it.
    EXPECT_FALSE(list().isEnabled());
    office->subscriptionCallback(bottom("PDF"));
    EXPECT_FALSE(office->getSubscriptionPanel()->getIsOut());

    // A new chore shows once the panel is done.
    auto added =
        upcoming("u9", "8", "Sweep", "5,", "ANY", {dated("x9", "u9", "8", "Assigned", "2026-12-25")});
    // The model is seeded with the new chore first, because the done callback rebuilds the rows
    // from what the model holds at that moment.
    family({u1, u2, u3, added});
    office->updateActionListCallback(&panel);
    EXPECT_EQ(ids(list()), (Texts{"u1", "u2", "u3", "u9"}));
    // PDF was refused while the panel was out. It opens only after the panel has been sent in and
    // given half a second to finish.
    panel.slideIn();
    driver.seconds(0.5);
    tapBottom("PDF");
    EXPECT_TRUE(office->getSubscriptionPanel()->getIsOut());
}

TEST_F(ChoreManagementScreen, WithoutOccurrencesChoreScoreIsDimmedAndThereIsNoMeter) {
    // The chore itself stays in the family, so the screen is built with its buttons and only the
    // parts that depend on occurrences are missing.
    u1->activechores.clear();
    seed({amy, ben}, {u1}, {});
    ASSERT_NE(manage(), nullptr);
    EXPECT_EQ(office->getYtdMeter(), nullptr);
    EXPECT_EQ(office->getChoreScoreCard(), nullptr);
    auto* score = bottom("Chore Score");
    EXPECT_FALSE(score->getButtonEnabled());
    EXPECT_EQ(score->getButtonSprite()->getOpacity(), 155);
    // Even a direct call must do nothing, since there is no score card to open; an overlay marked
    // open would block the rest of the screen.
    office->choreScoreCallback(score);
    EXPECT_FALSE(SceneManager::getOverlayOpen());
}

TEST_F(ChoreManagementScreen, APhoneShowsTheOfficeInsideTheWindowButTheParkedScoreCard) {
    ASSERT_NE(manage(), nullptr);
    // Lets the opening movements finish, so that positions are measured at rest.
    driver.seconds(0.5);
    for (const char* wanted : {"Office of Pat", "Kid", "Chore", "Days & Time", "YTD Earnings", "Chore Score",
                               "Assign", "PDF", "All Kids", "Dishes", "M.W.F"})
        EXPECT_TRUE(shows(wanted)) << wanted;
    // The selector parks its far entries, and the score card waits, wholly outside the window.
    for (const auto& off : offWindowExcept({office->getPlayerSelector(), office->getChoreScoreCard()}))
        ADD_FAILURE() << off.what << " leaves the window";
    // The score card is excused from the window check above, so its place is checked here: its box
    // starts at or below the bottom edge.
    EXPECT_LE(worldBox(*office->getChoreScoreCard()).origin.y, 0.f);
    // The first-visit tip over the Assign button is closed so the meter shows in the picture.
    for (const auto& tip : TipManager::getInstance()->getShownTips()) tip->handleTouchClose();
    driver.seconds(1.0);
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/chore-management-540x960.png"));

    // The delete confirmation over two checked rows.
    checkRow("u1");
    checkRow("u2");
    tapBottom("Delete All Selected");
    // The names and the children of both checked rows are joined into one text each, in the order
    // u1, u2.
    for (const char* wanted : {"Delete Confirm", "Dishes, and Trash", "Amy, and Ben",
                               "Are you sure you want to proceed?", "Yes, delete!", "No, not yet!"})
        EXPECT_TRUE(shows(wanted)) << wanted;
    probe.render(*running());
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/chore-management-delete-540x960.png"));
}

}  // namespace
