// Account linking against the demo service's simulated bank, through the data manager's actions: the
// credentials are accepted after a chain of "still working" polls (each after its pause), one challenge
// question comes before the accounts, and wrong credentials or answers are denied.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DemoFixture.h"
#include "api/ALAccountData.h"
#include "api/ALDetailStatus.h"
#include "api/ALMFAData.h"
#include "api/AccountData.h"
#include "api/PlayerData.h"
#include "api/TransactionData.h"
#include "data/DataModel.h"
#include "tools/demo-service/DemoRequest.h"

using namespace demotest;

namespace {

class DemoLink : public DemoFixture {
  protected:
    void SetUp() override {
        DemoFixture::SetUp();
        ASSERT_TRUE(signIn());
        run(DM_ACTION(loadPlayersForUser));
        settle();
    }
    std::vector<std::string> credentials(const std::string& user, const std::string& password) {
        return {"CRED-USER", user, "CRED-PASS", password};
    }
    int detail() {
        return dm->read([](const DataModel& m) { return m.detailStatus; });
    }
    size_t linkJobs() { return demo->database().query("SELECT 1 FROM link_jobs").size(); }
    // Through the bank's sign-in and question to its accounts, then Maya's savings linked to `which`.
    void linkMaya(size_t which) {
        run(DM_ACTION(loginAccountLink),
            credentials(demo::DemoSeed::bankUser(), demo::DemoSeed::bankPassword()));
        settle();
        run(DM_ACTION(submitALMFA), {"guid", "MFA-1", "value", demo::DemoSeed::bankAnswer()});
        auto accounts = dm->read([](const DataModel& m) { return m.alAccounts; });
        ASSERT_GT(accounts.size(), which);
        run(DM_ACTION(addAccountSyncFP), {"Maya", accounts[which]->id, accounts[which]->name});
        ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
        settle();
    }
    std::vector<demo::SqlRow> rows(const std::string& accountType) {
        return demo->database().query(
            "SELECT t.* FROM transactions t JOIN players p ON p.id = t.player_id WHERE p.playername = 'Maya' "
            "AND t.accounttype = ? ORDER BY t.date, t.id",
            {accountType});
    }
    int64_t balance(const std::string& type) {
        return demo->database()
            .one(
                "SELECT a.balance FROM accounts a JOIN players p ON p.id = a.player_id WHERE p.playername = "
                "'Maya' AND a.type = ?",
                {type}, "no account")
            .integer("balance");
    }
};

}  // namespace

TEST_F(DemoLink, CredentialsPollAChallengeThenTheAccounts) {
    run(DM_ACTION(loadCredentials));
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(dm->read([](const DataModel& m) { return m.credentials.size(); }), 2u);

    run(DM_ACTION(loginAccountLink), credentials(demo::DemoSeed::bankUser(), demo::DemoSeed::bankPassword()));
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    EXPECT_EQ(detail(), AL_DETAIL_POLL);
    settle();                     // the poll chain runs to its end
    EXPECT_EQ(pauses.load(), 3);  // two "still working" answers, then the challenge, each poll after a pause
    EXPECT_EQ(detail(), AL_DETAIL_MFA);
    auto challenges = dm->read([](const DataModel& m) { return m.mfaChallenges; });
    ASSERT_EQ(challenges.size(), 1u);
    EXPECT_EQ(challenges[0]->label, "What was the name of your first pet?");

    run(DM_ACTION(submitALMFA), {"guid", challenges[0]->guid, "value", demo::DemoSeed::bankAnswer()});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    EXPECT_EQ(detail(), AL_DETAIL_ACCOUNTS);
    auto accounts = dm->read([](const DataModel& m) { return m.alAccounts; });
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0]->balance, "152.37");
    EXPECT_EQ(accounts[1]->balance, "48.10");

    // The parent links Maya's savings to the first account; its balance then syncs.
    run(DM_ACTION(addAccountSyncFP), {"Maya", accounts[0]->id, accounts[0]->name});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    run(DM_ACTION(loadPlayersForUser));
    auto maya = dm->getPlayerDataByName("Maya");
    ASSERT_TRUE(maya);
    EXPECT_EQ(maya->syncname, "Young Savers");
    run(DM_ACTION(loadSyncBalance), {maya->id});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    maya = dm->getPlayerDataByName("Maya");
    ASSERT_TRUE(maya && maya->syncAccount);
    EXPECT_EQ(maya->syncAccount->balance, "152.37");
}

TEST_F(DemoLink, WrongCredentialsAreDenied) {
    run(DM_ACTION(loginAccountLink), credentials(demo::DemoSeed::bankUser(), "guess"));
    EXPECT_EQ(detail(), AL_DETAIL_DENIED);  // the wizard reads the bank's "denied"
    settle();
    EXPECT_EQ(pauses.load(), 0);  // nothing to poll for
    EXPECT_EQ(linkJobs(), 0u);
}

TEST_F(DemoLink, WrongAnswersAreAskedAgainThenDenied) {
    run(DM_ACTION(loginAccountLink), credentials(demo::DemoSeed::bankUser(), demo::DemoSeed::bankPassword()));
    settle();
    ASSERT_EQ(detail(), AL_DETAIL_MFA);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        run(DM_ACTION(submitALMFA), {"guid", "MFA-1", "value", "Rex"});
        if (attempt < 3) {
            EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
            EXPECT_EQ(detail(), AL_DETAIL_MFA);
        } else {
            EXPECT_NE(dm->getManagerState(), DataManager::kSuccess);
            EXPECT_EQ(detail(), AL_DETAIL_DENIED);
        }
        settle();
    }
    EXPECT_TRUE(demo->database().query("SELECT 1 FROM bank_accounts").empty());
}

TEST_F(DemoLink, BankSecretsAreNeverStored) {
    run(DM_ACTION(loginAccountLink), credentials(demo::DemoSeed::bankUser(), demo::DemoSeed::bankPassword()));
    settle();
    run(DM_ACTION(submitALMFA), {"guid", "MFA-1", "value", demo::DemoSeed::bankAnswer()});
    const std::string dump = databaseDump(demo->database());
    EXPECT_EQ(dump.find(demo::DemoSeed::bankPassword()), std::string::npos);
    EXPECT_EQ(dump.find(demo::DemoSeed::bankUser()), std::string::npos);
    EXPECT_EQ(dump.find(demo::DemoSeed::bankAnswer()), std::string::npos);
    // Nor the parent's password or its digest.
    EXPECT_EQ(dump.find(md5(demo::DemoSeed::parentLogin().password)), std::string::npos);
}

// The linked account's transactions are the bank's: Maya's savings entries as the bank booked them and
// the month's dividend. A match marks both sides and moves no money; linking again to the same account
// keeps the matches, linking to the other account brings that account's transactions instead.
TEST_F(DemoLink, TheLinkedAccountHoldsTheBanksTransactionsToMatch) {
    linkMaya(0);
    dm->setCurrentPlayer(dm->getPlayerDataByName("Maya"));
    run(DM_ACTION(loadTransactionsForPlayer), {"Maya", "Sync"});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    const auto savings = rows("Savings");
    const auto bank = dm->getAllSyncForPlayer();
    ASSERT_EQ(savings.size(), 6u);
    ASSERT_EQ(bank.size(), savings.size() + 1);
    const std::string today = demo::todayDate();
    std::multiset<std::string> booked, mirrored;
    for (const auto& t : savings) booked.insert(demo::money(t.integer("amount")) + " " + t["date"]);
    for (const auto& t : bank) {
        EXPECT_EQ(t->accounttype, "Sync");
        EXPECT_EQ(t->syncdate, "");
        if (t->note == "Dividend") {
            EXPECT_EQ(t->amount, "0.15");  // a tenth of a percent of $152.37
            EXPECT_EQ(t->date, today.substr(0, 8) + "01");
        } else {
            EXPECT_EQ(t->note, "Transfer");
            mirrored.insert(t->amount + " " + t->date);
        }
    }
    EXPECT_EQ(mirrored, booked);

    // The match of a pair of equal amounts, as the reconcile screen queues it: the register entry takes
    // the bank's amount, date and id, the bank's entry its match date.
    const auto pair = std::find_if(bank.begin(), bank.end(), [](auto& t) { return t->note == "Transfer"; });
    const std::string entry = savings.back()["id"], bankId = (*pair)->id;
    run(DM_ACTION(updateTransaction), {"Maya", entry, (*pair)->amount, (*pair)->date, today, bankId, ""});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    run(DM_ACTION(updateTransaction), {"Maya", bankId, "", "", today, "", ""});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    EXPECT_EQ(balance("Savings"), 1200);
    EXPECT_EQ(balance("Sync"), 15237);
    EXPECT_EQ(
        demo->database().one("SELECT syncid, syncdate FROM transactions WHERE id = ?", {entry}, "")["syncid"],
        bankId);
    EXPECT_EQ(
        demo->database().one("SELECT syncdate FROM transactions WHERE id = ?", {bankId}, "")["syncdate"],
        today);

    linkMaya(0);
    EXPECT_EQ(rows("Sync").size(), bank.size()) << "the same account again: nothing new";
    EXPECT_EQ(
        demo->database().one("SELECT syncdate FROM transactions WHERE id = ?", {bankId}, "")["syncdate"],
        today);
    linkMaya(1);
    const auto checking = rows("Sync");
    // Its bookings of the entries not matched yet, and its dividend.
    ASSERT_EQ(checking.size(), savings.size());
    for (const auto& t : checking) {
        EXPECT_EQ(t["syncdate"], "");
        if (t["note"] == "Dividend") {
            EXPECT_EQ(t.integer("amount"), 4);  // of $48.10
        }
    }
}
