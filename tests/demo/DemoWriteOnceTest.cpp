// A write reaches the service once. Between the app and the demo service sits a proxy that passes the
// write on and then closes the kept-alive connection before a byte of the answer: the service has done
// the work, the app hears a failure, and after the reload it shows what the service holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DemoFixture.h"
#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/PlayerData.h"
#include "api/RecurringData.h"
#include "data/ChoreCycle.h"
#include "data/DataModel.h"
#include "support/LoopbackProxy.h"

using namespace demotest;

namespace {

// The fixture puts a proxy between the app and the running service, and the tests compare three
// views after a lost answer: how often the proxy cut, what the service's database holds, and what
// the app shows once it has reloaded. A test first arms the proxy with a condition, then runs the
// action, then checks. Row counts are read straight from the database, so a cut connection cannot
// disturb them.
class DemoWriteOnce : public DemoFixture {
  protected:
    void SetUp() override {
        DemoFixture::SetUp();
        proxy = std::make_unique<testkit::LoopbackProxy>(demo->port());
        ASSERT_NE(proxy->port(), 0);
        // The proxy needs the running service's port, so this follows the base set-up. It comes
        // before the sign-in so that the sign-in and the home load already pass through the proxy.
        GlobalConfigs::API_URL = proxy->url("/api");
        ASSERT_TRUE(signIn());
        run(DM_ACTION(loadHome));
        ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
        settle();
    }
    void TearDown() override {
        // The app was pointed at the proxy's address, so the proxy stays up until the base class
        // has been torn down.
        DemoFixture::TearDown();
        proxy.reset();
    }

    size_t rows(const std::string& sql) { return demo->database().query(sql).size(); }
    std::shared_ptr<PlayerData> player(const std::string& name) {
        // The search runs inside read() and hands out a shared pointer, which keeps the record
        // alive after read() returns. An unknown name gives a null pointer.
        return dm->read([&](const DataModel& m) {
            for (const auto& p : m.players)
                if (p->playername == name)
                    return p;
            return std::shared_ptr<PlayerData>();
        });
    }
    // The balance the app shows after reloading the family.
    std::string shownBalance(const std::string& name, const std::string& type) {
        // The reload comes first, so the balance compared is the service's answer and not a figure
        // the app held before. A missing child or account returns words that match no amount, so
        // the comparison fails with a readable text.
        run(DM_ACTION(loadPlayersForUser));
        EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess) << "a read may be sent again";
        settle();
        auto p = player(name);
        if (!p)
            return "no player";
        // Any type other than "Savings" reads the spending account.
        auto account = type == "Savings" ? p->savingsAccount : p->spendingAccount;
        return account ? account->balance : "no account";
    }
    // Turns cents into the two-decimal text that balances are compared as: 1250 becomes "12.50".
    static std::string dollars(int64_t c) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", double(c) / 100.0);
        return text;
    }

    std::unique_ptr<testkit::LoopbackProxy> proxy;
};

}  // namespace

TEST_F(DemoWriteOnce, ADepositWhoseAnswerIsLostIsMadeOnceAndTheAppShowsTheServicesBalance) {
    const int64_t before = cents("Maya", "Savings");
    // The condition holds only once the deposit's row exists, so the cut falls after the service
    // has done the work. A cut before that would prove nothing about sending twice. The note must
    // be new to the demo data, as the count has to end at exactly 1.
    proxy->cutAnswerOnceWhen(
        [&] { return rows("SELECT 1 FROM transactions WHERE note = 'Write once'") > 0; });

    run(DM_ACTION(addTransactionFP), {"Maya", "5.00", "Write once", "", "Savings"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem) << "the lost answer reaches the app as a failure";
    settle();

    EXPECT_EQ(proxy->cuts(), 1u);
    EXPECT_EQ(rows("SELECT 1 FROM transactions WHERE note = 'Write once'"), 1u)
        << "the deposit was sent twice";
    // The 5.00 deposit is 500 cents; a second sending would leave the balance 1000 cents up.
    EXPECT_EQ(cents("Maya", "Savings"), before + 500);
    EXPECT_EQ(shownBalance("Maya", "Savings"), dollars(before + 500));
}

TEST_F(DemoWriteOnce, AChoreApprovalWhoseRewardAnswerIsLostPaysTheRewardOnce) {
    auto chore = dm->read([](const DataModel& m) {
        for (const auto& c : m.userChores)
            if (c->description == "Take out the trash")
                return c;
        return std::shared_ptr<ChoreData>();
    });
    ASSERT_TRUE(chore);
    std::shared_ptr<ChoreTransactionData> submitted;
    // Without a break, the last submitted entry is the one approved if there are several.
    for (const auto& o : chore->activechores)
        if (o->status == "Submitted")
            submitted = o;
    ASSERT_TRUE(submitted);
    const int64_t before = cents("Leo", "Spending");
    // Rewards with this note may already be in the data, so the cut and the check both work from
    // this starting count.
    const size_t rewardsBefore = rows("SELECT 1 FROM transactions WHERE note = 'Take out the trash'");
    proxy->cutAnswerOnceWhen(
        [&] { return rows("SELECT 1 FROM transactions WHERE note = 'Take out the trash'") > rewardsBefore; });

    ChoreCycle::approve(*dm, *chore, *submitted);
    settle();

    EXPECT_EQ(proxy->cuts(), 1u);
    EXPECT_EQ(rows("SELECT 1 FROM transactions WHERE note = 'Take out the trash'"), rewardsBefore + 1)
        << "the reward was paid twice";
    // The reward is 200 cents, so paying it twice would show as 400.
    EXPECT_EQ(cents("Leo", "Spending"), before + 200);
    EXPECT_EQ(shownBalance("Leo", "Spending"), dollars(before + 200));
}

TEST_F(DemoWriteOnce, ARecurringPaymentWhoseAnswerIsLostIsSetUpOnce) {
    // The child is chosen here because the later loadRecurringForPlayer is run without a name.
    dm->setManagedPlayer(player("Maya"));
    const char* kCount = "SELECT 1 FROM recurrings WHERE note = 'Write once'";
    proxy->cutAnswerOnceWhen([&] { return rows(kCount) > 0; });

    run(DM_ACTION(addRecurring), {"Maya", "3.00", "Write once", demo::todayDate(), "", "7", "Savings"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    settle();

    EXPECT_EQ(proxy->cuts(), 1u);
    EXPECT_EQ(rows(kCount), 1u) << "the recurring payment was set up twice";
    run(DM_ACTION(loadRecurringForPlayer));
    settle();
    size_t shown = 0;
    for (const auto& r : dm->read([](const DataModel& m) { return m.recurringPayments; }))
        shown += r->note == "Write once";
    EXPECT_EQ(shown, 1u);
}

TEST_F(DemoWriteOnce, AReadWhoseAnswerIsLostIsAskedAgainAndSucceeds) {
    // The condition is true from the start, so the cut hits the reload inside shownBalance, which
    // itself expects the action to succeed. The single cut counted below shows that the repeated
    // request got its answer.
    proxy->cutAnswerOnceWhen([] { return true; });
    const std::string shown = shownBalance("Maya", "Savings");
    EXPECT_EQ(proxy->cuts(), 1u);
    EXPECT_EQ(shown, dollars(cents("Maya", "Savings")));
}
