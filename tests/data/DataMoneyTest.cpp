// The money actions, recurring payments, account update and profile, password and goal saves, through
// the real request records and transport against the loopback service.
#include <gtest/gtest.h>

#include "api/ALAccountData.h"
#include "api/AccountData.h"
#include "api/RecurringData.h"
#include "api/TransactionData.h"
#include "engine/platform/Settings.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/DataTestKit.h"
#include "support/FixedToday.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"

using namespace datakit;
using testkit::Reply;

namespace {

// Builds a record with the fixed amount "1.00", so a test can tell an untouched copy from one an
// answer has changed. The type is passed separately because the list a test puts the record in
// need not match it.
std::shared_ptr<TransactionData> makeTransaction(const std::string& id, const std::string& type) {
    auto t = std::make_shared<TransactionData>();
    t->id = id;
    t->accounttype = type;
    t->amount = "1.00";
    return t;
}

// The same figure goes into both balances, so a test sees at once if an answer wrote one and left
// the other. "old goal" is a marker that none of the answers here send, so finding it later proves
// the account was left alone.
std::shared_ptr<AccountData> makeAccount(const std::string& balance) {
    auto a = std::make_shared<AccountData>();
    a->balance = balance;
    a->ytdbalance = balance;
    a->goal = "old goal";
    return a;
}

// A child with all four accounts.
std::shared_ptr<PlayerData> makeSaver(const std::string& id, const std::string& name) {
    // The four balances differ, so a value written to the wrong account cannot pass for the right
    // one. For example, "3.00" in giving after an action means that account was not written.
    auto p = makePlayer(id, name);
    p->spendingAccount = makeAccount("1.00");
    p->savingsAccount = makeAccount("2.00");
    p->givingAccount = makeAccount("3.00");
    p->syncAccount = makeAccount("4.00");
    return p;
}

// The note contains the id, which lets a test trace an income notification back to the payment it
// came from: payment r1 must arrive as "Allowance r1".
std::shared_ptr<RecurringData> makePayment(const std::string& id, const std::string& amount,
                                           const std::string& lastdate, const std::string& frequency) {
    auto r = std::make_shared<RecurringData>();
    r->id = id;
    r->amount = amount;
    r->lastdate = lastdate;
    r->frequency = frequency;
    r->note = "Allowance " + id;
    r->account = "Spending";
    return r;
}

// Tests drive one manager through its queue: run queues an action and performs it, the test looks
// at the requests, the model and the last answer, and settle moves the queue on. A test with
// several actions settles between them, and after a failure it also clears the error.
class DataMoneyTest : public testkit::ServiceTest {
  protected:
    void SetUp() override {
        // The thread is marked before the manager node is created and installed, so the node's
        // setup already runs on what counts as the engine thread. The inline launcher goes in last
        // but before any action is queued, because run reads the result straight after one state
        // check.
        engine::markEngineThread();
        dm = engine::createNode<TestDataManager>();
        DataManagerTestPeer::install(dm);
        dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
    }
    // Takes the manager out of its global place before the fixture drops its own pointer, so the
    // next test does not find this one's.
    void TearDown() override { DataManagerTestPeer::install(nullptr); }

    // Queues the action and runs it; the state it left (1 or 3), before the state check handles it.
    int run(DataAction action, std::vector<std::string> params, int priority = 1) {
        // The finished action stays at the front of the queue after this, so a test that looks at
        // the queue right after run counts it too.
        dm->queueDataAction(std::move(action), std::move(params), priority);
        dm->checkState(0.2f);
        return dm->getManagerState();
    }
    // Lets the state check take the finished item off the queue.
    void settle() { dm->checkState(0.2f); }

    // Replaces the whole list, so loading again inside a loop also throws away the balances and
    // goals the previous round left.
    void loadPlayers(RecordList<PlayerData> players) {
        dm->apply([&](DataModel& m) { m.players = std::move(players); });
    }
    DataModel model() const {
        // Returns a copy of the model taken now. Its lists keep their length, and since a change
        // puts a new record in the model, a copy taken earlier still shows the old values.
        return dm->read([](const DataModel& m) { return m; });
    }
    // A changed player is a new record in the model; the one a test built stays as it was.
    std::shared_ptr<PlayerData> latest(const std::shared_ptr<PlayerData>& player) const {
        // The lookup is by id, so a renamed child is still found: Ben with id 8 is the same child
        // after becoming Benny. If the model does not hold the id, the caller gets its own record
        // back, so before loading this returns the very object the test built.
        auto found = dm->getPlayerDataByID(player->id);
        return found ? found : player;
    }

    std::shared_ptr<TestDataManager> dm;
};

// The figures come without two decimals on purpose: "12.5" must be stored as "12.50" and "7" as
// "7.00". There is no entry for giving, which is how the tests see what a missing year-to-date
// balance becomes.
constexpr const char* kSaved =
    R"({"status":"success","id":"t9","balance":"12.5","execution_time":"0.03",)"
    R"("ytdbalances":[{"accounttype":"Spending","balance":"7"},{"accounttype":"Savings","balance":"3"}]})";

}  // namespace

// ---- Transactions ----

TEST_F(DataMoneyTest, AWithdrawalWithoutANoteIsFiledFirstInSavingsWithTheAnsweredBalances) {
    signInAs("42", "tok");
    auto amy = makeSaver("7", "Amy");
    loadPlayers({amy});
    // One record is already in the list, so front and back are different places and the position
    // of the new record can be checked.
    dm->apply([](DataModel& m) { m.savingsTransactions = {makeTransaction("t1", "Savings")}; });
    // Taken before the action runs, so it is the old record. The action must put a changed copy in
    // the model and leave this one at "2.00".
    auto heldSavings = latest(amy)->savingsAccount;
    service.on("addtransaction", kSaved);

    // The parameters are player, amount, note, date and account word. The note is empty and the
    // amount negative, and the note "Withdrawal" must then appear both in the request and in the
    // stored record.
    EXPECT_EQ(run(DM_ACTION(addTransactionFP), {"Amy", "-5", "", "2026-12-01", "Savings"}),
              DataManager::kSuccess);

    auto sent = service.last("addtransaction");
    EXPECT_EQ(sent.field("note"), "Withdrawal");
    EXPECT_EQ(sent.field("amount"), "-5");
    EXPECT_EQ(sent.field("accounttype"), "Savings");
    auto m = model();
    ASSERT_EQ(m.savingsTransactions.size(), 2u);
    EXPECT_EQ(m.savingsTransactions[0]->id, "t9") << "a savings addition goes to the front";
    EXPECT_EQ(m.savingsTransactions[0]->note, "Withdrawal");
    EXPECT_EQ(m.savingsTransactions[0]->amount, "-5");
    EXPECT_EQ(m.savingsTransactions[0]->date, "2026-12-01");
    EXPECT_EQ(latest(amy)->savingsAccount->balance, "12.50");
    // The answer carries two year-to-date entries, 7 for Spending and 3 for Savings. The one whose
    // type matches the account word is used, so this reads "3.00" and not "7.00".
    EXPECT_EQ(latest(amy)->savingsAccount->ytdbalance, "3.00");
    EXPECT_EQ(latest(amy)->spendingAccount->balance, "1.00");
    EXPECT_EQ(heldSavings->balance, "2.00") << "a screen's copy of the account does not change under it";
    EXPECT_EQ(dm->getLastResponse(), "t9");
    EXPECT_EQ(dm->getLastExecutionTime(), "0.03");
}

TEST_F(DataMoneyTest, TheExactAccountWordChoosesTheListAndTheAccount) {
    // Each row names its list and account by member pointer, so one loop body checks them all. Any
    // word here other than the exact "Spending" ends in giving, even "Sync", although the child
    // has a linked account, and "spending", which differs only in case.
    struct Case {
        const char* word;
        RecordList<TransactionData> DataModel::*list;
        std::shared_ptr<AccountData> PlayerData::*account;
        const char* ytd;  // the answer lists year-to-date balances of Spending and Savings only
    };
    const Case cases[] = {
        {"Spending", &DataModel::spendingTransactions, &PlayerData::spendingAccount, "7.00"},
        {"Giving", &DataModel::givingTransactions, &PlayerData::givingAccount, "0.00"},
        {"Charity", &DataModel::givingTransactions, &PlayerData::givingAccount, "0.00"},
        {"Sync", &DataModel::givingTransactions, &PlayerData::givingAccount, "0.00"},
        {"spending", &DataModel::givingTransactions, &PlayerData::givingAccount, "0.00"},
    };
    signInAs("42", "tok");
    service.on("addtransaction", kSaved);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // A fresh child for each word. Without it the "12.50" from the row before would still be
        // there, and the balance check would pass even if this row wrote nothing.
        auto amy = makeSaver("7", "Amy");
        loadPlayers({amy});
        dm->apply([&](DataModel& m) {
            m.spendingTransactions = {makeTransaction("s1", "Spending")};
            m.givingTransactions = {makeTransaction("g1", "Giving")};
            m.savingsTransactions.clear();
        });
        ASSERT_EQ(run(DM_ACTION(addTransactionFP), {"Amy", "4", "Gift", "", c.word}), DataManager::kSuccess);
        settle();
        EXPECT_FALSE(service.last("addtransaction").has("date")) << "an empty date is not sent";
        auto m = model();
        const auto& list = m.*(c.list);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list.back()->id, "t9") << "appended at the end";
        // The record keeps the word as it was given, even where it was filed under giving: a
        // "Sync" addition sits in the giving list with the type "Sync".
        EXPECT_EQ(list.back()->accounttype, c.word);
        EXPECT_EQ(((*latest(amy)).*(c.account))->balance, "12.50");
        // For giving the answer has no matching entry, and the old "3.00" is replaced by "0.00"
        // instead of being kept.
        EXPECT_EQ(((*latest(amy)).*(c.account))->ytdbalance, c.ytd);
        EXPECT_EQ(latest(amy)->savingsAccount->balance, "2.00");
        EXPECT_TRUE(m.savingsTransactions.empty());
    }
}

TEST_F(DataMoneyTest, ATransferRecordsBothSidesAndAnswersBothIds) {
    signInAs("42", "tok");
    auto amy = makeSaver("7", "Amy");
    loadPlayers({amy});
    dm->apply([](DataModel& m) { m.savingsTransactions = {makeTransaction("t1", "Savings")}; });
    // The answers are given out in order, the first to the side that pays and the second to the
    // side that receives. Different ids, balances and times show which answer each stored value
    // came from.
    service.onSequence("addtransaction",
                       {R"({"status":"success","id":"a1","balance":"5","execution_time":"0.1"})",
                        R"({"status":"success","id":"a2","balance":"30.5","execution_time":"0.2"})"});

    // Parameters are as for an addition, with the receiving account as a sixth. The first side is
    // sent as typed, "-10", and the second with the sign turned and two decimals, "10.00".
    EXPECT_EQ(run(DM_ACTION(addTransferFP), {"Amy", "-10", "Move", "2026-12-01", "Spending", "Savings"}),
              DataManager::kSuccess);

    auto sent = service.requestsFor("addtransaction");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].field("amount"), "-10");
    EXPECT_EQ(sent[0].field("accounttype"), "Spending");
    EXPECT_EQ(sent[1].field("amount"), "10.00");
    EXPECT_EQ(sent[1].field("accounttype"), "Savings");
    EXPECT_EQ(sent[1].field("note"), "Move");
    EXPECT_EQ(sent[1].field("date"), "2026-12-01");
    EXPECT_EQ(dm->getLastResponse(), "a1,a2");
    EXPECT_EQ(dm->getLastExecutionTime(), "0.1") << "the first answer's";
    auto m = model();
    ASSERT_EQ(m.spendingTransactions.size(), 1u);
    EXPECT_EQ(m.spendingTransactions[0]->amount, "-10");
    ASSERT_EQ(m.savingsTransactions.size(), 2u);
    EXPECT_EQ(m.savingsTransactions[1]->id, "a2") << "a transfer appends to savings";
    EXPECT_EQ(latest(amy)->spendingAccount->balance, "5.00");
    EXPECT_EQ(latest(amy)->savingsAccount->balance, "30.50");
}

TEST_F(DataMoneyTest, ATransferWhoseSecondSideFailsReportsAProblemAndTheSavedSide) {
    signInAs("42", "tok");
    auto amy = makeSaver("7", "Amy");
    loadPlayers({amy});
    // The first side succeeds and the second is refused. Nothing undoes the first: its transaction
    // and its balance of "5.00" stay in the model, while giving keeps its empty list and its
    // "3.00".
    service.onSequence("addtransaction", {R"({"status":"success","id":"a1","balance":"5"})",
                                          R"({"status":"error","message":"Account locked","code":"T12"})"});

    EXPECT_EQ(run(DM_ACTION(addTransferFP), {"Amy", "-10", "", "", "Spending", "Giving"}),
              DataManager::kProblem);

    EXPECT_EQ(dm->getLastError(), "Account locked");
    EXPECT_EQ(dm->getLastCode(), "T12");
    // The comma stays when the second id is missing, so a reader of this text can tell a
    // half-saved transfer from a complete one such as "a1,a2".
    EXPECT_EQ(dm->getLastResponse(), "a1,") << "the first id, and no second one";
    auto m = model();
    ASSERT_EQ(m.spendingTransactions.size(), 1u);
    EXPECT_EQ(m.spendingTransactions[0]->id, "a1");
    EXPECT_TRUE(m.givingTransactions.empty());
    EXPECT_EQ(latest(amy)->spendingAccount->balance, "5.00");
    EXPECT_EQ(latest(amy)->givingAccount->balance, "3.00");
    // The action itself ends in kProblem. It takes one more state check to turn that into kError.
    settle();
    EXPECT_EQ(dm->getManagerState(), DataManager::kError) << "the screen sees it";
}

TEST_F(DataMoneyTest, AMatchedTransactionQueuesTheSyncUpdateWithSevenParameters) {
    signInAs("42", "tok");
    // No player is loaded in this test, so the transaction is filed without a matching child in
    // the model.
    service.on("addtransaction", kSaved);
    service.on("updatetransaction", R"({"status":"success","syncdate":"2026-12-02","syncid":"L5"})");

    EXPECT_EQ(
        run(DM_ACTION(addTransWithSyncFP), {"Amy", "8", "Bank", "2026-12-01", "Savings", "2026-12-02", "L5"}),
        DataManager::kSuccess);
    EXPECT_EQ(dm->getLastResponse(), "t9");
    auto queue = dm->getActionQueue();
    // Two entries: the finished addition, which is still at the front, and the update it queued
    // behind itself.
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[1].action.name(), "updateTransaction");
    EXPECT_EQ(queue[1].priority, 1);
    // The id "t9" comes from the answer to the addition, so the update can be queued only after
    // that answer. The empty places mean no change and are left out of the request; the bank date
    // and bank id are the last two parameters of the addition.
    EXPECT_EQ(queue[1].params, (std::vector<std::string>{"Amy", "t9", "", "", "2026-12-02", "L5", ""}));
    EXPECT_EQ(model().savingsTransactions.back()->id, "t9") << "appended, not put in front";

    settle();  // pops the addition and starts the update
    settle();
    EXPECT_TRUE(dm->getActionQueueEmpty());
    auto update = service.last("updatetransaction");
    EXPECT_EQ(update.field("transactionid"), "t9");
    EXPECT_EQ(update.field("new_syncid"), "L5");
    EXPECT_FALSE(update.has("new_amount"));
    EXPECT_EQ(model().savingsTransactions.back()->syncid, "L5");
}

TEST_F(DataMoneyTest, PreconditionsFailBeforeAnythingIsSent) {
    // All five parameters are given, so the missing login is the one thing that can stop this
    // action.
    EXPECT_EQ(run(DM_ACTION(addTransactionFP), {"Amy", "1", "", "", "Savings"}), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "No active user");
    settle();
    // settle carries the failure over into the error state, and clearing it gives the next case a
    // fresh start. The cases after this sign in first, so they fail on the parameter count and not
    // on the login.
    dm->clearError();

    signInAs("42", "tok");
    EXPECT_EQ(run(DM_ACTION(removeTransaction), {"Amy"}), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "Not enough parameters");
    settle();
    dm->clearError();
    // A transfer needs six parameters. The receiving account is missing here, and the check comes
    // before the first side is sent, so no half transfer can result.
    EXPECT_EQ(run(DM_ACTION(addTransferFP), {"Amy", "1", "", "", "Spending"}), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "Not enough parameters");
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(DataMoneyTest, ARemovalTakesTheTransactionOutAndTheAnsweredBalancesIn) {
    signInAs("42", "tok");
    auto amy = makeSaver("7", "Amy");
    loadPlayers({amy});
    dm->apply([](DataModel& m) {
        m.spendingTransactions = {makeTransaction("s1", "Spending"), makeTransaction("s2", "Spending")};
    });
    service.on("removetransaction",
               R"({"status":"success","balance":"8.00","ytdbalance":"2.00","accounttype":"Spending"})");

    EXPECT_EQ(run(DM_ACTION(removeTransaction), {"Amy", "s1"}), DataManager::kSuccess);
    settle();
    EXPECT_EQ(service.last("removetransaction").field("transactionid"), "s1");
    ASSERT_EQ(model().spendingTransactions.size(), 1u);
    EXPECT_EQ(model().spendingTransactions[0]->id, "s2");
    EXPECT_EQ(latest(amy)->spendingAccount->balance, "8.00");
    EXPECT_EQ(latest(amy)->spendingAccount->ytdbalance, "2.00");

    // An id that is not loaded still brings the balances.
    service.on("removetransaction",
               R"({"status":"success","balance":"6.00","ytdbalance":"1.00","accounttype":"Spending"})");
    // "zz" matches nothing, so s2 stays in the list, yet the balance still moves from "8.00" to
    // "6.00". The balances do not depend on finding the record.
    EXPECT_EQ(run(DM_ACTION(removeTransaction), {"Amy", "zz"}), DataManager::kSuccess);
    settle();
    EXPECT_EQ(model().spendingTransactions.size(), 1u);
    EXPECT_EQ(latest(amy)->spendingAccount->balance, "6.00");

    // Another account type in the answer changes nothing.
    service.on("removetransaction", R"({"status":"success","balance":"0.00","accounttype":"Sync"})");
    // s2 is loaded under spending, but the answer says Sync. The record stays and the balance
    // keeps its "6.00", so it is the answer's account type, not the id, that decides where to
    // look.
    EXPECT_EQ(run(DM_ACTION(removeTransaction), {"Amy", "s2"}), DataManager::kSuccess);
    EXPECT_EQ(model().spendingTransactions.size(), 1u);
    EXPECT_EQ(latest(amy)->spendingAccount->balance, "6.00");
}

TEST_F(DataMoneyTest, AnUpdatedTransactionStaysInItsListWithTheAnsweredFields) {
    signInAs("42", "tok");
    // The test keeps its own pointer to this record to check later that the update replaced it in
    // the list and did not edit it.
    auto held = makeTransaction("v1", "Savings");
    dm->apply([&](DataModel& m) {
        m.savingsTransactions = {held};
        m.syncTransactions = {makeTransaction("L5", "Sync")};
    });
    service.on("updatetransaction",
               R"({"status":"success","amount":"8.00","date":"2026-12-01","syncdate":"2026-12-03",)"
               R"("syncid":"L5","type":"Spending","note":"Bank"})");

    // The last parameter is the new type. It is empty and so not sent, but the answer carries a
    // type of its own, and that one is stored.
    EXPECT_EQ(run(DM_ACTION(updateTransaction), {"Amy", "v1", "8.00", "2026-12-01", "2026-12-03", "L5", ""}),
              DataManager::kSuccess);
    settle();
    EXPECT_FALSE(service.last("updatetransaction").has("new_type"));
    auto m = model();
    // The record's type is now "Spending", but it is not moved: it keeps its place in the savings
    // list until something else rebuilds the lists.
    EXPECT_TRUE(m.spendingTransactions.empty());
    ASSERT_EQ(m.savingsTransactions.size(), 1u);
    const auto& changed = *m.savingsTransactions[0];
    EXPECT_EQ(changed.accounttype, "Spending");
    EXPECT_EQ(changed.amount, "8.00");
    EXPECT_EQ(changed.syncdate, "2026-12-03");
    EXPECT_EQ(changed.syncid, "L5");
    EXPECT_EQ(held->amount, "1.00") << "a screen's copy does not change under it";

    service.on("updatetransaction", R"({"status":"success","note":"Birthday money"})");
    // The note action uses the same request as the full update but sends the note as new_note. L5
    // is in the linked-account list, so the search for the id has to reach that list as well.
    EXPECT_EQ(run(DM_ACTION(updateTransactionNote), {"Amy", "L5", "Birthday money"}), DataManager::kSuccess);
    EXPECT_EQ(service.last("updatetransaction").field("new_note"), "Birthday money");
    EXPECT_EQ(model().syncTransactions[0]->note, "Birthday money");
}

TEST_F(DataMoneyTest, LinkingABankAccountTakesItsBalanceFromTheFoundAccounts) {
    signInAs("42", "tok");
    auto amy = makeSaver("7", "Amy");
    auto ben = makePlayer("8", "Ben");  // no linked-account record
    loadPlayers({amy, ben});
    auto found = std::make_shared<ALAccountData>();
    found->id = "acc-2";
    found->balance = "812.40";
    dm->setALAccounts({found});
    service.on("updateplayer", R"({"status":"success","code":201,"syncid":"acc-2","syncname":"Kids Saver"})");

    // The answer has no balance in it. The "812.40" comes from the found account whose id equals
    // the answered syncid, so the found accounts must be set before the link is saved.
    EXPECT_EQ(run(DM_ACTION(addAccountSyncFP), {"Amy", "acc-2", "Kids Saver"}), DataManager::kSuccess);
    settle();
    EXPECT_EQ(service.last("updateplayer").field("new_syncid"), "acc-2");
    EXPECT_EQ(latest(amy)->syncname, "Kids Saver");
    EXPECT_EQ(latest(amy)->syncAccount->balance, "812.40");
    EXPECT_EQ(dm->getLastCode(), "201");

    service.on("updateplayer", R"({"status":"success","syncid":"other","syncname":"Other"})");
    // No found account has this id, so the old "812.40" must not stay on the child as if it
    // belonged to the new link; it becomes "0.00".
    EXPECT_EQ(run(DM_ACTION(addAccountSyncFP), {"Amy", "other", "Other"}), DataManager::kSuccess);
    settle();
    EXPECT_EQ(latest(amy)->syncAccount->balance, "0.00") << "an account the link did not find";
    // A child linked for the first time, whose loaded record had no linked account, gets one with the
    // found account's balance, so its card reads that balance at once.
    found->id = "other";
    found->balance = "152.37";
    dm->setALAccounts({found});
    EXPECT_EQ(run(DM_ACTION(addAccountSyncFP), {"Ben", "other", "Other"}), DataManager::kSuccess);
    EXPECT_EQ(latest(ben)->syncname, "Other");
    ASSERT_TRUE(latest(ben)->syncAccount);
    EXPECT_EQ(latest(ben)->syncAccount->type, "Sync");
    EXPECT_EQ(latest(ben)->syncAccount->balance, "152.37");
    // Comparing shared pointers compares identity: the savings lookup must hand back the very
    // account record the link created, not a second one with equal values.
    EXPECT_EQ(latest(ben)->getSavingsData(), latest(ben)->syncAccount);
}

// ---- Recurring payments ----

TEST_F(DataMoneyTest, AddingUpdatingAndRemovingRecurringPayments) {
    signInAs("42", "tok");
    auto amy = makePlayer("7", "Amy");
    // The managed player decides whose payments the model lists. Amy's new payment is added to the
    // list, while Ben's is saved by the service and answered with an id but not listed.
    dm->setManagedPlayer(amy);
    service.on("addrecurring", R"({"status":"success","id":"r5"})");

    EXPECT_EQ(run(DM_ACTION(addRecurring),
                  {"Amy", "5.00", "Allowance", "2026-12-01", "2026-12-01", "7", "Spending"}),
              DataManager::kSuccess);
    settle();
    EXPECT_EQ(dm->getLastResponse(), "r5");
    // This is a copy of the list and is used again further down. After the update it must still
    // hold the record with "5.00".
    auto list = model().recurringPayments;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->id, "r5");
    // The answer to an addition carries just the id, so the frequency and the account in the new
    // record come from the parameters.
    EXPECT_EQ(list[0]->frequency, "7");
    EXPECT_EQ(list[0]->account, "Spending");

    service.on("addrecurring", R"({"status":"success","id":"r6"})");
    EXPECT_EQ(run(DM_ACTION(addRecurring), {"Ben", "5.00", "", "2026-12-01", "", "7", "Spending"}),
              DataManager::kSuccess);
    settle();
    EXPECT_EQ(dm->getLastResponse(), "r6");
    EXPECT_EQ(model().recurringPayments.size(), 1u) << "another child's payment is not listed";

    service.on("updaterecurring",
               R"({"status":"success","amount":"6.00","note":"Allowance","startdate":"2026-12-01",)"
               R"("lastdate":"2026-12-08","frequency":"7","account":"Spending"})");
    // Only the amount is given; the five empty places are not sent. The model then takes the
    // answer's values, so the last date becomes "2026-12-08" and not the empty parameter.
    EXPECT_EQ(run(DM_ACTION(updateRecurringPmt), {"Amy", "r5", "6.00", "", "", "", "", ""}),
              DataManager::kSuccess);
    settle();
    EXPECT_FALSE(service.last("updaterecurring").has("new_lastdate"));
    EXPECT_EQ(model().recurringPayments[0]->amount, "6.00");
    EXPECT_EQ(model().recurringPayments[0]->lastdate, "2026-12-08") << "the answer's, not blanked";
    EXPECT_EQ(list[0]->amount, "5.00") << "a screen's copy does not change under it";

    service.on("removerecurring", R"({"status":"success"})");
    // An id that is not in the list is no error: the action succeeds and r5 stays.
    EXPECT_EQ(run(DM_ACTION(removeRecur), {"Amy", "nope"}), DataManager::kSuccess);
    settle();
    EXPECT_EQ(model().recurringPayments.size(), 1u);
    EXPECT_EQ(run(DM_ACTION(removeRecur), {"Amy", "r5"}), DataManager::kSuccess);
    EXPECT_TRUE(model().recurringPayments.empty());
}

TEST_F(DataMoneyTest, TheCatchUpPaysWholePeriodsInWholeCents) {
    // Fixes the day the catch-up counts to, without which the expected sums would grow with the
    // real clock.
    testkit::FixedToday today(2017, 3, 16);
    struct Case {
        const char* amount;
        const char* lastdate;
        const char* frequency;
        const char* paid;  // "" when not due
        const char* newLastDate;
    };
    // Whole periods are the days since the last date divided by the frequency, rounded down. From
    // 1 March to 16 March is 15 days, so a weekly 10.00 is paid twice and dated 14 days on, to 15
    // March; the day left over counts next time. Sums must be in whole cents: 15 times 29 cents is
    // 4.35, where binary fractions could lose a cent. The longest row is 36525 days, far too many
    // cents for 32 bits.
    const Case cases[] = {
        {"10.00", "2017-03-01", "7", "20.00", "2017-03-15"},  // 15 days: two weeks, one day left over
        {"1.50", "2017-03-01 00:00:00", "1", "22.50", "2017-03-16"},
        {"0.29", "2017-03-15", "1", "0.29", "2017-03-16"},
        {"0.29", "2017-03-01", "1", "4.35", "2017-03-16"},
        {"0.25", "2017-03-15", "1", "0.25", "2017-03-16"},
        {"99999999.99", "1917-03-16", "1", "3652499999634.75", "2017-03-16"},
        {"5.00", "2017-03-16", "1", "", ""},  // today
        {"5.00", "2017-04-01", "1", "", ""},  // later
        {"5.00", "2017-03-10", "7", "", ""},  // six days of a week
        {"5.00", "2017-03-01", "0", "", ""},
        {"5.00", "2017-03-01", "", "", ""},
        {"5.00", "2017-03-01", "x", "", ""},
        {"5.00", "2017-03-01", "-7", "", ""},
        {"5.00", "", "1", "", ""},
        {"5.00", "0000-00-00", "1", "", ""},
        {"5.00", "2017-02-30", "1", "", ""},
        {"5.00", "someday", "1", "", ""},
    };
    signInAs("42", "tok");
    // A payment record here names no child, so the income goes to the current player; the "Amy" in
    // the notification comes from this line.
    dm->setCurrentPlayer(makePlayer("7", "Amy"));
    service.on("addnotification", R"({"status":"success","notificationid":"n1"})");
    service.on("updaterecurring", R"({"status":"success"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " from '" + c.lastdate + "' every '" + c.frequency + "'");
        // The counts below are per row, so requests from earlier rows must be dropped first.
        service.clearRequests();
        auto payment = makePayment("r1", c.amount, c.lastdate, c.frequency);
        dm->apply([&](DataModel& m) { m.recurringPayments = {payment}; });
        testkit::LogCapture log;

        ASSERT_EQ(run(DM_ACTION(updateRecurringPmtsFP), {}), DataManager::kSuccess);
        settle();

        // A payment that is not due, or has a date or frequency that cannot be used, is passed
        // over. The action still succeeds and sends nothing at all.
        if (*c.paid == '\0') {
            EXPECT_EQ(service.count("addnotification"), 0u);
            EXPECT_EQ(service.count("updaterecurring"), 0u);
            continue;
        }
        // All periods due are paid in one notification with the total, so two weeks of 10.00
        // arrive as a single 20.00.
        ASSERT_EQ(service.count("addnotification"), 1u);
        auto income = service.last("addnotification");
        EXPECT_EQ(income.field("amount"), c.paid);
        EXPECT_EQ(income.field("playername"), "Amy");
        EXPECT_EQ(income.field("target"), "Player");
        EXPECT_EQ(income.field("type"), "Income");
        EXPECT_EQ(income.field("note"), "Allowance r1");
        EXPECT_FALSE(income.has("transactionid"));
        ASSERT_EQ(service.count("updaterecurring"), 1u);
        auto dated = service.last("updaterecurring");
        EXPECT_EQ(dated.field("recurringid"), "r1");
        // The new date is the old one moved by whole periods, not today. For the weekly row that
        // is 15 March, one day before today, so the spare day is not lost.
        EXPECT_EQ(dated.field("new_lastdate"), c.newLastDate);
        for (const char* unchanged :
             {"new_amount", "new_note", "new_startdate", "new_frequency", "new_account"})
            EXPECT_FALSE(dated.has(unchanged)) << unchanged;
        // The catch-up does not write the new date into the loaded record. A second run on the
        // same model therefore finds the same payments due again.
        EXPECT_EQ(payment->lastdate, c.lastdate) << "the model waits for the next load";
    }
}

TEST_F(DataMoneyTest, ACatchUpPaymentWithoutADateIsSkippedWithALogLine) {
    testkit::FixedToday today(2017, 3, 16);
    signInAs("42", "tok");
    dm->setCurrentPlayer(makePlayer("7", "Amy"));
    dm->apply([](DataModel& m) {
        // r1 has no date and comes first, so the test shows that a skipped payment does not hold
        // up the next. r2 is exactly seven days old, which is one full week and therefore due.
        m.recurringPayments = {makePayment("r1", "5.00", "", "7"),
                               makePayment("r2", "5.00", "2017-03-09", "7")};
    });
    service.on("addnotification", R"({"status":"success"})");
    service.on("updaterecurring", R"({"status":"success"})");
    testkit::LogCapture log;

    EXPECT_EQ(run(DM_ACTION(updateRecurringPmtsFP), {}), DataManager::kSuccess);
    EXPECT_TRUE(log.contains("DM: recurring payment r1 skipped: its last date is not a date"));
    ASSERT_EQ(service.count("addnotification"), 1u);
    EXPECT_EQ(service.last("updaterecurring").field("recurringid"), "r2");
}

TEST_F(DataMoneyTest, ACatchUpStopsAtAFailedNotificationButGoesOnPastAFailedDateUpdate) {
    testkit::FixedToday today(2017, 3, 16);
    signInAs("42", "tok");
    dm->setCurrentPlayer(makePlayer("7", "Amy"));
    auto three = RecordList<RecurringData>{makePayment("r1", "1.00", "2017-03-15", "1"),
                                           makePayment("r2", "2.00", "2017-03-15", "1"),
                                           makePayment("r3", "3.00", "2017-03-15", "1")};
    dm->apply([&](DataModel& m) { m.recurringPayments = three; });
    // The third answer is a success, so r3 would go through if the run reached it. That it is not
    // sent shows that the run stopped at r2.
    service.onSequence("addnotification",
                       {R"({"status":"success"})", R"({"status":"error","message":"Too many","code":"N3"})",
                        R"({"status":"success"})"});
    service.on("updaterecurring", R"({"status":"success"})");

    EXPECT_EQ(run(DM_ACTION(updateRecurringPmtsFP), {}), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "Too many");
    EXPECT_EQ(dm->getLastCode(), "N3");
    auto paid = service.requestsFor("addnotification");
    // For each payment the notification goes first and the date update second. r2's notification
    // fails, so its date is not moved and it stays due for a later run.
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].field("amount"), "1.00");
    EXPECT_EQ(paid[1].field("amount"), "2.00");
    auto dated = service.requestsFor("updaterecurring");
    ASSERT_EQ(dated.size(), 1u) << "only the first was paid and dated forward";
    EXPECT_EQ(dated[0].field("recurringid"), "r1");
    settle();
    dm->clearError();

    // A failed date update is recorded but the run goes on and succeeds.
    service.clearRequests();
    service.on("addnotification", R"({"status":"success"})");
    // Now the first date update fails. All three payments are due again because the model still
    // holds their old dates.
    service.onSequence("updaterecurring",
                       {R"({"status":"error","message":"Busy","code":"R1"})", R"({"status":"success"})"});
    EXPECT_EQ(run(DM_ACTION(updateRecurringPmtsFP), {}), DataManager::kSuccess);
    EXPECT_EQ(service.count("addnotification"), 3u);
    EXPECT_EQ(service.count("updaterecurring"), 3u);
    // The run succeeds, yet the error text and code of the failed date update remain readable.
    // Code that wants to know whether the catch-up worked has to look at the state, not at the
    // last error.
    EXPECT_EQ(dm->getLastError(), "Busy");
    EXPECT_EQ(dm->getLastCode(), "R1");
}

TEST_F(DataMoneyTest, ACatchUpNeedsAPlayerOnlyWhenThereIsSomethingToPay) {
    EXPECT_EQ(run(DM_ACTION(updateRecurringPmtsFP), {}), DataManager::kSuccess);
    settle();
    // The date is long past, so the payment is due on any real day and the test needs no fixed
    // date.
    dm->apply([](DataModel& m) { m.recurringPayments = {makePayment("r1", "1.00", "2017-03-15", "1")}; });
    // Nobody is signed in here either, but the error names the missing player, and nothing is
    // sent.
    EXPECT_EQ(run(DM_ACTION(updateRecurringPmtsFP), {}), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "No active player");
    EXPECT_TRUE(service.requests().empty());
}

// ---- Account update and goal reset ----

TEST_F(DataMoneyTest, TheAccountWordChoosesWhichAccountOfEveryPlayerOfThatNameChanges) {
    // This action has its own words, such as "Wallet" and "Saving", unlike those for additions. A
    // word that matches no account, like "savings", changes nothing, whereas an addition would
    // file it under giving.
    struct Case {
        const char* word;
        std::shared_ptr<AccountData> PlayerData::*account;  // null: none
    };
    const Case cases[] = {
        {"Wallet", &PlayerData::spendingAccount},
        {"Saving", &PlayerData::savingsAccount},
        {"Charity", &PlayerData::givingAccount},
        {"Sync", &PlayerData::syncAccount},
        {"Youth Savers", &PlayerData::syncAccount},  // the login's name for the linked account
        {"savings", nullptr},
    };
    auto login = signInAs("42", "tok");
    // The login is copied, given the name and published again, so the one already handed out stays
    // as it was.
    auto withLinkName = std::make_shared<LoginData>(*login);
    withLinkName->ysa_name = "Youth Savers";
    SceneManager::setCurrentLogin(withLinkName);
    service.on("updateaccount",
               R"({"status":"success","balance":"50.00","goal":"20.00","note":"Bike","start":"2026-01-01",)"
               R"("end":"2026-12-31","ytdbalances":[{"accounttype":"Wallet","balance":"9.00"}]})");
    service.on("resetaccount", R"({"status":"success","goal":"0.00","note":"","start":"","end":""})");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        auto amy = makeSaver("7", "Amy");
        // Players are matched by name, not by id, so both children called Amy must change. Ben
        // must not.
        auto twin = makeSaver("8", "Amy");
        auto ben = makeSaver("9", "Ben");
        loadPlayers({amy, twin, ben});
        // Checks that the accounts other than the named one still hold the goal they were built
        // with. With a null pointer no account is left out, so all four are checked.
        auto untouched = [](const PlayerData& p, std::shared_ptr<AccountData> PlayerData::*except) {
            for (auto slot : {&PlayerData::spendingAccount, &PlayerData::savingsAccount,
                              &PlayerData::givingAccount, &PlayerData::syncAccount}) {
                if (slot != except) {
                    EXPECT_EQ((p.*slot)->goal, "old goal");
                }
            }
        };

        // The balance parameter is empty and not sent, but the answer has one, and its "50.00" is
        // stored all the same.
        ASSERT_EQ(
            run(DM_ACTION(updateAccount), {"Amy", c.word, "", "20.00", "Bike", "2026-01-01", "2026-12-31"}),
            DataManager::kSuccess);
        settle();
        EXPECT_EQ(service.last("updateaccount").field("accounttype"), c.word);
        EXPECT_FALSE(service.last("updateaccount").has("new_balance"));
        for (const auto& p : {amy, twin}) {
            untouched(*latest(p), c.account);
            // Must come before the next line, because using a null member pointer is undefined
            // behaviour.
            if (!c.account)
                continue;
            const AccountData& a = *((*latest(p)).*(c.account));
            EXPECT_EQ(a.balance, "50.00");
            EXPECT_EQ(a.goal, "20.00");
            EXPECT_EQ(a.note, "Bike");
            EXPECT_EQ(a.end, "2026-12-31");
            // The answer lists the year-to-date balance for "Wallet" alone. For the other words it
            // becomes empty, not "0.00" as after an addition.
            EXPECT_EQ(a.ytdbalance, std::string(c.word) == "Wallet" ? "9.00" : "");
        }
        untouched(*latest(ben), nullptr);

        // Works on the records the update has just changed, so the named account goes from "20.00"
        // to "0.00" while the others must still show the goal they started with.
        ASSERT_EQ(run(DM_ACTION(resetGoal), {"Amy", c.word}), DataManager::kSuccess);
        settle();
        for (const auto& p : {amy, twin}) {
            untouched(*latest(p), c.account);
            if (c.account) {
                EXPECT_EQ(((*latest(p)).*(c.account))->goal, "0.00");
                EXPECT_EQ(((*latest(p)).*(c.account))->note, "");
            }
        }
        untouched(*latest(ben), nullptr);
    }
}

// ---- Profile and password ----

TEST_F(DataMoneyTest, APasswordResetIsSentWithoutALoginAndQueuesTheClearing) {
    service.on("resetuserpassword", R"({"status":"success","execution_time":"0.04"})");
    testkit::LogCapture log;

    EXPECT_EQ(run(DM_ACTION(resetPassword), {"ann@example.com"}), DataManager::kSuccess);

    auto sent = service.last("resetuserpassword");
    EXPECT_EQ(sent.field("email"), "ann@example.com");
    EXPECT_FALSE(sent.has("token"));
    auto queue = dm->getActionQueue();
    // The reset itself, still at the front, and the clearing it queued after the service accepted
    // it.
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.back().action.name(), "deleteAll");
    EXPECT_TRUE(log.contains("Reset password begun with param: {***}"));
    EXPECT_TRUE(log.contains("Reset successful!"));
    for (const std::string& line : log.lines()) {
        // rfind with position 0 can only match at the start, so this picks the lines beginning
        // with "Reset" and checks that no part of the address is in them.
        if (line.rfind("Reset", 0) == 0) {
            EXPECT_EQ(line.find("ann"), std::string::npos) << "the address is personal: " << line;
        }
    }
    settle();
    // Empties the queue so that the next part counts from zero. The single entry expected there is
    // then the failed reset itself.
    dm->clearActionQueue();

    service.on("resetuserpassword", R"({"status":"error","message":"Unknown user","code":"U4"})");
    EXPECT_EQ(run(DM_ACTION(resetPassword), {"bob@example.com"}), DataManager::kProblem);
    EXPECT_TRUE(log.contains("Rest failed with error: Unknown user code: U4"));
    EXPECT_EQ(dm->getActionQueue().size(), 1u) << "no clearing after a failure";
    settle();
    dm->clearError();
    EXPECT_EQ(run(DM_ACTION(resetPassword), {}), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "Not enough parameters");
}

TEST_F(DataMoneyTest, AnAccountChangeSavesTheLoginOnlyWhenAFieldWasGiven) {
    auto before = signInAs("42", "tok", "ann@example.com", "0123456789abcdef0123456789abcdef");
    auto settings = engine::Settings::shared();
    service.on("updateuser", R"({"status":"success"})");

    // With every field empty the request still goes out, but the login stays the same object and
    // nothing is written to the settings.
    EXPECT_EQ(run(DM_ACTION(updateUser), {"", "", "", ""}), DataManager::kSuccess);
    settle();
    EXPECT_EQ(service.count("updateuser"), 1u) << "sent all the same";
    EXPECT_EQ(DataManager::getCurrentLogin(), before);
    EXPECT_EQ(settings->getString(LoginData::kStorageKey), "") << "nothing saved";

    // Just the fourth field is given. The new login must take over the email from the old one, and
    // now it is saved.
    EXPECT_EQ(run(DM_ACTION(updateUser), {"", "", "", "T"}), DataManager::kSuccess);
    settle();
    auto after = DataManager::getCurrentLogin();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->subscription, "T");
    EXPECT_EQ(after->email, "ann@example.com");
    EXPECT_EQ(before->subscription, "") << "the published login is replaced, not changed";
    EXPECT_NE(settings->getString(LoginData::kStorageKey), "");

    EXPECT_EQ(run(DM_ACTION(updateUser), {"new@example.com", "fedcba9876543210fedcba9876543210", "", ""}),
              DataManager::kSuccess);
    settle();
    // Read again, because each change publishes a new login and the earlier pointer would still
    // show the old email. The subscription "T" from the change before must have been carried over.
    after = DataManager::getCurrentLogin();
    EXPECT_EQ(after->email, "new@example.com");
    EXPECT_EQ(after->md5Password, "fedcba9876543210fedcba9876543210");
    EXPECT_EQ(after->subscription, "T");
    // A fresh login read back from the settings shows that the saved copy has the new values too,
    // not just the one in memory.
    LoginData saved;
    ASSERT_TRUE(saved.recoverLogin());
    EXPECT_EQ(saved.email, "new@example.com");
    EXPECT_EQ(saved.md5Password, "fedcba9876543210fedcba9876543210");
}

TEST_F(DataMoneyTest, APlayerChangeWritesOnlyTheFieldsGiven) {
    signInAs("42", "tok");
    auto anna = makePlayer("7", "Anna");
    // The players are not loaded yet, so latest returns anna herself and these lines set her
    // fields. After loading, changes would have to go through an action.
    latest(anna)->birthday = "2015-04-01";
    latest(anna)->avatarid = "3";
    latest(anna)->agerange = "5-8";
    auto ben = makePlayer("8", "Ben");
    loadPlayers({anna, ben});
    dm->setCurrentPlayer(ben);
    service.on("updateplayer", R"({"status":"success","hidden":"True"})");

    // The first parameter finds the child and the rest are new values, with the hidden flag
    // fourth. Ben is the current player, so this also covers a change to someone else.
    EXPECT_EQ(run(DM_ACTION(updatePlayer), {"Anna", "", "", "True", "", ""}), DataManager::kSuccess);
    settle();
    auto sent = service.last("updateplayer");
    EXPECT_EQ(sent.field("new_hidden"), "True");
    for (const char* unchanged : {"new_playername", "new_birthday", "new_avatarid", "new_agerange"})
        EXPECT_FALSE(sent.has(unchanged)) << unchanged;
    EXPECT_EQ(latest(anna)->hidden, "True");
    EXPECT_EQ(latest(anna)->playername, "Anna");
    EXPECT_EQ(latest(anna)->birthday, "2015-04-01");
    EXPECT_EQ(latest(anna)->avatarid, "3");
    EXPECT_EQ(latest(anna)->agerange, "5-8");

    service.on("updateplayer", R"({"status":"success","playername":"Benny"})");
    EXPECT_EQ(run(DM_ACTION(updatePlayer), {"Ben", "Benny", "", "", "7", ""}), DataManager::kSuccess);
    settle();
    // The change made a new record for Ben, and the current player must point to that one;
    // otherwise screens would go on showing the old name.
    EXPECT_EQ(dm->getCurrentPlayer(), latest(ben));
    EXPECT_EQ(SceneManager::getCurrentPlayer(), dm->getCurrentPlayer()) << "the shell follows the change";
    EXPECT_EQ(ben->playername, "Ben") << "a record already handed out never changes";
    EXPECT_EQ(latest(ben)->playername, "Benny");
    // The answer holds just the name, so the avatar comes from the parameters.
    EXPECT_EQ(latest(ben)->avatarid, "7");
    EXPECT_EQ(latest(ben)->hidden, "False");

    // An unknown name is no error. The service still answers with "Benny", but no child matches,
    // so both records stay as they were.
    EXPECT_EQ(run(DM_ACTION(updatePlayer), {"Nobody", "X", "", "", "", ""}), DataManager::kSuccess);
    EXPECT_EQ(latest(anna)->playername, "Anna");
    EXPECT_EQ(latest(ben)->playername, "Benny");
}
