// The steps of a chore's life: what each queues, and a hand-in carried through to the service.
#include <gtest/gtest.h>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "data/ChoreCycle.h"
#include "support/SaveActionsFixture.h"

using namespace datakit;

namespace {

// Gives each test one chore "c1" and one of its occurrences "t1", calls a ChoreCycle step and
// compares the whole queue, in order, with steps spelled out by the helpers below. An extra,
// missing or swapped step fails as well as a wrong value. In most tests nothing runs: they read
// the queue and clear it, and only after settle() have the steps reached the service.
class ChoreCycleTest : public SaveActionsFixture {
  protected:
    void SetUp() override {
        SaveActionsFixture::SetUp();
        chore.id = "c1";
        chore.playername = "Amy";
        chore.description = "Dishes";
        chore.amount = "2.50";
        chore.reward = "";
        chore.note = "after dinner";
        chore.timeofday = "Evening";
        // Three different counts, so that raising the wrong one shows: a rejection makes assigned
        // 7, an approval makes approved 3, a hand-in makes submitted 5.
        chore.assigned = "6";
        chore.approved = "2";
        chore.submitted = "4";
        ticket.id = "t1";
        ticket.choreid = "c1";
        ticket.playername = "Amy";
        // Earlier than the day the expected deposits carry, so a deposit dated by its occurrence
        // would fail the comparison.
        ticket.date = "2026-12-21";
    }
    // A chore update that sends only one position.
    static Queued choreUpdate(size_t position, const std::string& value) {
        // Fifteen positions, the last being 14. An empty one stands for a field left alone; 9
        // carries the status, 12 assigned, 13 approved and 14 submitted. Positions 0 and 1 name
        // the player and the chore, so neither can be the one to change.
        std::vector<std::string> p(15);
        p[0] = "Amy";
        p[1] = "c1";
        p[position] = value;
        return {"updateChore", p, 1};
    }
    static Queued status(const std::string& id, const std::string& value) {
        return {"updateChoreTransaction", {"Amy", id, value, "", "", "", "", "", "", ""}, 1};
    }
    // The amount is empty for Decline and Request, where nothing is paid; Approval repeats the
    // chore's amount, even 0.00.
    static Queued word(const std::string& amount, const std::string& note, const std::string& type) {
        return {
            "addNotification", {"Amy", "Player", amount, note, type, "", "?", datakit::kRequestIdShown}, 2};
    }
    std::vector<Queued> queued() const { return describe(dm->getActionQueue()); }

    ChoreData chore;
    ChoreTransactionData ticket;
};

}  // namespace

TEST_F(ChoreCycleTest, AHandInRaisesSubmittedInItsOwnPositionAndReachesTheService) {
    // This only queues the two steps. The service is not asked before settle(), so its replies can
    // be set up after the call.
    ChoreCycle::handIn(*dm, chore, ticket);
    EXPECT_EQ(queued(), (std::vector<Queued>{status("t1", "Submitted"), choreUpdate(14, "5")}));

    service.on("updatechoretransactiondata", R"({"status":"success","transactionstatus":"Submitted"})");
    service.on("updatechoredata", R"({"status":"success","submitted":"5"})");
    settle();
    EXPECT_EQ(service.last("updatechoretransactiondata").field("new_status"), "Submitted");
    EXPECT_EQ(service.last("updatechoredata").field("new_submitted"), "5");
    // The blank position 12 must be left out of the request instead of being sent as an empty
    // count.
    EXPECT_FALSE(service.last("updatechoredata").has("new_assigned"));
}

TEST_F(ChoreCycleTest, AnApprovalDepositsTheRewardOnlyWhenThereIsOne) {
    // With the deposit first, its failure lets the rest of the group be dropped before the
    // occurrence is marked as approved.
    ChoreCycle::approve(*dm, chore, ticket);
    EXPECT_EQ(queued(),
              (std::vector<Queued>{
                  {"addTransactionFP", {"Amy", "2.50", "after dinner", "2026-12-23", "Spending", "t1"}, 1},
                  status("t1", "Approved"),
                  choreUpdate(13, "3"),
                  word("2.50", "after dinner", "Approval"),
              }));

    // The queue never ran, so the chore still has approved 2 and the next approval expects 3
    // again.
    dm->clearActionQueue();
    chore.amount = "0.00";
    ChoreCycle::approve(*dm, chore, ticket);
    EXPECT_EQ(queued(), (std::vector<Queued>{status("t1", "Approved"), choreUpdate(13, "3"),
                                             word("0.00", "after dinner", "Approval")}));
}

TEST_F(ChoreCycleTest, SeveralAtOnceSendOneCounterUpdateFirst) {
    ChoreTransactionData second = ticket;
    second.id = "t2";
    RecordList<ChoreTransactionData> both = {std::make_shared<ChoreTransactionData>(ticket),
                                             std::make_shared<ChoreTransactionData>(second)};
    // Each reward names the occurrence it pays for.
    auto deposit = [](const std::string& id) {
        return Queued{"addTransactionFP", {"Amy", "2.50", "after dinner", "2026-12-23", "Spending", id}, 1};
    };

    // One update raises approved by the number of occurrences, 2 + 2 = 4. Two single updates, each
    // worked out from the unchanged chore, would both send 3.
    ChoreCycle::approveAll(*dm, chore, both);
    EXPECT_EQ(queued(),
              (std::vector<Queued>{choreUpdate(13, "4"), deposit("t1"), status("t1", "Approved"),
                                   word("2.50", "after dinner", "Approval"), deposit("t2"),
                                   status("t2", "Approved"), word("2.50", "after dinner", "Approval")}));

    dm->clearActionQueue();
    ChoreCycle::rejectAll(*dm, chore, both);
    EXPECT_EQ(queued(), (std::vector<Queued>{choreUpdate(12, "8"), status("t1", "Rejected"),
                                             word("", "after dinner", "Decline"), status("t2", "Rejected"),
                                             word("", "after dinner", "Decline")}));
}

TEST_F(ChoreCycleTest, AnOccurrenceAlreadyPaidIsApprovedWithoutASecondDeposit) {
    ChoreTransactionData second = ticket;
    second.id = "t2";
    RecordList<ChoreTransactionData> both = {std::make_shared<ChoreTransactionData>(ticket),
                                             std::make_shared<ChoreTransactionData>(second)};
    const Queued deposit{
        "addTransactionFP", {"Amy", "2.50", "after dinner", "2026-12-23", "Spending", "t2"}, 1};
    const Queued approval = word("2.50", "after dinner", "Approval");

    // The last argument turns off the deposit alone; the notification still states 2.50.
    ChoreCycle::approve(*dm, chore, ticket, false);
    EXPECT_EQ(queued(), (std::vector<Queued>{status("t1", "Approved"), choreUpdate(13, "3"), approval}));

    dm->clearActionQueue();
    // The ids in the last argument are those already paid: t1 gets no deposit and t2 gets one, yet
    // both count towards approved, 2 + 2 = 4.
    ChoreCycle::approveAll(*dm, chore, both, {"t1"});
    EXPECT_EQ(queued(), (std::vector<Queued>{choreUpdate(13, "4"), status("t1", "Approved"), approval,
                                             deposit, status("t2", "Approved"), approval}));

    dm->clearActionQueue();
    // The uncounted forms queue no counter update, so approved and assigned stay as they are
    // unless the caller sends that update itself.
    ChoreCycle::approveUncounted(*dm, chore, second);
    ChoreCycle::rejectUncounted(*dm, chore, ticket);
    EXPECT_EQ(queued(), (std::vector<Queued>{deposit, status("t2", "Approved"), approval,
                                             status("t1", "Rejected"), word("", "after dinner", "Decline")}));
    // Each occurrence's steps share one group, so a failure drops only that occurrence's rest.
    const auto items = dm->getActionQueue();
    EXPECT_EQ(items[0].group, items[2].group);
    EXPECT_NE(items[0].group, items[3].group);
}

TEST_F(ChoreCycleTest, RejectReassignAndCancelMoveNoMoney) {
    ChoreCycle::reject(*dm, chore, ticket);
    EXPECT_EQ(queued(), (std::vector<Queued>{status("t1", "Rejected"), choreUpdate(12, "7"),
                                             word("", "after dinner", "Decline")}));

    dm->clearActionQueue();
    // The new chore is queued before the old occurrence goes inactive, so if adding it fails, the
    // old one can still be kept. No counter of the chore changes.
    ChoreCycle::reassign(*dm, chore, ticket);
    EXPECT_EQ(queued(), (std::vector<Queued>{{"addChore",
                                              {"Amy", "3,", "0", "2026-12-23", "Dishes", "2.50", "",
                                               "after dinner", "Evening", "Rejected"},
                                              1},
                                             status("t1", "Inactive"),
                                             word("", "do my missed after dinner", "Request")}));

    dm->clearActionQueue();
    ChoreCycle::cancel(*dm, chore, ticket);
    EXPECT_EQ(queued(), (std::vector<Queued>{status("t1", "Inactive")}));
}

TEST_F(ChoreCycleTest, EndingAChoreTakesItsOpenOccurrencesOffAssigned) {
    auto dated = [](const std::string& date) {
        auto t = std::make_shared<ChoreTransactionData>();
        t->date = date;
        return t;
    };
    // Only the last two dates count as open; the first lies before today as these tests see it.
    chore.activechores = {dated("2026-12-21"), dated("2026-12-23"), dated("2026-12-25")};
    const Queued ended = choreUpdate(9, "Inactive");

    ChoreCycle::endChore(*dm, chore);
    // The status and the lowered count travel in one update, so neither can arrive without the
    // other.
    Queued expected = ended;
    expected.params[12] = "4";  // 6 assigned, two open from today on
    EXPECT_EQ(queued(), (std::vector<Queued>{expected}));

    dm->clearActionQueue();
    chore.assigned = "1";
    chore.submitted = "0";
    chore.approved = "0";
    ChoreCycle::endChore(*dm, chore);
    expected.params[12] = "0";  // never below 0
    EXPECT_EQ(queued(), (std::vector<Queued>{expected}));

    dm->clearActionQueue();
    chore.submitted = "1";  // handed in as often as assigned: the count stays
    ChoreCycle::endChore(*dm, chore);
    // With the count unchanged, position 12 stays blank and only the status is sent.
    EXPECT_EQ(queued(), (std::vector<Queued>{ended}));
}

// Every step names the operation it belongs to, so a failed step's remaining steps can be dropped.
TEST_F(ChoreCycleTest, EveryStepCarriesTheGroupOfItsOccurrenceOrChore) {
    ChoreTransactionData second = ticket;
    second.id = "t2";
    RecordList<ChoreTransactionData> both = {std::make_shared<ChoreTransactionData>(ticket),
                                             std::make_shared<ChoreTransactionData>(second)};
    // Reads the groups and then empties the queue, so each expectation sees the steps of one call
    // alone.
    auto groups = [&] {
        std::vector<std::string> out;
        for (const auto& item : dm->getActionQueue()) out.push_back(item.group);
        dm->clearActionQueue();
        return out;
    };
    using Groups = std::vector<std::string>;
    ChoreCycle::handIn(*dm, chore, ticket);
    EXPECT_EQ(groups(), (Groups{"occ:t1", "occ:t1"}));
    ChoreCycle::approve(*dm, chore, ticket);
    EXPECT_EQ(groups(), (Groups{"occ:t1", "occ:t1", "occ:t1", "occ:t1"}));
    ChoreCycle::reject(*dm, chore, ticket);
    EXPECT_EQ(groups(), (Groups{"occ:t1", "occ:t1", "occ:t1"}));
    ChoreCycle::reassign(*dm, chore, ticket);
    EXPECT_EQ(groups(), (Groups{"occ:t1", "occ:t1", "occ:t1"}));
    ChoreCycle::cancel(*dm, chore, ticket);
    EXPECT_EQ(groups(), (Groups{"occ:t1"}));
    ChoreCycle::approveAll(*dm, chore, both);
    // In a bulk call the shared counter update belongs to the chore, not to t1 or t2, so dropping
    // one occurrence's steps leaves the count and the other occurrence in place. In a single call
    // the counter update sits in the occurrence's own group.
    EXPECT_EQ(groups(), (Groups{"chore:c1", "occ:t1", "occ:t1", "occ:t1", "occ:t2", "occ:t2", "occ:t2"}));
    ChoreCycle::rejectAll(*dm, chore, both);
    EXPECT_EQ(groups(), (Groups{"chore:c1", "occ:t1", "occ:t1", "occ:t2", "occ:t2"}));
    ChoreCycle::endChore(*dm, chore);
    EXPECT_EQ(groups(), (Groups{"chore:c1"}));
}

// The player's list and the account's list hold one record per chore, also after a step changed
// one of its occurrences and then the chore itself.
TEST_F(ChoreCycleTest, AHandInLeavesThePlayersListAndTheAccountsListInStep) {
    // All the lists share these same objects at the start, so a step that replaced a record in
    // just one place would leave two versions behind.
    auto held = std::make_shared<ChoreData>(chore);
    auto occurrence = std::make_shared<ChoreTransactionData>(ticket);
    held->activechores = {occurrence};
    dm->apply([&](DataModel& m) {
        m.userChores = {held};
        m.playerChores = {held};
        m.choreTransactions = {occurrence};
    });
    service.on("updatechoretransactiondata",
               R"({"status":"success","choreid":"c1","transactionstatus":"Submitted"})");
    service.on("updatechoredata", R"({"status":"success","submitted":"5"})");
    ChoreCycle::handIn(*dm, *held, *occurrence);
    settle();
    auto mine = dm->getAllChoresForPlayer();
    ASSERT_EQ(mine.size(), 1u);
    // Compares pointers, so an equal copy in one of the lists would fail.
    EXPECT_EQ(mine.front(), dm->getChoreByID("c1"));
    EXPECT_EQ(mine.front()->submitted, "5");
    EXPECT_EQ(mine.front()->activechores.front()->status, "Submitted");
}
