// The parent's decisions on chore occurrences: what each queues (one table against the service),
// the confirmation texts, and the failures that must neither lose money nor pay twice.
#include <gtest/gtest.h>

#include "tests/screens/chores/ParentChoresTestKit.h"

using namespace parentchores;

namespace {

// Fills only the player, the occurrence id and the new status; the other seven of the ten
// parameters are expected to go out empty. The player defaults to Amy, so Ben's rows have to name
// him.
Queued status(const std::string& id, const std::string& value, const std::string& player = "Amy") {
    return {"updateChoreTransaction", {player, id, value, "", "", "", "", "", "", ""}, 1};
}
// The value is the absolute total after the decision, not a step: c1 starts with 4 approvals, so
// one more is expected as "5". In the cases below position 13 carries the approved count and 12
// the assigned count.
Queued counter(const std::string& chore, size_t position, const std::string& value,
               const std::string& player = "Amy") {
    // All 15 slots start empty, so a comparison also fails if any other field of the chore is sent
    // along. The position has to lie between 2 and 14: 0 and 1 would overwrite player and chore,
    // and a larger one would write past the end.
    std::vector<std::string> p(15);
    p[0] = player;
    p[1] = chore;
    p[position] = value;
    return {"updateChore", p, 1};
}
// The reward names the occurrence it pays for.
Queued deposit(const std::string& id, const std::string& amount = "5.00") {
    // Player, chore name and date are fixed, so this fits only Amy's Sweep paid on the 23rd. The
    // date is that of the payment, not of the chore: s6 is dated 2026-12-22 and its deposit still
    // carries 2026-12-23.
    return {"addTransactionFP", {"Amy", amount, "Sweep", "2026-12-23", "Spending", id}, 1};
}
// An approval passes on the chore's amount as it stands, even "0" or "abc" when no deposit is
// made; declines and requests leave it empty.
Queued word(const std::string& amount, const std::string& note, const std::string& type,
            const std::string& player = "Amy") {
    return {"addNotification", {player, "Player", amount, note, type, "", "?", datakit::kRequestIdShown}, 2};
}
// One row's share of a batch. The deposit comes before the status, so that a refused payment can
// still stop the approval. The counter is left out because a batch queues it once per chore, ahead
// of that chore's rows; a single approval instead has it between status and word.
std::vector<Queued> approval(const std::string& id, const std::string& amount = "5.00") {
    return {deposit(id, amount), status(id, "Approved"), word(amount, "Sweep", "Approval")};
}
// Flattens the parts without sorting or merging, since the queue is compared element by element
// and the order of the steps is part of what is tested.
std::vector<Queued> join(std::vector<std::vector<Queued>> parts) {
    std::vector<Queued> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The cases use designated initialisers, so a case has to name its fields in the order declared
// here, and a new field's place decides where cases can set it.
struct DecisionCase {
    // Becomes the last part of the generated test's name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* name;
    // Kept as text because the cases also feed in values that are no payable amount: "", "abc",
    // "-1" and "0".
    std::string amount = "5.00";  // c1's reward
    int day = 23;                 // today, in December 2026
    int list = 0;                 // 0 submitted, 1 missed
    std::string button{};         // empty: one tapped row; else the bottom button after checking `rows`
    Texts rows;
    // Index of the answer picked in the confirmation. 0 carries out the panel's first action; 1 is
    // the second choice, which means reject or cancel for a single tapped row but "not yet" for
    // the bottom buttons.
    int option = 0;
    std::vector<Queued> queued;
    Texts left;     // the list's rows once the service has answered
    int extra = 0;  // c1 also holds 1: s6 (handed in), 2: s7 (handed in, of a chore the screen lacks)
};

// Each case runs on a fresh fixture, so the changes run() makes to c1 and the model don't reach
// the next case.
class Decisions : public ParentChoresTest, public ::testing::WithParamInterface<DecisionCase> {
  protected:
    // Prepares the data, opens the screen, makes one decision and then checks twice: first what
    // was queued, then what the list looks like once the service has answered.
    void run(const DecisionCase& c) {
        c1->amount = c.amount;
        if (c.extra) {
            // s6 belongs to c1, so it raises c1's count to three in a batch. s7 names chore "cX",
            // which matches no chore, although it is stored among c1's occurrences.
            auto extra = c.extra == 1
                             ? occurrence("s6", "c1", "7", "Sweep", "Submitted", "2026-12-22", "2", "AM")
                             : occurrence("s7", "cX", "7", "Sweep", "Submitted", "2026-12-22", "2", "AM");
            c1->activechores.push_back(extra);
            // The extra row goes into both places that hold occurrences, the chore's own list and
            // the model's flat one, and does so before the screen opens.
            dm->apply([&](DataModel& m) { m.choreTransactions.push_back(extra); });
        }
        // The date has to move before open(), because the re-assign cases expect the weekday and
        // date of the changed day.
        if (c.day != 23)
            today.set(2026, 12, c.day);
        ASSERT_NE(open(), nullptr);
        auto& list = c.list == 0 ? submitted() : missed();
        if (c.list == 1)
            press("Missed");
        // Without a button only the first of the rows is used; further ones would be ignored
        // silently.
        if (c.button.empty()) {
            decideOne(list, c.rows.front(), c.option);
        } else {
            // Rows are checked in the order listed, which matters for batches: s1, s3, s2, s6 must
            // come out as c1's s1, s2, s6 followed by c2's s3.
            for (const auto& id : c.rows) check(list, id);
            press(c.button);
            answer(*screen->getDetailsPanel(), c.option);
        }
        // Has to come before settle(), which lets the queued steps run and so empties what is
        // compared here.
        EXPECT_EQ(queued(), c.queued);
        ASSERT_TRUE(settle());
        EXPECT_EQ(ids(list), c.left);
        // Holds for rows that stay as well: after "Not yet!" or for the skipped s7, the row is
        // still listed but no longer checked, and the bottom bar is back to its main buttons.
        EXPECT_TRUE(list.getCheckedItems().empty());
        EXPECT_EQ(screen->getBotButtonSet(), Main);
    }
};

TEST_P(Decisions, QueueTheirStepsAndLeaveTheDecidedRows) {
    run(GetParam());
}

// The days are a weekday number with a trailing comma, counted from Sunday as 0, and must agree
// with the date: 2026-12-27 is a Sunday and gives "0,", 2026-12-26 a Saturday and gives "6,".
Queued reassign(const std::string& days, const std::string& date) {
    return {"addChore", {"Amy", days, "0", date, "properly", "5.00", "", "Sweep", "AM", "Rejected"}, 1};
}

// Expected counters build on the starting totals: c1 has 4 approved and 6 assigned, c2 has 0
// approved. Three approvals of c1 in one batch therefore give a single "7", and two rejections
// give "8". An amount that isn't a positive number drops the deposit but not the approval.
// Cancelling or re-assigning a missed row touches no counter.
INSTANTIATE_TEST_SUITE_P(
    ParentChores, Decisions,
    ::testing::Values(
        DecisionCase{.name = "ApproveOne",
                     .rows = {"s1"},
                     .queued = {deposit("s1"), status("s1", "Approved"), counter("c1", 13, "5"),
                                word("5.00", "Sweep", "Approval")},
                     .left = {"s2", "s3"}},
        DecisionCase{
            .name = "ZeroPaysNothing",
            .amount = "0",
            .rows = {"s1"},
            .queued = {status("s1", "Approved"), counter("c1", 13, "5"), word("0", "Sweep", "Approval")},
            .left = {"s2", "s3"}},
        DecisionCase{
            .name = "EmptyPaysNothing",
            .amount = "",
            .rows = {"s1"},
            .queued = {status("s1", "Approved"), counter("c1", 13, "5"), word("", "Sweep", "Approval")},
            .left = {"s2", "s3"}},
        DecisionCase{
            .name = "TextPaysNothing",
            .amount = "abc",
            .rows = {"s1"},
            .queued = {status("s1", "Approved"), counter("c1", 13, "5"), word("abc", "Sweep", "Approval")},
            .left = {"s2", "s3"}},
        DecisionCase{
            .name = "NegativePaysNothing",
            .amount = "-1",
            .rows = {"s1"},
            .queued = {status("s1", "Approved"), counter("c1", 13, "5"), word("-1", "Sweep", "Approval")},
            .left = {"s2", "s3"}},
        DecisionCase{
            .name = "RejectOne",
            .rows = {"s1"},
            .option = 1,
            .queued = {status("s1", "Rejected"), counter("c1", 12, "7"), word("", "Sweep", "Decline")},
            .left = {"s2", "s3"}},
        DecisionCase{.name = "ReassignOnASunday",
                     .day = 27,
                     .list = 1,
                     .rows = {"m1"},
                     .queued = {reassign("0,", "2026-12-27"), status("m1", "Inactive"),
                                word("", "do my missed Sweep", "Request")},
                     .left = {"a1"}},
        DecisionCase{.name = "ReassignOnASaturday",
                     .day = 26,
                     .list = 1,
                     .rows = {"m1"},
                     .queued = {reassign("6,", "2026-12-26"), status("m1", "Inactive"),
                                word("", "do my missed Sweep", "Request")},
                     .left = {"a1"}},
        DecisionCase{.name = "CancelOne",
                     .list = 1,
                     .rows = {"m1"},
                     .option = 1,
                     .queued = {status("m1", "Inactive")},
                     .left = {}},
        DecisionCase{.name = "BatchByChoreInOrderOfFirstAppearance",
                     .button = "Approve",
                     .rows = {"s1", "s3", "s2", "s6"},
                     .queued = join({{counter("c1", 13, "7")},
                                     approval("s1"),
                                     approval("s2"),
                                     approval("s6"),
                                     {counter("c2", 13, "1", "Ben"), status("s3", "Approved", "Ben"),
                                      word("0", "Dishes", "Approval", "Ben")}}),
                     .left = {},
                     .extra = 1},
        DecisionCase{.name = "BatchSkipsAnUnknownChoresGroup",
                     .button = "Approve",
                     .rows = {"s7", "s1"},
                     .queued = join({{counter("c1", 13, "5")}, approval("s1")}),
                     .left = {"s2", "s3", "s7"},
                     .extra = 2},
        DecisionCase{
            .name = "BatchReject",
            .button = "Deny",
            .rows = {"s1", "s2"},
            .queued = {counter("c1", 12, "8"), status("s1", "Rejected"), word("", "Sweep", "Decline"),
                       status("s2", "Rejected"), word("", "Sweep", "Decline")},
            .left = {"s3"}},
        DecisionCase{.name = "BatchNotYetQueuesNothing",
                     .button = "Approve",
                     .rows = {"s1", "s2"},
                     .option = 1,
                     .queued = {},
                     .left = {"s1", "s2", "s3"}},
        DecisionCase{.name = "BatchCancelOneEach",
                     .list = 1,
                     .button = "Cancel",
                     .rows = {"m1"},
                     .queued = {status("m1", "Inactive")},
                     .left = {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Confirmation texts -------------------------------------------------------------------------

TEST_F(ParentChoresTest, TheConfirmationNamesEveryCheckedRow) {
    // Nothing is confirmed in this test: every answer given is one of the declining options, so
    // the same rows are still there for the following rounds.
    ASSERT_NE(open(), nullptr);
    FmtConfOB& panel = *screen->getDetailsPanel();
    struct Case {
        Texts rows;
        Texts info;
    };
    // Names are listed per row, not per chore or child, so s1 and s2 yield "Sweep, Sweep". The
    // last name is joined with ", and " even when there are only two.
    for (const auto& c : std::vector<Case>{
             {{"s1"}, {"Action: Approve Selected", "Chores: Sweep", "Who: Amy"}},
             {{"s1", "s3"}, {"Action: Approve Selected", "Chores: Sweep, and Dishes", "Who: Amy, and Ben"}},
             {{"s1", "s2", "s3"},
              {"Action: Approve Selected", "Chores: Sweep, Sweep, and Dishes", "Who: Amy, Amy, and Ben"}}}) {
        for (const auto& id : c.rows) check(submitted(), id);
        press("Approve");
        EXPECT_EQ(panel.getInfoStrs(), c.info);
        EXPECT_EQ(panel.getSelectedMode(), ApproveMode);
        EXPECT_EQ(panel.getOptionButton(0)->getText(), "Yes, approved!");
        EXPECT_EQ(panel.getOptionButton(1)->getText(), "Not yet!");
        answer(panel, 1);
        ASSERT_TRUE(settle());
        driver.seconds(0.5);
        // A check left over from this round would add its names to the next round's texts.
        EXPECT_TRUE(submitted().getCheckedItems().empty());
    }

    check(submitted(), "s3");
    press("Deny");
    EXPECT_EQ(panel.getInfoStrs(), (Texts{"Action: Reject Selected", "Chores: Dishes", "Who: Ben"}));
    EXPECT_EQ(panel.getSelectedMode(), DenyMode);
    EXPECT_EQ(panel.getOptionButton(0)->getText(), "Yes, reject!");
    answer(panel, 2);
    ASSERT_TRUE(settle());
    driver.seconds(0.5);

    press("Missed");
    check(missed(), "m1");
    press("Re-Assign");
    EXPECT_EQ(panel.getInfoStrs(), (Texts{"Action: Re-Assign Selected", "Chores: Sweep", "Who: Amy"}));
    EXPECT_EQ(panel.getOptionButton(0)->getText(), "Yes, send 'em back!");
    answer(panel, 1);
    ASSERT_TRUE(settle());
    driver.seconds(0.5);
    check(missed(), "m1");
    press("Cancel");
    EXPECT_EQ(panel.getInfoStrs(), (Texts{"Action: Cancel Selected", "Chores: Sweep", "Who: Amy"}));
    EXPECT_EQ(panel.getOptionButton(1)->getText(), "No, not yet!");
    // The Cancel panel is still open and unanswered here, so merely asking for confirmation must
    // not queue anything.
    EXPECT_TRUE(queued().empty());
}

// ---- Failures -----------------------------------------------------------------------------------

TEST_F(ParentChoresTest, ARefusedDepositApprovesNothingAndARetryPaysOnce) {
    // The answers are handed out in order of the calls: the first deposit is refused, the retry's
    // is accepted.
    service.onSequence("addtransaction", {refused(), R"({"status":"success","id":"tx2"})"});
    ASSERT_NE(open(), nullptr);
    decideOne(submitted(), "s1", 0);
    ASSERT_TRUE(settle());
    // The refusal must also drop the status, counter and word queued behind the deposit, so the
    // deposit is the only request that went out.
    EXPECT_EQ(sent(), (Texts{"addtransaction"}));
    EXPECT_EQ(ids(submitted()), (Texts{"s1", "s2", "s3"}));
    EXPECT_EQ(dm->getChoreTransactionByID("s1")->status, "Submitted");
    // Only a deposit that succeeded marks its occurrence as paid. If s1 were marked here, the
    // retry would approve it without paying.
    EXPECT_TRUE(screen->getPaidOccurrences().empty());

    decideOne(submitted(), "s1", 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(service.count("addtransaction"), 2u);
    EXPECT_EQ(service.count("updatechoretransactiondata"), 1u);
    EXPECT_EQ(ids(submitted()), (Texts{"s2", "s3"}));
}

TEST_F(ParentChoresTest, AStatusRefusedAfterItsDepositKeepsTheRowPaidAndARetrySendsNoDeposit) {
    // The deposit goes through and the status after it is refused, which leaves the money paid but
    // the occurrence still "Submitted".
    service.onSequence("updatechoretransactiondata", {refused(), occurrenceAnswer("Approved")});
    ASSERT_NE(open(), nullptr);
    decideOne(submitted(), "s1", 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(), (Texts{"addtransaction", "updatechoretransactiondata"}));
    EXPECT_EQ(ids(submitted()), (Texts{"s1", "s2", "s3"}));
    // This mark is all that tells the retry that s1 has its money; without it the second approval
    // would pay again.
    EXPECT_EQ(screen->getPaidOccurrences(), (std::set<std::string>{"s1"}));

    decideOne(submitted(), "s1", 0);
    // The full set of steps for one approval, less the deposit.
    EXPECT_EQ(queued(), (std::vector<Queued>{status("s1", "Approved"), counter("c1", 13, "5"),
                                             word("5.00", "Sweep", "Approval")}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(service.count("addtransaction"), 1u);
    EXPECT_EQ(ids(submitted()), (Texts{"s2", "s3"}));
    // Once the approval is through the mark is removed, so the set holds only rows that are paid
    // but not yet approved.
    EXPECT_TRUE(screen->getPaidOccurrences().empty());
}

// The refusal stops only the row it belongs to: s1 is paid and approved, while s2 stays submitted
// and can be decided again.
TEST_F(ParentChoresTest, ABatchWhoseSecondDepositIsRefusedKeepsThatRowAndCountsTrue) {
    service.onSequence("addtransaction", {R"({"status":"success","id":"tx1"})", refused()});
    service.onSequence("updatechoretransactiondata", {occurrenceAnswer("Approved")});
    answerChores("6");  // the batch raised "approved" by both
    ASSERT_NE(open(), nullptr);
    check(submitted(), "s1");
    check(submitted(), "s2");
    press("Approve");
    answer(*screen->getDetailsPanel(), 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(submitted()), (Texts{"s2", "s3"}));
    EXPECT_EQ(dm->getChoreTransactionByID("s2")->status, "Submitted");
    // One status update for two rows shows that s2's was held back when its deposit failed.
    EXPECT_EQ(service.count("updatechoretransactiondata"), 1u);
    // The counter is set back to the approvals that happened: 4 before, one since.
    ASSERT_EQ(service.count("updatechoredata"), 2u);
    EXPECT_EQ(service.last("updatechoredata").field("new_approved"), "5");
    // The first update is sent ahead of the rows and assumes that both succeed, 4 + 2 = 6, which
    // is why a later failure needs a second one.
    EXPECT_EQ(service.requestsFor("updatechoredata").front().field("new_approved"), "6");
    EXPECT_EQ(screen->getBotButtonSet(), Main);
}

// A rejection involves no deposit, so here the status update itself fails. The counter went out
// before it and has to be corrected in the same way as for approvals.
TEST_F(ParentChoresTest, ABatchRejectWhoseSecondStatusIsRefusedCountsTrue) {
    service.onSequence("updatechoretransactiondata", {occurrenceAnswer("Rejected"), refused()});
    ASSERT_NE(open(), nullptr);
    check(submitted(), "s1");
    check(submitted(), "s2");
    press("Deny");
    answer(*screen->getDetailsPanel(), 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(dm->getChoreTransactionByID("s1")->status, "Rejected");
    EXPECT_EQ(dm->getChoreTransactionByID("s2")->status, "Submitted");
    // "assigned" was raised by both; it is set back to the one rejection that happened: 6 before.
    ASSERT_EQ(service.count("updatechoredata"), 2u);
    EXPECT_EQ(service.requestsFor("updatechoredata").front().field("new_assigned"), "8");
    EXPECT_EQ(service.last("updatechoredata").field("new_assigned"), "7");
    EXPECT_EQ(screen->getBotButtonSet(), Main);
}

// Tapping a row decides that row alone. s3 leaves the list, while s1 and s2 keep their checks and
// the bottom bar keeps the batch buttons that go with them.
TEST_F(ParentChoresTest, ARowTappedWhileOthersAreCheckedTouchesOnlyItself) {
    ASSERT_NE(open(), nullptr);
    check(submitted(), "s1");
    check(submitted(), "s2");
    ASSERT_EQ(screen->getBotButtonSet(), SubmittedActions);
    decideOne(submitted(), "s3", 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(submitted()), (Texts{"s1", "s2"}));
    EXPECT_EQ(submitted().getCheckedItems().size(), 2u);
    EXPECT_EQ(screen->getBotButtonSet(), SubmittedActions);
}

TEST_F(ParentChoresTest, AnApprovedOccurrenceIsNeverApprovedAgain) {
    ASSERT_NE(open(), nullptr);
    // A changed copy replaces the record in the model, while s1 itself keeps its old status. Index
    // 0 relies on s1 being the first occurrence in the model.
    auto approved = std::make_shared<ChoreTransactionData>(*s1);
    approved->status = "Approved";
    dm->apply([&](DataModel& m) { m.choreTransactions[0] = approved; });
    decideOne(submitted(), "s1", 0);
    // The list still offers s1, so the decision has to go by the model's current record. Finding
    // it approved, it queues no deposit, and the outdated row then leaves the list.
    EXPECT_TRUE(queued().empty());
    ASSERT_TRUE(settle());
    EXPECT_EQ(ids(submitted()), (Texts{"s2", "s3"}));
}

}  // namespace
