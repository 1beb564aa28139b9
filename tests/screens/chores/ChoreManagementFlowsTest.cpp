// The chore management screen's edit and delete flows, through the real data manager against the
// loopback service: the confirmation's texts, what a deletion sends, answers that queue nothing, a
// refusal among several, and editing by a row tap or the Edit button.
#include <gtest/gtest.h>

#include "core/ErrorManager.h"
#include "engine/scene/Label.h"
#include "tests/screens/chores/ChoreManagementTestKit.h"

using namespace choremanagement;

namespace {

// Checks rows on the chore management screen, then deletes or edits them and compares three views
// of the result: the requests sent, the list shown and the data model. A deletion goes through a
// confirmation panel and queues one update per checked row, setting the chore inactive. Queued
// work is inspected before settling, because settling sends it and takes in the answers. An edit
// opens the assign panel on one chore, and its done callback rebuilds the rows.
class ChoreManagementFlows : public ChoreManagementTest {
  protected:
    // Five rows in list order: (Dishes, Amy), (Trash, Ben), (Trash, Amy), (Beds, Amy), (Mop, Ben).
    void fiveRows() {
        auto a2 =
            upcoming("a2", "7", "Trash", "4,", "AM", {dated("t4", "a2", "7", "Assigned", "2026-12-24")});
        auto b2 = upcoming("b2", "8", "Mop", "4,", "AM", {dated("t5", "b2", "8", "Assigned", "2026-12-24")});
        // The order given here is the list order, with a2 between u2 and u3.
        family({u1, u2, a2, u3, b2});
    }
    // Opens the confirmation for the given rows, copies its texts and closes it without answering,
    // so nothing is deleted and the next case finds the same list.
    Texts deleteTexts(const Texts& rows) {
        // Rows from the previous case are still checked, since closing the panel keeps them.
        list().uncheckCheckedItems();
        for (const auto& id : rows) row(list(), id)->setBubChecked(true);
        office->multiDeleteCallback(nullptr);
        driver.seconds(0.5);
        Texts texts = office->getDeletePanel()->getInfoStrs();
        office->getDeletePanel()->slideIn();
        driver.seconds(0.5);
        return texts;
    }
    void confirm(int option) {
        // The button's label depends on how many rows are checked, so the rows must be checked
        // before this is called.
        tapBottom(list().getCheckedItems().size() > 1 ? "Delete All Selected" : "Delete");
        auto& panel = *office->getDeletePanel();
        ASSERT_TRUE(panel.getIsOut());
        EXPECT_FALSE(list().isEnabled());
        // Option 0 carries out the deletion; 1 and 2 leave without it.
        answer(panel, option);
    }
};

TEST_F(ChoreManagementFlows, TheConfirmationNamesTheCheckedChoresAndTheirChildren) {
    fiveRows();
    ASSERT_NE(manage(), nullptr);
    struct Case {
        Texts rows;
        Texts texts;
    };
    // Each checked row contributes its chore, so Trash appears twice for u2 and a2, while a child
    // with several rows is named once.
    for (const auto& c : std::vector<Case>{
             {{"u1"}, {"Dishes", "Amy"}},
             {{"u1", "u2"}, {"Dishes, and Trash", "Amy, and Ben"}},
             {{"u1", "a2", "u3"}, {"Dishes, Trash, and Beds", "Amy"}},
             {{"u1", "u2", "a2"}, {"Dishes, Trash, and Trash", "Amy, Ben"}},
             {{"a2", "u3", "b2"}, {"Trash, Beds, and Mop", "Amy, and Ben"}},
         })
        EXPECT_EQ(deleteTexts(c.rows), c.texts) << c.rows.front() << " and " << c.rows.size() - 1 << " more";
}

TEST_F(ChoreManagementFlows, OneDeletedRowSendsOneDeactivationAndLeavesTheList) {
    ASSERT_NE(manage(), nullptr);
    checkRow("u2");
    confirm(0);
    // Read before settling, while the update is still waiting. Fields that do not change are
    // passed as empty strings.
    EXPECT_EQ(
        queued(),
        (std::vector<Queued>{
            {"updateChore", {"Ben", "u2", "", "", "", "", "", "", "", "Inactive", "", "", "5", "", ""}, 1}}));
    ASSERT_TRUE(settle());
    const auto sent = choreUpdates();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("choreid"), "u2");
    EXPECT_EQ(sent[0].field("new_status"), "Inactive");
    EXPECT_EQ(ids(list()), (Texts{"u1", "u3"}));
    EXPECT_EQ(office->getBotButtonState(), NothingChecked);
    EXPECT_TRUE(bottom("Assign")->isVisible());
    // The chore stays in the model with its new status; only the list drops it.
    EXPECT_EQ(dm->getChoreByID("u2")->status, "Inactive");
}

TEST_F(ChoreManagementFlows, ThreeRowsSendThreeInRowOrderWithTheirAssignedCounts) {
    // assigned 5, approved 2, submitted 1, one of three occurrences past: 5 + 1 - 3 = 3.
    auto c1 = upcoming(
        "k1", "7", "Dishes", "1,3,", "AM",
        {dated("o1", "k1", "7", "Approved", "2026-12-20"), dated("o2", "k1", "7", "Assigned", "2026-12-23"),
         dated("o3", "k1", "7", "Assigned", "2026-12-25")});
    // The 3 subtracted is the number of dated occurrences, not approved plus submitted: k3 has 0
    // for both and still subtracts 3. The occurrence already past is o1, the earliest.
    c1->assigned = "5";
    c1->approved = "2";
    c1->submitted = "1";
    // approved equals assigned: no count.
    auto c2 = upcoming("k2", "8", "Trash", "4,", "AM", {dated("o4", "k2", "8", "Assigned", "2026-12-24")});
    c2->assigned = "2";
    c2->approved = "2";
    c2->submitted = "0";
    // nothing past: 1 + 0 - 3 is below 0, so 0.
    auto c3 = upcoming(
        "k3", "7", "Beds", "3,4,5,", "AM",
        {dated("o5", "k3", "7", "Assigned", "2026-12-23"), dated("o6", "k3", "7", "Assigned", "2026-12-24"),
         dated("o7", "k3", "7", "Assigned", "2026-12-25")});
    c3->assigned = "1";
    c3->approved = "0";
    c3->submitted = "0";
    family({c1, c2, c3});
    ASSERT_NE(manage(), nullptr);
    // Checked in a different order from the list, to show that the requests follow the rows and
    // not the order of checking.
    checkRow("k3");
    checkRow("k1");
    checkRow("k2");
    confirm(0);
    const auto items = queued();
    ASSERT_EQ(items.size(), 3u);
    for (const auto& item : items) EXPECT_EQ(item.priority, 1);
    ASSERT_TRUE(settle());
    const auto sent = choreUpdates();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].field("choreid"), "k1");
    EXPECT_EQ(sent[0].field("new_assigned"), "3");
    EXPECT_EQ(sent[1].field("choreid"), "k2");
    // With approved equal to assigned the field goes out empty, which differs from the "0" sent
    // for k3.
    EXPECT_EQ(sent[1].field("new_assigned"), "");
    EXPECT_EQ(sent[2].field("choreid"), "k3");
    EXPECT_EQ(sent[2].field("new_assigned"), "0");
    for (const auto& r : sent) EXPECT_EQ(r.field("new_status"), "Inactive");
    EXPECT_TRUE(list().getAllItems().empty());
    EXPECT_EQ(office->getBotButtonState(), NothingChecked);
}

TEST_F(ChoreManagementFlows, NotYetOrClosingQueuesNothingAndKeepsTheRowsChecked) {
    ASSERT_NE(manage(), nullptr);
    checkRow("u1");
    checkRow("u3");
    // The second round depends on the first leaving both rows checked and the list enabled;
    // otherwise confirm would look for the wrong button.
    for (int option : {1, 2}) {
        SCOPED_TRACE(option);
        confirm(option);
        driver.seconds(0.5);
        EXPECT_TRUE(queued().empty());
        // Nothing was queued, so no polling for an answer may have started.
        EXPECT_FALSE(office->isScheduled(StyleNode::kPollKey));
        EXPECT_EQ(list().getCheckedItems().size(), 2u);
        EXPECT_EQ(office->getBotButtonState(), SeveralChecked);
        EXPECT_TRUE(list().isEnabled());
    }
    EXPECT_TRUE(choreUpdates().empty());
}

TEST_F(ChoreManagementFlows, ARefusalAmongThreeKeepsOnlyTheRefusedChoreListed) {
    // Answers are handed out in request order, which is row order, so the refusal lands on u2.
    service.onSequence("updatechoredata", {choreAnswer("Inactive"), refused(), choreAnswer("Inactive")});
    ASSERT_NE(manage(), nullptr);
    checkRow("u1");
    checkRow("u2");
    checkRow("u3");
    confirm(0);
    ASSERT_TRUE(settle());
    // The refusal does not stop the third request.
    EXPECT_EQ(choreUpdates().size(), 3u);
    EXPECT_EQ(ids(list()), (Texts{"u2"}));
    // The refused chore stays listed but loses its check, so trying again means checking it once
    // more.
    EXPECT_TRUE(list().getCheckedItems().empty());
    EXPECT_EQ(office->getBotButtonState(), NothingChecked);
    EXPECT_EQ(dm->getChoreByID("u2")->status, "Active");
    EXPECT_EQ(dm->getChoreByID("u3")->status, "Inactive");
    // The deleting state has to end even when one of the answers was a refusal.
    EXPECT_FALSE(office->getDeleting());
}

TEST_F(ChoreManagementFlows, ARowTapOpensTheEditPanelOnThatChore) {
    ASSERT_NE(manage(), nullptr);
    // Another row is checked first, so that the tap on u2 proves the panel follows the tapped row
    // and not the checked one.
    checkRow("u1");
    ASSERT_EQ(office->getBotButtonState(), OneChecked);
    auto* r = row(list(), "u2");
    ASSERT_NE(r, nullptr);
    // Taps the row's second text field.
    ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*r->getFieldLabels().at(1))));
    driver.seconds(0.5);
    auto& panel = *office->getAssignPanel();
    ASSERT_TRUE(panel.getIsOut());
    EXPECT_EQ(panel.getPCOBMode(), PCOB_EDIT);
    ASSERT_NE(panel.getEditedChore(), nullptr);
    EXPECT_EQ(panel.getEditedChore()->id, "u2");
    EXPECT_EQ(panel.getChore(), "Trash");
    EXPECT_FALSE(list().isEnabled());

    // The panel's done callback rebuilds the rows unchecked, and the bottom row follows.
    office->confActionItemCallback(&panel);
    EXPECT_TRUE(list().getCheckedItems().empty());
    EXPECT_EQ(office->getBotButtonState(), NothingChecked);
    EXPECT_FALSE(bottom("Edit")->isVisible());
}

TEST_F(ChoreManagementFlows, TheEditButtonUnchecksEveryRowAndTheDoneCallbackShowsTheEdit) {
    // Submitting the edit involves two service calls, one for the dated occurrence and one for the
    // chore itself, so both answers carry the new note.
    service.on("updatechoretransactiondata",
               R"({"status":"success","choreid":"u1","transactionstatus":"Assigned","note":"Vacuum",)"
               R"("timeofday":"ANY","date":"2026-12-23","day":"3"})");
    service.on("updatechoredata",
               R"({"status":"success","chorestatus":"Active","note":"Vacuum","activechores":"x1,",)"
               R"("days":"1,3,5,","timeofday":"ANY","amount":"1.00","assigned":"1"})");
    ASSERT_NE(manage(), nullptr);
    checkRow("u1");
    tapBottom("Edit");
    // The rows are unchecked as soon as the panel opens, yet the panel still holds u1 as the chore
    // being edited.
    EXPECT_TRUE(list().getCheckedItems().empty());
    EXPECT_EQ(office->getBotButtonState(), NothingChecked);
    auto& panel = *office->getAssignPanel();
    ASSERT_TRUE(panel.getIsOut());
    ASSERT_NE(panel.getEditedChore(), nullptr);
    EXPECT_EQ(panel.getEditedChore()->id, "u1");

    panel.setChore("Vacuum");
    ASSERT_TRUE(touch.tap(middleOf(*panel.getSubmitButton())));
    ASSERT_TRUE(settle());
    driver.seconds(0.5);
    EXPECT_FALSE(panel.getIsOut());
    ASSERT_NE(row(list(), "u1"), nullptr);
    // The new name must reach both the row's text and the chore the screen looks up by id.
    EXPECT_EQ(row(list(), "u1")->getValueForKey("Chore"), "Vacuum");
    EXPECT_EQ(office->findChoreWithID("u1")->note, "Vacuum");
}

}  // namespace
