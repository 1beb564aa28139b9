// What the demo service keeps: saves survive a restart and a killed service, a transfer moves money
// between two accounts, a chore walked through its life by the data manager's actions ends approved with
// its reward paid once; and what it refuses: another family's players, an expired or unknown token,
// which the records and the data manager repair by signing in again.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include "support/CheckoutDirs.h"

#include <fstream>

#include "DemoFixture.h"
#include "api/AccountData.h"
#include "api/AddTransactionData.h"
#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/GetGenericData.h"
#include "api/GetTransactionsData.h"
#include "api/OwnerData.h"
#include "api/PlayerData.h"
#include "api/TransactionData.h"
#include "api/UpdateGameData.h"
#include "api/UpdateNotificationData.h"
#include "api/UpdatePlayerData.h"
#include "core/GlobalConfigs.h"
#include "data/ChoreCycle.h"
#include "data/DataModel.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn below so that the
// spawned service inherits this test's environment.
extern char** environ;

using namespace demotest;

namespace {

class DemoState : public DemoFixture {
  protected:
    // The player's account as the service reports it now.
    std::shared_ptr<AccountData> account(const std::string& player, const std::string& type) {
        // Asks the service anew on each call, so a balance comes from what it has stored and not
        // from the data manager's model. A login must be in place first.
        OwnerData request;
        if (!request.load())
            return nullptr;
        // A failed load and a name the signed-in family does not have both end in null.
        for (const auto& p : request.players) {
            if (p->playername != player)
                continue;
            if (type == "Spending")
                return p->spendingAccount;
            if (type == "Savings")
                return p->savingsAccount;
            // Every type other than the two above lands here, so a misspelt type reads the giving
            // account instead of failing.
            return p->givingAccount;
        }
        return nullptr;
    }
    size_t transactionsNoted(const std::string& player, const std::string& type, const std::string& note) {
        GetTransactionsData request(player, type);
        // EXPECT and not ASSERT, since the fatal form returns without a value and cannot stand in
        // a function that returns a count.
        EXPECT_TRUE(request.load());
        // Counts exact matches of the note, so a saving that was booked twice shows as 2 and a
        // lost one as 0. Each test picks its own note for this.
        return size_t(std::count_if(request.transactions.begin(), request.transactions.end(),
                                    [&](const auto& t) { return t->note == note; }));
    }
};

}  // namespace

TEST_F(DemoState, ADepositOutlivesARestart) {
    ASSERT_TRUE(signInRecord());
    // Kept as text from before the deposit, because the check after the restart needs the
    // difference and not just the end balance.
    const std::string before = account("Leo", "Savings")->balance;
    AddTransactionData deposit("Leo", "7.25", "Birthday money", "", "Savings");
    ASSERT_TRUE(deposit.save());

    restartDemo();  // the token was kept too: the same login goes on
    auto after = account("Leo", "Savings");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->balance, deposit.balance);
    // The line above compares the balance text exactly with the one the saved record holds. This
    // one subtracts doubles, where 7.25 may come out a hair off, so it allows an error far below a
    // cent.
    EXPECT_NEAR(std::stod(after->balance) - std::stod(before), 7.25, 1e-9);
    EXPECT_EQ(transactionsNoted("Leo", "Savings", "Birthday money"), 1u);
}

TEST_F(DemoState, AResetSeedsAfreshAndTheDatabaseRunsInWalMode) {
    EXPECT_EQ(demo->database().query("PRAGMA journal_mode")[0]["journal_mode"], "wal");
    ASSERT_TRUE(signInRecord());
    AddTransactionData deposit("Leo", "9.99", "Found money", "", "Spending");
    ASSERT_TRUE(deposit.save());
    // The old service has to be gone before the next one opens the same folder. Assigning the new
    // pointer alone would construct the second service first and destroy the first one after it.
    demo.reset();
    demo::DemoOptions options;
    options.dataDir = folder.path();
    options.passwordIterations = 1000;
    options.reset = true;
    demo = std::make_unique<demo::DemoService>(options);
    GlobalConfigs::API_URL = demo->apiUrl();  // the certificates stay: the asset still holds the CA
    ASSERT_TRUE(signInRecord());
    // The missing note shows the old rows are gone. Maya's balance on the next line shows the seed
    // was written again, and not that the tables were merely emptied.
    EXPECT_EQ(transactionsNoted("Leo", "Spending", "Found money"), 0u);
    EXPECT_EQ(account("Maya", "Spending")->balance, "47.01");
}

TEST_F(DemoState, ADepositOutlivesAKilledServiceProgram) {
    demo.reset();  // seeded; the program below serves the same folder
    const std::string urlFile = folder.path() + "url";
    const std::string program = testkit::binaryDir() + "/coinwick_demo_service";
    std::vector<std::string> args = {program, "--data", folder.path(), "--url-file", urlFile};
    // posix_spawn wants a null-terminated array of mutable char pointers. These point into the
    // strings of args, so args must stay alive and unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The result is an error number, with 0 for success; errno is not the thing to read here. The
    // program is given by its full path, as no PATH search is made.
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    // The program writes its address once it answers; wait for that (bounded), not for a fixed time.
    std::string url;
    // At most 600 rounds of 50 ms, so about 30 seconds. The file is opened anew in each round
    // because it may not exist yet, and a failed open leaves url empty.
    for (int i = 0; i < 600 && url.empty(); ++i) {
        std::ifstream in(urlFile);
        std::getline(in, url);
        if (url.empty())
            usleep(50 * 1000);
    }
    ASSERT_FALSE(url.empty());
    GlobalConfigs::API_URL = url;  // the program keeps the folder's CA, which the asset already holds

    ASSERT_TRUE(signInRecord());
    AddTransactionData deposit("Maya", "3.10", "Tooth fairy", "", "Savings");
    // The result is only noted here and asserted after the kill. An assertion at this point would
    // leave the test with the program still running.
    const bool saved = deposit.save();
    ::kill(pid, SIGKILL);  // no clean shutdown: only what was committed may count
    // Reaps the child and makes sure it has ended before startDemo() opens the same folder.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(saved);

    startDemo();
    ASSERT_TRUE(signInRecord());
    auto after = account("Maya", "Savings");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->balance, deposit.balance);
    EXPECT_EQ(transactionsNoted("Maya", "Savings", "Tooth fairy"), 1u);
}

TEST_F(DemoState, ATransferChangesBothAccounts) {
    // The tests here that go on with data manager actions use signIn(); those that only send
    // records use signInRecord().
    ASSERT_TRUE(signIn());
    run(DM_ACTION(loadPlayersForUser));
    const double spending = std::stod(account("Maya", "Spending")->balance);
    const double savings = std::stod(account("Maya", "Savings")->balance);
    // The amount is negative as seen from the first account: -4.00 takes 4.00 from Spending and
    // adds 4.00 to Savings. The note is booked on both sides, as the counts below check.
    run(DM_ACTION(addTransferFP), {"Maya", "-4.00", "To my bike", "", "Spending", "Savings"});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    EXPECT_NEAR(std::stod(account("Maya", "Spending")->balance), spending - 4.00, 1e-9);
    EXPECT_NEAR(std::stod(account("Maya", "Savings")->balance), savings + 4.00, 1e-9);
    EXPECT_EQ(transactionsNoted("Maya", "Spending", "To my bike"), 1u);
    EXPECT_EQ(transactionsNoted("Maya", "Savings", "To my bike"), 1u);
}

TEST_F(DemoState, AChoreWalkedThroughItsLifeEndsApprovedWithTheRewardPaidOnce) {
    ASSERT_TRUE(signIn());
    run(DM_ACTION(loadHome));
    settle();
    const double before = std::stod(account("Leo", "Spending")->balance);
    run(DM_ACTION(addChore),
        {"Leo", "2", "0", demo::todayDate(), "Sweep the porch", "1.25", "", "Sweep the porch", "ANY"});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    settle();

    // Loads the home data again and finds the chore by its description, or gives null. Fetching
    // after every step means the status checked comes from a reload and not from an object the
    // step itself may have changed.
    auto fresh = [&] {
        run(DM_ACTION(loadHome));
        settle();
        return dm->read([](const DataModel& m) {
            for (const auto& c : m.userChores) {
                if (c->description == "Sweep the porch")
                    return c;
            }
            return std::shared_ptr<ChoreData>();
        });
    };
    auto chore = fresh();
    ASSERT_TRUE(chore);
    ASSERT_EQ(chore->activechores.size(), 1u);
    EXPECT_EQ(chore->activechores[0]->status, "Assigned");

    ChoreCycle::handIn(*dm, *chore, *chore->activechores[0]);
    settle();
    chore = fresh();
    ASSERT_TRUE(chore);
    ASSERT_EQ(chore->activechores.size(), 1u);
    EXPECT_EQ(chore->activechores[0]->status, "Submitted");
    EXPECT_EQ(chore->submitted, "1");
    // Kept so that the row itself can be looked up after the approval, past the data manager's
    // view of it.
    const std::string occurrenceId = chore->activechores[0]->id;

    ChoreCycle::approve(*dm, *chore, *chore->activechores[0]);
    settle();
    chore = fresh();
    ASSERT_TRUE(chore);
    // Approved: no longer waiting, but still listed, so the year's chore earnings count it.
    ASSERT_EQ(chore->activechores.size(), 1u);
    EXPECT_EQ(chore->activechores[0]->status, "Approved");
    EXPECT_EQ(chore->approved, "1");
    auto rows =
        demo->database().query("SELECT status FROM occurrences WHERE id = ?", {std::stoll(occurrenceId)});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["status"], "Approved");
    // A second payment would make this before + 2.50. The count on the next line also catches a
    // double booking, since the payment carries the chore's text as its note.
    EXPECT_NEAR(std::stod(account("Leo", "Spending")->balance), before + 1.25, 1e-9);
    EXPECT_EQ(transactionsNoted("Leo", "Spending", "Sweep the porch"), 1u);
}

TEST_F(DemoState, AnotherFamilysPlayersAreRefusedAndLeftAlone) {
    ASSERT_TRUE(signInRecord(demo::DemoSeed::secondFamilyLogin()));
    // Taken after the sign-in, so that whatever signing in writes is in both dumps and only the
    // attempts can make them differ.
    const std::string untouched = databaseDump(demo->database());
    // Pairs a label for the failure trace with a call that builds its record, sends it and returns
    // whether the service accepted it.
    struct Attempt {
        const char* what;
        std::function<bool()> send;
    };
    const std::vector<Attempt> attempts = {
        {"read the transactions", [] { return GetTransactionsData("Maya", "Spending").load(); }},
        {"deposit", [] { return AddTransactionData("Maya", "100.00", "", "", "Spending").save(); }},
        {"rename", [] { return UpdatePlayerData("Maya", "Mine now", "", "", "", "").save(); }},
        {"player home",
         [] {
             // This one names the player by id where most others use the name, so the refusal has
             // to hold for both ways of naming a player.
             return GetGenericData("getplayerhome", {{"playerid", "1"}}, "data").load();
         }},
        {"notification", [] { return UpdateNotificationData("1", "Approved", "", "", "").save(); }},
        {"game data",
         [] { return UpdateGameData("Maya", "SnoutlyPoints", "SnoutlyPoints", "999999").save(); }},
    };
    // EXPECT keeps the loop going, so one accepted attempt does not hide the others.
    for (const auto& attempt : attempts) {
        SCOPED_TRACE(attempt.what);
        EXPECT_FALSE(attempt.send());
    }
    // Ids of another family's transactions read as nothing.
    GetTransactionsData byIds("1,2,3");
    // Unlike the attempts above, this request succeeds and simply finds nothing.
    ASSERT_TRUE(byIds.load());
    EXPECT_TRUE(byIds.transactions.empty());
    // A request that was refused but had already written something would show up here.
    EXPECT_EQ(databaseDump(demo->database()), untouched);
}

TEST_F(DemoState, AnExpiredTokenIsRenewedByTheRecordAndTheActionGoesOn) {
    ASSERT_TRUE(signIn());
    const std::string oldToken = DataManager::getCurrentLogin()->token;
    // Expires every token in the table behind the client's back; the login in memory still holds
    // the old one.
    demo->database().run("UPDATE tokens SET expires = 0");
    run(DM_ACTION(loadPlayersForUser));
    // No settle() comes before this check: the renewal and the repeated load are over when run()
    // returns, and the manager sees only success.
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    ASSERT_TRUE(DataManager::getCurrentLogin());
    EXPECT_NE(DataManager::getCurrentLogin()->token, oldToken);
    EXPECT_EQ(dm->read([](const DataModel& m) { return m.players.size(); }), 3u);
}

TEST_F(DemoState, ATokenNeverIssuedMakesTheDataManagerSignInAgain) {
    ASSERT_TRUE(signIn());
    // Changes the token on the client side only, so the service gets one it has no row for.
    DataManager::getCurrentLogin()->token = "0123456789abcdef";
    run(DM_ACTION(loadPlayersForUser));
    // Here the refusal does reach the manager, unlike an expired token, and its code is still the
    // last one when run() returns.
    EXPECT_EQ(dm->getLastCode(), "A08");
    settle();  // the fresh sign-in the manager put in front, then the action again
    ASSERT_TRUE(DataManager::getCurrentLogin());
    EXPECT_NE(DataManager::getCurrentLogin()->token, "0123456789abcdef");
    EXPECT_EQ(dm->read([](const DataModel& m) { return m.players.size(); }), 3u);
}
