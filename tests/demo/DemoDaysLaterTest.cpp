// The demo family days and weeks later: one data folder, the service started again as a later date, as
// a family that comes back after a while meets it. Whatever the family service does on its own between
// two visits is done when the family's data is next asked for: each recurring payment that fell due is
// paid once per period, with its income notice, and asking again pays nothing more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoFixture.h"
#include "api/AccountData.h"
#include "api/PlayerData.h"
#include "tools/demo-service/DemoRequest.h"

using namespace demotest;

namespace {

// A Thursday; the seed's weekly allowances were last paid three days before it.
constexpr const char* kSeedDay = "2026-03-05";

class DemoDaysLater : public DemoFixture {
  protected:
    void SetUp() override {
        runAs = kSeedDay;
        DemoFixture::SetUp();
        ASSERT_TRUE(signIn());
        // Leo's monthly $2.50 into savings, set up on the seed's day as the recurring payment screen
        // sets one up (its first payment is the screen's own transaction).
        run(DM_ACTION(addRecurring), {"Leo", "2.50", "Monthly savings", kSeedDay, kSeedDay, "30", "Savings"});
        ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
        mayaSpending = cents("Maya", "Spending");
        leoSpending = cents("Leo", "Spending");
        leoSavings = cents("Leo", "Savings");
        samSpending = cents("Sam", "Spending");
    }

    // The service stopped and started again as `days` after the seed's day, then the family's data
    // asked for three times, as the app's screens ask for it through a day.
    void comeBackAfter(int days, const demo::DemoLogin& login = demo::DemoSeed::parentLogin()) {
        runAs = demo::addDays(kSeedDay, days);
        restartDemo();
        ASSERT_TRUE(signIn(login));
        for (int i = 0; i < 3; ++i) {
            run(DM_ACTION(loadHome));
            ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
            settle();
        }
    }

    // The payments of `note` booked after the seed's day, as "amount date" in date order.
    std::vector<std::string> paid(const std::string& player, const std::string& account,
                                  const std::string& note) {
        std::vector<std::string> list;
        for (const auto& t : demo->database().query(
                 "SELECT t.amount, t.date FROM transactions t JOIN players p ON p.id = t.player_id WHERE "
                 "p.playername = ? AND t.accounttype = ? AND t.note = ? AND t.date > ? ORDER BY t.date, t.id",
                 {player, account, note, std::string(kSeedDay)}))
            list.push_back(t["amount"] + " " + t["date"]);
        return list;
    }
    // The income notices of `note` dated after the seed's day, in the same form.
    std::vector<std::string> notices(const std::string& player, const std::string& note) {
        std::vector<std::string> list;
        for (const auto& n : demo->database().query(
                 "SELECT n.amount, n.date FROM notifications n JOIN players p ON p.id = n.player_id WHERE "
                 "p.playername = ? AND n.type = 'Income' AND n.note = ? AND n.status = 'New' AND "
                 "n.target = 'Player' AND n.date > ? ORDER BY n.date, n.id",
                 {player, note, std::string(kSeedDay)}))
            list.push_back(n["amount"] + " " + n["date"]);
        return list;
    }
    std::string lastPaid(const std::string& player, const std::string& note) {
        return demo->database().one(
            "SELECT r.lastdate FROM recurrings r JOIN players p ON p.id = r.player_id WHERE p.playername = ? "
            "AND r.note = ?",
            {player, note}, "no recurring payment")["lastdate"];
    }
    // What the app shows of the child's spending after its reload.
    std::string shownSpending(const std::string& player) {
        auto p = dm->getPlayerDataByName(player);
        return p && p->spendingAccount ? p->spendingAccount->balance : "";
    }
    static std::vector<std::string> on(int64_t amount, const std::vector<int>& days) {
        std::vector<std::string> list;
        for (int d : days) list.push_back(std::to_string(amount) + " " + demo::addDays(kSeedDay, d));
        return list;
    }

    int64_t mayaSpending = 0, leoSpending = 0, leoSavings = 0, samSpending = 0;
};

}  // namespace

TEST_F(DemoDaysLater, EachPaymentIsPaidOncePerPeriodItFellDue) {
    struct Visit {
        int days;                 // after the seed's day
        std::vector<int> weekly;  // the days the weekly allowances were paid on, by then
        std::vector<int> monthly;
    };
    // Weekly from three days before the seed's day, monthly from the seed's day itself.
    const Visit visits[] = {{0, {}, {}}, {3, {}, {}}, {8, {4}, {}}, {31, {4, 11, 18, 25}, {30}}};
    for (const Visit& v : visits) {
        SCOPED_TRACE(std::to_string(v.days) + " days later");
        comeBackAfter(v.days);
        const int64_t weeks = int64_t(v.weekly.size());
        EXPECT_EQ(paid("Maya", "Spending", "Weekly allowance"), on(500, v.weekly));
        EXPECT_EQ(notices("Maya", "Weekly allowance"), on(500, v.weekly));
        EXPECT_EQ(cents("Maya", "Spending"), mayaSpending + 500 * weeks);
        EXPECT_EQ(paid("Leo", "Spending", "Weekly allowance"), on(300, v.weekly));
        EXPECT_EQ(notices("Leo", "Weekly allowance"), on(300, v.weekly));
        EXPECT_EQ(cents("Leo", "Spending"), leoSpending + 300 * weeks);
        EXPECT_EQ(paid("Leo", "Savings", "Monthly savings"), on(250, v.monthly));
        EXPECT_EQ(notices("Leo", "Monthly savings"), on(250, v.monthly));
        EXPECT_EQ(cents("Leo", "Savings"), leoSavings + 250 * int64_t(v.monthly.size()));
        // The last date moves on by whole periods only.
        EXPECT_EQ(lastPaid("Maya", "Weekly allowance"),
                  demo::addDays(kSeedDay, v.weekly.empty() ? -3 : v.weekly.back()));
        EXPECT_EQ(lastPaid("Leo", "Monthly savings"),
                  demo::addDays(kSeedDay, v.monthly.empty() ? 0 : v.monthly.back()));
        // The app reads what the service holds.
        run(DM_ACTION(loadPlayersForUser));
        EXPECT_EQ(shownSpending("Maya"), demo::money(mayaSpending + 500 * weeks));
    }
    // The other family's data was not asked for: its allowance waits for its own visit, then comes in full.
    EXPECT_EQ(cents("Sam", "Spending"), samSpending);
    comeBackAfter(31, demo::DemoSeed::secondFamilyLogin());
    EXPECT_EQ(paid("Sam", "Spending", "Allowance"), on(400, {4, 11, 18, 25}));
    EXPECT_EQ(cents("Sam", "Spending"), samSpending + 4 * 400);
    EXPECT_EQ(paid("Maya", "Spending", "Weekly allowance"), on(500, {4, 11, 18, 25})) << "nothing more";
}
