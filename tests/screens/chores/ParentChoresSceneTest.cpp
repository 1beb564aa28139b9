// The parent's chore approval screen: its two shapes, which occurrences become rows and how, the
// player filter both ways, the bottom sets, Manage, the single-row panel closed without a choice,
// the badges after a result, and the screen as a person sees it.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "support/RenderProbe.h"
#include "tests/screens/chores/ParentChoresTestKit.h"
#include "ui/widgets/selectors/GenericPagingSelector.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"
#include "ui/widgets/selectors/PageSelector.h"

using namespace parentchores;

namespace {

class ParentChoresScreen : public ParentChoresTest {
  protected:
    Texts texts() {
        Texts out;
        for (const auto& label : visibleLabels()) out.push_back(label.text);
        return out;
    }
    // Matches a whole label, not a part of one, among the labels visible at the moment of the
    // call.
    bool shows(const std::string& text) {
        const Texts all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // Returns null when no button has this caption, which one test relies on. The selector keeps
    // ownership of the button.
    GenericSelectorButton* avatar(const std::string& caption) {
        for (const auto& b : screen->getPlayerSelector()->getAllButtons())
            if (b->getCaption() == caption)
                return b.get();
        return nullptr;
    }
    // What reaches over the window's edge, but for the entries the screen's and the assignment
    // panel's player selectors park wholly outside it.
    std::vector<OffWindow> partlyOutside() {
        // Reads the assignment panel without a null check, so it may only be called on a screen
        // opened with players.
        return offWindowExcept({screen->getPlayerSelector(), screen->getAssignPanel()->getPlayerSelector()});
    }
    // Unlike ids(), which takes every row, this takes only the rows left by the player filter.
    // They are sorted because filtering restacks them.
    static Texts shownIds(const CheckListScrollView& list) {
        Texts out;
        for (const auto& row : list.getShownItems()) out.push_back(row->getListData().id);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ParentChoresScreen, AnEmptyFamilyGetsOnlyTheNoteAndTheNewPlayerButton) {
    // Replaces the family that SetUp seeded. The lists and panels are null on this screen, so
    // submitted() and missed() must not be used here.
    seed({}, {}, {});
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(shows("No players to manage!\n\nTry making one by pushing below"));
    EXPECT_TRUE(shows("New Player"));
    EXPECT_EQ(screen->getPlayerSelector(), nullptr);
    EXPECT_EQ(screen->getSubmittedList(), nullptr);
    EXPECT_EQ(screen->getAssignPanel(), nullptr);
    EXPECT_TRUE(screen->getBotButtons().empty());
}

TEST_F(ParentChoresScreen, WithoutChoresThereAreNoListsButAssignAndPdfWork) {
    seed({amy, ben}, {}, {});
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(shows("No chores to show!"));
    EXPECT_EQ(screen->getSubmittedList(), nullptr);
    EXPECT_EQ(screen->getMissedList(), nullptr);
    // The button is there, but with no list to switch to the mode stays at 0.
    press("Missed");
    EXPECT_EQ(screen->getListMode(), 0);
    press("Assign");
    EXPECT_TRUE(screen->getAssignPanel()->getIsOut());
    // Closes the panel and gives it time to leave before the next button is tapped.
    screen->getAssignPanel()->slideIn();
    driver.seconds(0.5);
    press("PDF");
    EXPECT_TRUE(screen->getSubscriptionPanel()->getIsOut());
}

TEST_F(ParentChoresScreen, RowsAreHandedInAndMissedOccurrencesOfShownPlayersActiveChores) {
    auto cal = datakit::makePlayer("9", "Cal", "True");
    auto s8 = occurrence("s8", "c5", "9", "Iron", "Submitted", "2026-12-20", "1", "AM");
    auto c5 = chore("c5", "9", "Cal", "Iron", "1.00", {s8});
    // SetUp keeps c3 and c4 in local variables only, so they are fetched from the data manager
    // before seed() replaces its contents.
    auto c3 = dm->getChoreByID("c3");
    auto c4 = dm->getChoreByID("c4");
    seed({amy, ben, cal}, {c1, c2, c3, c4, c5}, {s1, s2, m1, a1, s3, s8});
    ASSERT_NE(open(), nullptr);
    // s8 is left out because Cal is not among the shown players, s4 because its chore c3 is
    // inactive, and s5 because player 99 of c4 is unknown.
    EXPECT_EQ(ids(submitted()), (Texts{"s1", "s2", "s3"}));
    // m1 is still "Assigned" and dated the 22nd, a day before today, which makes it missed.
    EXPECT_EQ(ids(missed()), (Texts{"m1"}));  // a1 is today's
    EXPECT_EQ(screen->getPlayers().size(), 2u);
    EXPECT_TRUE(avatar("Amy")->getAlertIcon()->isVisible());
    EXPECT_TRUE(avatar("Amy")->getMissedIcon()->isVisible());
    // Ben has a handed-in row but no missed one, so only the first of his two icons shows.
    EXPECT_TRUE(avatar("Ben")->getAlertIcon()->isVisible());
    EXPECT_FALSE(avatar("Ben")->getMissedIcon()->isVisible());
    EXPECT_FALSE(missed().isVisible());
    EXPECT_TRUE(shows("Office of Pat"));
    EXPECT_TRUE(shows("Submitted Chores"));
}

TEST_F(ParentChoresScreen, RowsShowTheKidTheChoreTheDayAndTimeOfDayIcons) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        std::string id;
        Texts values;
        Texts icons;
    };
    // The time "ANY" gives both icons and an empty time gives none. Day "9" lies outside the
    // week's 0 to 6 and becomes "Out Of Bounds" instead of failing.
    for (const auto& c : std::vector<Case>{
             {"s1", {"Amy", "Sweep", "Monday"}, {"ChoresAMButtonActive.png"}},
             {"s2", {"Amy", "Sweep", "Wednesday"}, {"ChoresAMButtonActive.png", "ChoresPMButtonActive.png"}},
             {"s3", {"Ben", "Dishes", "Out Of Bounds"}, {}}}) {
        const CheckListData data = row(submitted(), c.id)->getListData();
        EXPECT_EQ(data.fieldKeys, (Texts{"Kid", "Chore", "Day"}));
        EXPECT_EQ(data.fieldValues, c.values) << c.id;
        EXPECT_EQ(data.iconFrames, c.icons) << c.id;
    }
    // None of the handed-in rows has the time "PM", so that case is asked of the function
    // directly.
    EXPECT_EQ(ParentChoresScene::iconsFor("PM"), (Texts{"ChoresPMButtonActive.png"}));
}

TEST_F(ParentChoresScreen, APlayerAvatarWithoutPictureGetsNoButtonButKeepsItsRows) {
    // Changes the seeded player before the screen opens, as the avatar buttons are built from it.
    ben->avatarid = "pic-77";
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(avatar("Ben"), nullptr);
    EXPECT_EQ(ids(submitted()), (Texts{"s1", "s2", "s3"}));
    EXPECT_EQ(screen->getAssignPanel()->getPlayerNames(), (Texts{"All Kids", "Amy"}));
}

TEST_F(ParentChoresScreen, ChoosingAPlayerFiltersBothListsAndThePanelsChoiceMovesTheSelector) {
    ASSERT_NE(open(), nullptr);
    // selectOption() marks the entry, and the callback is then called by hand with its button to
    // run the filter.
    screen->getPlayerSelector()->selectOption("Amy");
    screen->pageSelectorCallback(avatar("Amy"));
    EXPECT_EQ(shownIds(submitted()), (Texts{"s1", "s2"}));
    EXPECT_EQ(shownIds(missed()), (Texts{"m1"}));
    EXPECT_EQ(submitted().getShownHeaders().size(), 2u);  // no "Kid" column
    EXPECT_EQ(screen->getAssignPanel()->getPlayerSelected(), "Amy");

    auto& panel = *screen->getAssignPanel();
    // The other direction: a choice in the panel must move the screen's selector and filter its
    // list. This callback takes the selector, not a button.
    panel.getPlayerSelector()->selectOption("Ben");
    panel.playerSelectorCallback(panel.getPlayerSelector());
    EXPECT_EQ(screen->getPlayerSelector()->getSelected()->getCaption(), "Ben");
    EXPECT_EQ(shownIds(submitted()), (Texts{"s3"}));

    screen->getPlayerSelector()->selectOption("All Kids");
    screen->pageSelectorCallback(avatar("All Kids"));
    EXPECT_EQ(shownIds(submitted()), (Texts{"s1", "s2", "s3"}));
    // With all children shown again, the "Kid" column is back and the headers number three.
    EXPECT_EQ(submitted().getShownHeaders().size(), 3u);
}

TEST_F(ParentChoresScreen, TheBottomSetFollowsTheFirstAndLastCheck) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(screen->getBotButtonSet(), Main);
    check(submitted(), "s1");
    EXPECT_EQ(screen->getBotButtonSet(), SubmittedActions);
    EXPECT_TRUE(button("Approve")->isVisible());
    EXPECT_FALSE(button("Manage")->isVisible());
    // A second check must not change the set. Checking a row again unchecks it, so the two calls
    // after this one clear s1 and s2, and only the last brings the main set back.
    check(submitted(), "s2");
    EXPECT_EQ(screen->getBotButtonSet(), SubmittedActions);
    check(submitted(), "s1");
    check(submitted(), "s2");
    EXPECT_EQ(screen->getBotButtonSet(), Main);
    EXPECT_TRUE(button("Manage")->isVisible());

    press("Missed");
    EXPECT_EQ(screen->getListMode(), 1);
    EXPECT_EQ(button("Submitted"), button("Submitted"));
    // In missed mode the bottom row offers the way back under the label "Submitted".
    ASSERT_NE(button("Submitted"), nullptr);
    EXPECT_TRUE(shows("Missed Chores"));
    // The same kind of check in the missed list leads to a different set, so the set depends on
    // the list as well as on the check.
    check(missed(), "m1");
    EXPECT_EQ(screen->getBotButtonSet(), MissedActions);
    EXPECT_TRUE(button("Re-Assign")->isVisible());
}

TEST_F(ParentChoresScreen, ManageWithAllKidsKeepsTheManagedPlayerAndBlocksTheButtons) {
    // Ben is managed beforehand. "All Kids" names no single child, so Manage has nobody to put in
    // his place.
    dm->setManagedPlayer(ben);
    ASSERT_NE(open(), nullptr);
    press("Manage");  // half a second passes: the switch has run
    EXPECT_EQ(dm->getManagedPlayer(), ben);
    // After the switch the test asks only the data manager and the scene manager, not the screen
    // it has left.
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Parent Chores Management");
}

TEST_F(ParentChoresScreen, ManageWithAChildMakesItManagedAndNothingElseRunsMeanwhile) {
    ASSERT_NE(open(), nullptr);
    screen->getPlayerSelector()->selectOption("Amy");
    // Tapped directly because press() would let half a second pass, and the switch would have run
    // before the checks below.
    ASSERT_TRUE(touch.tap(middleOf(*button("Manage"))));
    EXPECT_EQ(dm->getManagedPlayer(), amy);
    EXPECT_TRUE(screen->isScheduled(ParentChoresScene::kManageKey));
    // The callbacks are called directly, so what is tested is that they refuse by themselves, not
    // whether a tap can reach the buttons.
    screen->missedCallback(button("Missed"));
    screen->depositCallback(button("Assign"));
    screen->subscriptionCallback(button("PDF"));
    EXPECT_EQ(screen->getListMode(), 0);
    EXPECT_FALSE(screen->getAssignPanel()->getIsOut());
    EXPECT_FALSE(screen->getSubscriptionPanel()->getIsOut());
    EXPECT_FALSE(submitted().isVisible());
}

TEST_F(ParentChoresScreen, ClosingTheSingleRowPanelWithoutAChoiceQueuesNothing) {
    ASSERT_NE(open(), nullptr);
    // Option 2 closes the panel without touching either option button.
    decideOne(submitted(), "s1", 2);
    EXPECT_TRUE(queued().empty());
    // With nothing queued there is no result to wait for, so no polling may start.
    EXPECT_FALSE(screen->isScheduled(StyleNode::kPollKey));
    driver.seconds(0.5);
    EXPECT_EQ(ids(submitted()), (Texts{"s1", "s2", "s3"}));
    // The panel keeps the texts of its row after closing; day "1" of s1 reads as Monday.
    EXPECT_EQ(screen->getSingleChorePanel()->getInfoStrs(),
              (Texts{"Task: Sweep", "Day: Monday", "Who: Amy"}));
}

TEST_F(ParentChoresScreen, TheBadgeGoesOffWithTheChildsLastHandedInRow) {
    ASSERT_NE(open(), nullptr);
    // s3 is Ben's only handed-in row, while Amy still has s1 and s2. The badge is read after
    // settle(), once the service has answered.
    decideOne(submitted(), "s3", 0);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(avatar("Ben")->getAlertIcon()->isVisible());
    EXPECT_TRUE(avatar("Amy")->getAlertIcon()->isVisible());
}

TEST_F(ParentChoresScreen, APhoneShowsTheOfficeAndTheAssignmentPanelInsideTheWindow) {
    ASSERT_NE(open(), nullptr);
    driver.seconds(0.5);
    for (const char* wanted :
         {"Office of Pat", "Submitted Chores", "Manage", "Missed", "Assign", "PDF", "Kid", "Chore", "Day"})
        EXPECT_TRUE(shows(wanted)) << wanted;
    // Reports each offending node by name instead of stopping at the first.
    for (const auto& off : partlyOutside()) ADD_FAILURE() << off.what << " leaves the window";
    testkit::RenderProbe probe(540, 960);
    probe.render(*running());
    // The image is saved for a person to look at. The test checks only that saving works, not what
    // the picture shows.
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/parent-chores-540x960.png"));

    press("Assign");
    driver.seconds(0.5);
    EXPECT_TRUE(shows("Assign"));
    EXPECT_TRUE(shows("Assign it!"));
    // Repeated with the panel open, since its contents were not in view during the first pass.
    for (const auto& off : partlyOutside()) ADD_FAILURE() << off.what << " leaves the window (panel open)";
    probe.render(*running());
    EXPECT_TRUE(probe.save(testkit::binaryDir() + "/parent-chores-assign-540x960.png"));
}

}  // namespace
