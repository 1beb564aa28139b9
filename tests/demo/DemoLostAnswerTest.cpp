// Every write a person makes, through a proxy that loses the service's answer once the service's database
// shows the write: the app meets a lost connection, signs in again, reloads, and the person takes the
// next step they would (approving a chore that is still listed again, handing it in again, ...). The
// database then holds one effect, and what the app reloaded (what its screens show) is the service's.
// Then the app ended part-way through a step and started again: the step is finished, once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DemoFixture.h"
#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/GameData.h"
#include "api/LoginData.h"
#include "api/NotificationData.h"
#include "api/PlayerAchievementData.h"
#include "api/PlayerData.h"
#include "api/RecurringData.h"
#include "api/ShellState.h"
#include "api/UpdateGenericData.h"
#include "core/DateManager.h"
#include "core/GameDataKeys.h"
#include "core/MD5.h"
#include "data/ChoreCycle.h"
#include "data/DataModel.h"
#include "engine/platform/Settings.h"
#include "support/DataManagerTestPeer.h"
#include "support/LoopbackProxy.h"

using namespace demotest;

namespace {

// The parent's e-mail after a profile edit.
const char* kNewEmail = "moved.parent@example.com";

class DemoLostAnswer : public DemoFixture {
  public:
    using DemoFixture::demo;
    using DemoFixture::dm;  // the cases below drive it

    void SetUp() override {
        DemoFixture::SetUp();
        proxy = std::make_unique<testkit::LoopbackProxy>(demo->port());
        ASSERT_NE(proxy->port(), 0);
        GlobalConfigs::API_URL = proxy->url("/api");
        ASSERT_TRUE(signIn());
        parentUserId = number("SELECT id FROM users WHERE email = ?", {demo::DemoSeed::parentLogin().email});
        watchBadges();
        reload();
    }
    void TearDown() override {
        DemoFixture::TearDown();
        proxy.reset();
    }

    int64_t number(const std::string& sql, const std::vector<demo::SqlValue>& args = {}) {
        auto rows = demo->database().query(sql, args);
        return rows.empty() || rows.front().columns.empty()
                   ? -1
                   : std::stoll(rows.front().columns.begin()->second);
    }
    // The family and its chores as the home screen loads them, and the child's own data when one is
    // current.
    void reload() {
        run(DM_ACTION(loadHome));
        EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
        settle();
        if (!child.empty()) {
            auto p = dm->getPlayerDataByName(child);
            ASSERT_TRUE(p);
            dm->setCurrentPlayer(p);
            dm->setManagedPlayer(p);
            run(DM_ACTION(loadPlayerHome), {p->id});
            settle();
            run(DM_ACTION(loadRecurringForPlayer));
            settle();
        }
    }
    // As the connection-lost screen does: signs in again with the saved login, then the screens reload.
    void reconnect() {
        ASSERT_TRUE(dm->recoverSavedLogin());
        settle();
        ASSERT_TRUE(DataManager::getCurrentLogin());
        EXPECT_EQ(dm->getManagerState(), DataManager::kReady) << dm->getLastError();
        EXPECT_FALSE(ShellState::isConnectionLost());
        reload();
    }
    // The app ended and started again: a new data manager; the saved login signs in.
    void restart() {
        dm->getWorkerLauncher().joinAll();
        auto fresh = engine::createNode<datakit::TestDataManager>();
        ASSERT_TRUE(fresh);
        DataManagerTestPeer::install(fresh);
        fresh->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
        dm = fresh;
        watchBadges();
        SceneManager::setCurrentLogin(nullptr);
        ShellState::setConnectionLost(false);
        ASSERT_TRUE(dm->recoverSavedLogin());
        settle();
        ASSERT_TRUE(DataManager::getCurrentLogin());
        reload();
    }

    std::shared_ptr<ChoreData> choreNoted(const std::string& note, const std::string& player) {
        for (const auto& c : dm->getAllChoresForUser())
            if (c && c->note == note && c->playername == player)
                return dm->getChoreByID(c->id);
        return nullptr;
    }
    std::shared_ptr<ChoreTransactionData> occurrence(const std::string& id) {
        return dm->getChoreTransactionByID(id);
    }
    std::string shownSpending(const std::string& name) {
        auto p = dm->getPlayerDataByName(name);
        return p && p->spendingAccount ? p->spendingAccount->balance : "none";
    }
    std::string points() {
        return dm->getGameDataByGameAndKey(GameDataKeys::kPointsGame, GameDataKeys::kPointsKey);
    }
    // Maya's hats as the service holds them.
    std::string mayasHats() {
        return demo->database().one("SELECT value FROM gamedata WHERE player_id = 1 AND name = 'ClosetHats'",
                                    {}, "none")["value"];
    }
    // What the app keeps to send at its next start for the parent's account, under its user id or under
    // an e-mail it signed in with (empty once every write is done).
    std::string unsent() {
        auto settings = engine::Settings::shared();
        std::string kept;
        for (const std::string& key :
             {std::to_string(parentUserId), demo::DemoSeed::parentLogin().email, std::string(kNewEmail)})
            kept += settings->getString(DataManager::kUnsentKey + key);
        return kept;
    }

    // The achievement pop-ups the app would show, by name.
    void watchBadges() {
        dm->setAchievementPanelSink(
            [this](const std::shared_ptr<PlayerAchievementData>& a) { badgesShown.push_back(a->name); });
    }

    std::unique_ptr<testkit::LoopbackProxy> proxy;
    std::string child;  // the child whose own data the reload loads
    std::vector<std::string> badgesShown;
    int64_t parentUserId = 0;
};

// Leo's handed-in "Take out the trash" ($2.00) and what its approval or rejection changes.
struct ChoreCase {
    const char* name;
    const char* decision;  // "approve" or "reject"
    const char* cutWhen;   // SQL counting the rows that show the write whose answer is lost
};

class DemoLostChoreAnswer : public DemoLostAnswer, public testing::WithParamInterface<ChoreCase> {};

TEST_P(DemoLostChoreAnswer, TheDecisionTakesEffectOnceAndTheReloadShowsIt) {
    const ChoreCase& c = GetParam();
    const bool approve = std::string(c.decision) == "approve";
    auto chore = choreNoted("Take out the trash", "Leo");
    ASSERT_TRUE(chore);
    std::shared_ptr<ChoreTransactionData> submitted;
    for (const auto& o : chore->activechores)
        if (o->status == "Submitted")
            submitted = o;
    ASSERT_TRUE(submitted);
    const std::string id = submitted->id;
    const char* kRewards =
        "SELECT COUNT(*) FROM transactions t JOIN players p ON p.id = t.player_id "
        "WHERE p.playername = 'Leo' AND t.note = 'Take out the trash'";
    const char* kNotices =
        "SELECT COUNT(*) FROM notifications n JOIN players p ON p.id = n.player_id "
        "WHERE p.playername = 'Leo' AND n.note = 'Take out the trash' AND n.type = ?";
    const std::string notice = approve ? "Approval" : "Decline";
    const int64_t rewards = number(kRewards), notices = number(kNotices, {notice});
    const int64_t approved = number("SELECT approved FROM chores WHERE id = ?", {chore->id});
    const int64_t assigned = number("SELECT assigned FROM chores WHERE id = ?", {chore->id});
    const int64_t spending = number(
        "SELECT a.balance FROM accounts a JOIN players p ON p.id = a.player_id "
        "WHERE p.playername = 'Leo' AND a.type = 'Spending'");
    const int64_t cutBefore = number(c.cutWhen, {chore->id, id});
    proxy->cutAnswerOnceWhen([&] { return number(c.cutWhen, {chore->id, id}) > cutBefore; });

    if (approve)
        ChoreCycle::approve(*dm, *chore, *submitted);
    else
        ChoreCycle::reject(*dm, *chore, *submitted);
    settle();
    ASSERT_EQ(proxy->cuts(), 1u);
    reconnect();

    // The parent's next tap: the occurrence still waiting under "Submitted Chores" is decided again.
    auto now = occurrence(id);
    ASSERT_TRUE(now);
    if (now->status == "Submitted") {
        auto reloaded = choreNoted("Take out the trash", "Leo");
        ASSERT_TRUE(reloaded);
        if (approve)
            ChoreCycle::approve(*dm, *reloaded, *now);
        else
            ChoreCycle::reject(*dm, *reloaded, *now);
        settle();
        reload();
    }

    const std::string status = approve ? "Approved" : "Rejected";
    EXPECT_EQ(demo->database().one("SELECT status FROM occurrences WHERE id = ?", {std::stoll(id)},
                                   "none")["status"],
              status);
    EXPECT_EQ(number(kRewards), rewards + (approve ? 1 : 0)) << "rewards paid";
    EXPECT_EQ(number(kNotices, {notice}), notices + 1) << "notices to the child";
    EXPECT_EQ(number("SELECT approved FROM chores WHERE id = ?", {chore->id}), approved + (approve ? 1 : 0));
    EXPECT_EQ(number("SELECT assigned FROM chores WHERE id = ?", {chore->id}), assigned + (approve ? 0 : 1));
    const int64_t paid = spending + (approve ? 200 : 0);
    EXPECT_EQ(number("SELECT a.balance FROM accounts a JOIN players p ON p.id = a.player_id "
                     "WHERE p.playername = 'Leo' AND a.type = 'Spending'"),
              paid);
    // What the app holds after the reload is the service's.
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", double(paid) / 100.0);
    EXPECT_EQ(shownSpending("Leo"), shown);
    ASSERT_TRUE(occurrence(id));
    EXPECT_EQ(occurrence(id)->status, status);
    auto reloaded = choreNoted("Take out the trash", "Leo");
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->approved, std::to_string(approved + (approve ? 1 : 0)));
}

const ChoreCase kChoreCases[] = {
    {"RewardLost", "approve",
     "SELECT COUNT(*) + 0 * ?1 * ?2 FROM transactions WHERE note = 'Take out the trash'"},
    {"ApprovalStatusLost", "approve",
     "SELECT COUNT(*) FROM occurrences WHERE chore_id = ?1 AND id = ?2 AND status = 'Approved'"},
    {"ApprovedCounterLost", "approve", "SELECT approved + 0 * ?2 FROM chores WHERE id = ?1"},
    {"ApprovalNoticeLost", "approve",
     "SELECT COUNT(*) + 0 * ?1 * ?2 FROM notifications WHERE type = 'Approval' AND note = 'Take out the "
     "trash'"},
    {"RejectionStatusLost", "reject",
     "SELECT COUNT(*) FROM occurrences WHERE chore_id = ?1 AND id = ?2 AND status = 'Rejected'"},
    {"AssignedCounterLost", "reject", "SELECT assigned + 0 * ?2 FROM chores WHERE id = ?1"},
};

INSTANTIATE_TEST_SUITE_P(Chores, DemoLostChoreAnswer, testing::ValuesIn(kChoreCases),
                         [](const testing::TestParamInfo<ChoreCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- The other writes ----------------------------------------------------------------------------------

const char* kLostNote = "Lost answer";

// Maya's weekly allowance, as the recurring payments screen lists it.
std::shared_ptr<RecurringData> allowance(DataManager& dm) {
    for (const auto& r : dm.getAllRecursForPlayer())
        if (r && r->frequency == "7")
            return r;
    return nullptr;
}

// A purchase as the clothing store takes it: the new points first, then the three lists, one step, each
// save naming the value held before it.
void buyMask(DataManager& dm, const std::string& child, int points) {
    const std::string hats = dm.getGameDataByGameAndKey(GameDataKeys::kClosetGame, "ClosetHats");
    const std::string group = "ClosetPurchase-test";
    dm.queueDataAction(
        DataQueueItem(
            DM_ACTION(updateGame),
            {child, GameDataKeys::kPointsGame, GameDataKeys::kPointsKey, std::to_string(points - 60),
             dm.getGameDataByGameAndKey(GameDataKeys::kPointsGame, GameDataKeys::kPointsKey)},
            1, group)
            .resendSafely());
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"ClosetHats", hats + "CalicoMask, "},
          {"ClosetCoats", dm.getGameDataByGameAndKey(GameDataKeys::kClosetGame, "ClosetCoats")},
          {"ClosetAccs", dm.getGameDataByGameAndKey(GameDataKeys::kClosetGame, "ClosetAccs")}})
        dm.queueDataAction(DataQueueItem(DM_ACTION(updateGame),
                                         {child, GameDataKeys::kClosetGame, key, value,
                                          dm.getGameDataByGameAndKey(GameDataKeys::kClosetGame, key)},
                                         1, group)
                               .resendSafely());
}
// Maya buys the mask with the points her screen shows.
void mayaBuysTheMask(DemoLostAnswer& t) {
    buyMask(*t.dm, "Maya", std::stoi(t.points()));
}
// The store shows the mask for sale while it is not owned: the child buys it again.
void mayaBuysTheMaskAgainIfNotOwned(DemoLostAnswer& t) {
    if (t.dm->getGameDataByGameAndKey(GameDataKeys::kClosetGame, "ClosetHats").find("CalicoMask") ==
        std::string::npos)
        mayaBuysTheMask(t);
}

// A new weekly $3.00 into Maya's spending as the recurring payments screen sets it up: the payment,
// today's first payment and the child's notice, one step.
void newAllowance(DataManager& dm) {
    const std::string today = DateManager::getTodaysDateDB();
    const std::string group = "recurring:test";
    dm.queueDataAction(DataQueueItem(DM_ACTION(addRecurring),
                                     {"Maya", "3.00", kLostNote, today, today, "7", "Spending"}, 1, group)
                           .resendSafely());
    dm.queueDataAction(
        DataQueueItem(DM_ACTION(addTransactionFP), {"Maya", "3.00", kLostNote, today, "Spending"}, 1, group)
            .resendSafely());
    dm.queueDataAction(DataQueueItem(DM_ACTION(addNotification),
                                     {"Maya", "Player", "3.00", "income for Spending", "Income", ""}, 0,
                                     group));
}

struct WriteCase {
    const char* name;
    const char* child;  // whose own data the screens load ("" for the family's only)
    // A number the write changes in the database; the answer is lost once it moved.
    std::function<int64_t(DemoLostAnswer&)> effect;
    int64_t change;  // how far it moves, once
    std::function<void(DemoLostAnswer&)> write;
    // The person's next step on the screen after the reload (none: they look and see it done).
    std::function<void(DemoLostAnswer&)> next;
    // What the app reloaded shows the write.
    std::function<void(DemoLostAnswer&)> shown;
    // The number whose move cuts the answer, when not `effect` (a later request of the same write).
    std::function<int64_t(DemoLostAnswer&)> cut = nullptr;
    // What happens elsewhere between the lost answer and the app's next try (another device's change).
    std::function<void(DemoLostAnswer&)> meanwhile = nullptr;
};

class DemoLostWriteAnswer : public DemoLostAnswer, public testing::WithParamInterface<WriteCase> {
  protected:
    // The case's write with its answer cut once the database shows it, then `after` (a reconnect or a
    // restart) and the person's next step: the effect moved once and the screen shows it.
    void cutTheAnswerThen(const std::function<void()>& after) {
        const WriteCase& c = GetParam();
        child = c.child;
        reload();
        const int64_t before = c.effect(*this);
        const auto& cut = c.cut ? c.cut : c.effect;
        const int64_t cutBefore = cut(*this);
        proxy->cutAnswerOnceWhen([&] { return cut(*this) != cutBefore; });
        c.write(*this);
        settle();
        ASSERT_EQ(proxy->cuts(), 1u) << "the write never showed in the database";
        if (c.meanwhile) {
            dm->getWorkerLauncher().joinAll();
            c.meanwhile(*this);
        }
        after();
        if (c.next) {
            c.next(*this);
            settle();
            reload();
        }
        EXPECT_EQ(c.effect(*this), before + c.change);
        if (c.shown)
            c.shown(*this);
    }
};

TEST_P(DemoLostWriteAnswer, TheWriteTakesEffectOnceAndTheReloadShowsIt) {
    cutTheAnswerThen([this] { reconnect(); });
}

int64_t count(DemoLostAnswer& t, const std::string& sql) {
    return t.number(sql);
}

// Maya's new one-off chore for today, as the chore screen assigns it: the chore, its occurrence and its
// assigned count, one step.
void assignLostChore(DemoLostAnswer& t) {
    const std::string today = DateManager::getTodaysDateDB();
    const auto mdy = DateManager::parseDateIntoAmJulianFormat(today);
    const std::string day = std::to_string(DateManager::getDayOfWeek(mdy[1], mdy[0], mdy[2])) + ",";
    t.dm->queueDataAction(DataQueueItem(DM_ACTION(addChore),
                                        {"Maya", day, "0", today, kLostNote, "1.00", "", kLostNote, "ANY"}, 1)
                              .resendSafely());
}
int64_t choreMade(DemoLostAnswer& t) {
    return count(
        t,
        "SELECT (SELECT COUNT(*) FROM chores WHERE note = 'Lost answer') + 10 * (SELECT COUNT(*) FROM "
        "occurrences WHERE note = 'Lost answer') + 100 * (SELECT COALESCE(SUM(assigned), 0) FROM "
        "chores WHERE note = 'Lost answer')");
}
// Listed once, with today's ticket for the child.
void choreShown(DemoLostAnswer& t) {
    auto chore = t.choreNoted(kLostNote, "Maya");
    ASSERT_TRUE(chore);
    EXPECT_EQ(chore->assigned, "1");
    ASSERT_EQ(chore->activechores.size(), 1u);
    EXPECT_EQ(chore->activechores.front()->date, DateManager::getTodaysDateDB());
    EXPECT_EQ(chore->activechores.front()->status, "Assigned");
}

// Leo's points and badges together: a badge counts 1000.
int64_t leosRewards(DemoLostAnswer& t) {
    return count(t,
                 "SELECT 1000 * (SELECT COUNT(*) FROM player_achievements WHERE player_id = 2) + (SELECT "
                 "CAST(value AS INTEGER) FROM gamedata WHERE player_id = 2 AND name = 'SnoutlyPoints')");
}
// Leo passes "Smart Shopping" (its badge "Smart Shopper" gives 25 points), as the lessons screen saves it.
void passSmartShopping(DemoLostAnswer& t) {
    auto leo = t.dm->getCurrentPlayer();
    ASSERT_TRUE(leo);
    t.dm->queueDataAction(DataManager::lessonResult("4", "5", "5", leo->id));
}

const char* kNewPassword = "Lost4nswer!";

int64_t emailEdited(DemoLostAnswer& t) {
    return t.number("SELECT COUNT(*) FROM users WHERE email = ?", {std::string(kNewEmail)});
}
// The e-mail moved (1000) and Maya's chore made with its ticket and count (111).
int64_t emailEditAndChore(DemoLostAnswer& t) {
    return 1000 * emailEdited(t) + choreMade(t);
}
// The parent's profile edit of the e-mail, then a chore assigned while it is sent.
void editEmailThenAssign(DemoLostAnswer& t) {
    t.dm->queueDataAction(DM_ACTION(updateUser), {kNewEmail, "", "", ""}, 1);
    assignLostChore(t);
}
// Signed in under the new e-mail, saved so, nothing of the edit left pending; the chore listed once.
void emailEditShown(DemoLostAnswer& t) {
    auto login = DataManager::getCurrentLogin();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->email, kNewEmail);
    LoginData saved;
    ASSERT_TRUE(saved.recoverLogin());
    EXPECT_EQ(saved.email, kNewEmail);
    EXPECT_EQ(LoginData::pendingEdit().email, "");
    choreShown(t);
}
// Leo's handed-in "Take out the trash" approved as the chore screen does: reward, status, counter and
// his notice, one step.
void approveTrash(DemoLostAnswer& t) {
    auto chore = t.choreNoted("Take out the trash", "Leo");
    ASSERT_TRUE(chore);
    for (const auto& o : chore->activechores)
        if (o->status == "Submitted")
            return ChoreCycle::approve(*t.dm, *chore, *o);
    FAIL() << "no handed-in chore";
}
int64_t trashNotices(DemoLostAnswer& t) {
    return count(t,
                 "SELECT COUNT(*) FROM notifications WHERE player_id = 2 AND note = 'Take out the trash' AND "
                 "type = 'Approval'");
}
// The notices of it Leo's screens show are the service's.
void trashNoticesShown(DemoLostAnswer& t) {
    int64_t shown = 0;
    for (const auto& n : t.dm->getAllNotifsForPlayer())
        shown += n && n->note == "Take out the trash" && n->type == "Approval";
    EXPECT_EQ(shown, trashNotices(t));
}
// Maya's other device, meanwhile: 50 points won in a game and a beanie bought.
void otherDeviceWinsAndBuys(DemoLostAnswer& t) {
    t.demo->database().run(
        "UPDATE gamedata SET value = CAST(value AS INTEGER) + 50 WHERE player_id = 1 AND name = "
        "'SnoutlyPoints'");
    t.demo->database().run(
        "UPDATE gamedata SET value = value || 'Beanie, ' WHERE player_id = 1 AND name = 'ClosetHats'");
}
int64_t mayasPoints(DemoLostAnswer& t) {
    return count(
        t, "SELECT CAST(value AS INTEGER) FROM gamedata WHERE player_id = 1 AND name = 'SnoutlyPoints'");
}

const WriteCase kWriteCases[] = {
    {"Deposit", "",
     [](DemoLostAnswer& t) {
         return count(t, "SELECT COUNT(*) FROM transactions WHERE note = 'Lost answer'");
     },
     1,
     [](DemoLostAnswer& t) {
         t.dm->queueDataAction(DM_ACTION(addTransactionFP), {"Maya", "5.00", kLostNote, "", "Savings"}, 1);
     },
     nullptr,
     [](DemoLostAnswer& t) {
         auto maya = t.dm->getPlayerDataByName("Maya");
         ASSERT_TRUE(maya && maya->savingsAccount);
         char shown[32];
         std::snprintf(
             shown, sizeof shown, "%.2f",
             double(t.number("SELECT balance FROM accounts WHERE player_id = 1 AND type = 'Savings'")) /
                 100.0);
         EXPECT_EQ(maya->savingsAccount->balance, shown);
     }},
    {"Withdrawal", "",
     [](DemoLostAnswer& t) {
         return count(t, "SELECT COUNT(*) FROM transactions WHERE note = 'Lost answer'");
     },
     1,
     [](DemoLostAnswer& t) {
         t.dm->queueDataAction(DM_ACTION(addTransactionFP), {"Maya", "-1.00", kLostNote, "", "Spending"}, 1);
     },
     // Not sent again: the reload shows it taken out, so the parent has nothing to tap again.
     nullptr,
     [](DemoLostAnswer& t) {
         char shown[32];
         std::snprintf(
             shown, sizeof shown, "%.2f",
             double(t.number("SELECT balance FROM accounts WHERE player_id = 1 AND type = 'Spending'")) /
                 100.0);
         EXPECT_EQ(t.shownSpending("Maya"), shown);
     }},
    {"RecurringSetUpLost", "Maya",
     [](DemoLostAnswer& t) { return count(t, "SELECT COUNT(*) FROM recurrings WHERE note = 'Lost answer'"); },
     1, [](DemoLostAnswer& t) { newAllowance(*t.dm); }, nullptr,
     [](DemoLostAnswer& t) {
         EXPECT_EQ(count(t, "SELECT COUNT(*) FROM transactions WHERE note = 'Lost answer' AND amount = 300"),
                   1)
             << "today's first payment";
         size_t listed = 0;
         for (const auto& r : t.dm->getAllRecursForPlayer()) listed += r->note == kLostNote;
         EXPECT_EQ(listed, 1u);
     }},
    {"RecurringFirstPaymentLost", "Maya",
     [](DemoLostAnswer& t) {
         return count(t, "SELECT COUNT(*) FROM transactions WHERE note = 'Lost answer'");
     },
     1, [](DemoLostAnswer& t) { newAllowance(*t.dm); }, nullptr,
     [](DemoLostAnswer& t) {
         EXPECT_EQ(count(t, "SELECT COUNT(*) FROM recurrings WHERE note = 'Lost answer'"), 1);
         EXPECT_EQ(
             count(t,
                   "SELECT COUNT(*) FROM notifications WHERE note = 'income for Spending' AND amount = 300"),
             1)
             << "the child's notice";
     }},
    {"RecurringEdit", "Maya",
     [](DemoLostAnswer& t) { return count(t, "SELECT COUNT(*) FROM recurrings WHERE amount = 475"); }, 1,
     [](DemoLostAnswer& t) {
         auto r = allowance(*t.dm);
         ASSERT_TRUE(r);
         t.dm->queueDataAction(DM_ACTION(updateRecurringPmt), {"Maya", r->id, "4.75", "", "", "", "", ""}, 1);
     },
     nullptr,
     [](DemoLostAnswer& t) {
         auto r = allowance(*t.dm);
         ASSERT_TRUE(r);
         EXPECT_EQ(std::stod(r->amount), 4.75);
     }},
    {"RecurringDelete", "Maya",
     [](DemoLostAnswer& t) { return count(t, "SELECT COUNT(*) FROM recurrings WHERE frequency = '7'"); }, -1,
     [](DemoLostAnswer& t) {
         auto r = allowance(*t.dm);
         ASSERT_TRUE(r);
         t.dm->queueDataAction(DM_ACTION(removeRecur), {"Maya", r->id}, 1);
     },
     nullptr, [](DemoLostAnswer& t) { EXPECT_FALSE(allowance(*t.dm)); }},
    {"ChoreAdd", "", choreMade, 111, [](DemoLostAnswer& t) { assignLostChore(t); },
     // Not listed after the reload: the parent assigns it again.
     [](DemoLostAnswer& t) {
         if (!t.choreNoted(kLostNote, "Maya"))
             assignLostChore(t);
     },
     choreShown},
    {"ChoreOccurrenceLost", "", choreMade, 111, [](DemoLostAnswer& t) { assignLostChore(t); },
     [](DemoLostAnswer& t) {
         if (!t.choreNoted(kLostNote, "Maya"))
             assignLostChore(t);
     },
     choreShown,
     [](DemoLostAnswer& t) {
         return count(t, "SELECT COUNT(*) FROM occurrences WHERE note = 'Lost answer'");
     }},
    {"ChoreHandIn", "",
     [](DemoLostAnswer& t) {
         return count(t,
                      "SELECT (SELECT COUNT(*) FROM occurrences WHERE note = 'Make your bed' AND status = "
                      "'Submitted') + 10 * (SELECT submitted FROM chores WHERE note = 'Make your bed')");
     },
     11,
     [](DemoLostAnswer& t) {
         auto chore = t.choreNoted("Make your bed", "Maya");
         ASSERT_TRUE(chore);
         for (const auto& o : chore->activechores)
             if (o->status == "Assigned" && o->date == DateManager::getTodaysDateDB())
                 return ChoreCycle::handIn(*t.dm, *chore, *o);
         FAIL() << "no chore of today to hand in";
     },
     // The ticket still shows: the child throws it in again.
     [](DemoLostAnswer& t) {
         auto chore = t.choreNoted("Make your bed", "Maya");
         ASSERT_TRUE(chore);
         for (const auto& o : chore->activechores)
             if (o->status == "Assigned" && o->date == DateManager::getTodaysDateDB())
                 return ChoreCycle::handIn(*t.dm, *chore, *o);
     },
     nullptr},
    {"GoalSave", "Maya",
     [](DemoLostAnswer& t) {
         return count(
             t, "SELECT COUNT(*) FROM accounts WHERE player_id = 1 AND type = 'Savings' AND goal = '42.00'");
     },
     1,
     [](DemoLostAnswer& t) {
         t.dm->queueDataAction(DM_ACTION(updateAccount),
                               {"Maya", "Savings", "", "42.00", "Saving", DateManager::getTodaysDateDB(),
                                DateManager::getCurrentYear() + "-12-31"},
                               1);
     },
     nullptr,
     [](DemoLostAnswer& t) {
         auto maya = t.dm->getPlayerDataByName("Maya");
         ASSERT_TRUE(maya && maya->savingsAccount);
         EXPECT_EQ(std::stod(maya->savingsAccount->goal), 42.0);
     }},
    {"PurchasePointsLost", "Maya",
     [](DemoLostAnswer& t) {
         return count(
             t,
             "SELECT (SELECT COUNT(*) FROM gamedata WHERE player_id = 1 AND name = 'SnoutlyPoints' AND "
             "value = '190') + 10 * (SELECT COUNT(*) FROM gamedata WHERE player_id = 1 AND name = "
             "'ClosetHats' AND value LIKE '%CalicoMask%')");
     },
     11, mayaBuysTheMask, mayaBuysTheMaskAgainIfNotOwned,
     [](DemoLostAnswer& t) { EXPECT_EQ(t.points(), "190"); }},
    {"PurchaseListLost", "Maya",
     [](DemoLostAnswer& t) {
         return count(
             t,
             "SELECT COUNT(*) FROM gamedata WHERE player_id = 1 AND name = 'ClosetHats' AND value LIKE "
             "'%CalicoMask%'");
     },
     1, mayaBuysTheMask, mayaBuysTheMaskAgainIfNotOwned,
     [](DemoLostAnswer& t) {
         EXPECT_EQ(t.points(), "190");
         EXPECT_EQ(t.number("SELECT value FROM gamedata WHERE player_id = 1 AND name = 'SnoutlyPoints'"),
                   190);
     }},
    {"GameSave", "Maya",
     [](DemoLostAnswer& t) {
         return count(
             t, "SELECT COUNT(*) FROM gamedata WHERE player_id = 1 AND name = 'LostAnswer' AND value = '7'");
     },
     1,
     [](DemoLostAnswer& t) {
         t.dm->queueDataAction(DM_ACTION(updateGame), {"Maya", "Dash", "LostAnswer", "7"}, 2);
     },
     nullptr, [](DemoLostAnswer& t) { EXPECT_EQ(t.dm->getGameDataByGameAndKey("Dash", "LostAnswer"), "7"); }},
    {"LessonResult", "Leo",
     [](DemoLostAnswer& t) {
         return count(t, "SELECT COUNT(*) FROM player_lessons WHERE player_id = 2 AND lesson_id = 2");
     },
     1,
     [](DemoLostAnswer& t) {
         t.dm->queueDataAction(DM_ACTION(updatePlayerLesson), {"2", "5", "5"}, 1);
     },
     nullptr, nullptr},
    {"ProfileEdit", "",
     [](DemoLostAnswer& t) { return count(t, "SELECT COUNT(*) FROM players WHERE playername = 'Leon'"); }, 1,
     [](DemoLostAnswer& t) {
         t.dm->queueDataAction(DM_ACTION(updatePlayer), {"Leo", "Leon", "", "", "", ""}, 1);
     },
     nullptr, [](DemoLostAnswer& t) { EXPECT_TRUE(t.dm->getPlayerDataByName("Leon")); }},
    // The badge the lost answer carried: shown and credited once after the reload; the retake, his
    // natural next step, earns nothing more.
    {"LessonBadgeLost", "Leo", leosRewards, 1025, passSmartShopping, passSmartShopping,
     [](DemoLostAnswer& t) {
         EXPECT_EQ(t.points(), "145");
         EXPECT_EQ(t.badgesShown, std::vector<std::string>{"Smart Shopper"});
     },
     [](DemoLostAnswer& t) {
         return count(t, "SELECT COUNT(*) FROM player_achievements WHERE player_id = 2");
     }},
    // The approval's notice lost: meanwhile Leo clears his notices on his own device. He is told once.
    {"ApprovalNoticeLostChildCleared", "Leo", trashNotices, 1, approveTrash, nullptr, trashNoticesShown,
     nullptr,
     [](DemoLostAnswer&) {
         UpdateGenericData clear("clearnotifications", {{"playername", "Leo"}}, "message");
         EXPECT_TRUE(clear.save()) << clear.lastErrorMessage();
     }},
    // The same with the notice gone from the service meanwhile (a service may drop cleared notices):
    // it is not made again.
    {"ApprovalNoticeLostRemoved", "Leo", trashNotices, 0, approveTrash, nullptr, trashNoticesShown,
     trashNotices,
     [](DemoLostAnswer& t) {
         t.demo->database().run(
             "DELETE FROM notifications WHERE player_id = 2 AND note = 'Take out the trash'");
     }},
    // The purchase's points answer lost; meanwhile Maya's other device wins 50 points and buys a
    // beanie. Both devices' changes hold: 250 - 60 + 50, and both hats.
    {"PurchasePointsLostChangedElsewhere", "Maya",
     [](DemoLostAnswer& t) {
         return count(
             t,
             "SELECT (SELECT COUNT(*) FROM gamedata WHERE player_id = 1 AND name = 'SnoutlyPoints' AND "
             "value = '240') + 10 * (SELECT COUNT(*) FROM gamedata WHERE player_id = 1 AND name = "
             "'ClosetHats' AND value LIKE '%CalicoMask%' AND value LIKE '%Beanie%')");
     },
     11, mayaBuysTheMask, mayaBuysTheMaskAgainIfNotOwned,
     [](DemoLostAnswer& t) {
         EXPECT_EQ(t.points(), "240");
         const std::string hats = t.mayasHats();
         EXPECT_EQ(hats.find("CalicoMask"), hats.rfind("CalicoMask")) << hats;
         EXPECT_EQ(t.dm->getGameDataByGameAndKey(GameDataKeys::kClosetGame, "ClosetHats"), hats);
     },
     mayasPoints, otherDeviceWinsAndBuys},
    // The password and nickname edit: the saved login the app signs in with afterwards is the new one.
    {"PasswordEdit", "",
     [](DemoLostAnswer& t) { return count(t, "SELECT COUNT(*) FROM users WHERE nickname = 'Lost answer'"); },
     1,
     [](DemoLostAnswer& t) {
         t.dm->queueDataAction(DM_ACTION(updateUser), {"", md5(kNewPassword), kLostNote, ""}, 1);
     },
     nullptr,
     [](DemoLostAnswer&) {
         auto login = DataManager::getCurrentLogin();
         ASSERT_TRUE(login);
         EXPECT_EQ(login->md5Password, md5(kNewPassword));
         LoginData saved;
         ASSERT_TRUE(saved.recoverLogin());
         EXPECT_EQ(saved.md5Password, md5(kNewPassword));
         LoginData fresh(demo::DemoSeed::parentLogin().email, md5(kNewPassword), "Droid");
         EXPECT_TRUE(fresh.load()) << fresh.lastErrorMessage();
     }},
    // The e-mail edit with a chore add kept behind it: the sign-in moves to the new e-mail, and the chore
    // kept for the account is made there, once.
    {"EmailEdit", "", emailEditAndChore, 1111, editEmailThenAssign, nullptr, emailEditShown,
     [](DemoLostAnswer& t) { return emailEdited(t); }},
};

INSTANTIATE_TEST_SUITE_P(Writes, DemoLostWriteAnswer, testing::ValuesIn(kWriteCases),
                         [](const testing::TestParamInfo<WriteCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- The app ended part-way ----------------------------------------------------------------------------

// The same writes with the answer lost and the app ended there instead of reconnecting: the next start
// finishes the write once and shows it.
class DemoLostAnswerEnded : public DemoLostWriteAnswer {};

TEST_P(DemoLostAnswerEnded, TheNextStartFinishesTheWriteOnce) {
    cutTheAnswerThen([this] { restart(); });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(unsent(), "") << "nothing left to send";
}

std::vector<WriteCase> endedCases() {
    std::vector<WriteCase> cases;
    for (const auto& c : kWriteCases)
        for (const char* name : {"ChoreAdd", "ChoreOccurrenceLost", "PasswordEdit", "PurchasePointsLost",
                                 "LessonBadgeLost", "EmailEdit", "ApprovalNoticeLostChildCleared",
                                 "ApprovalNoticeLostRemoved", "PurchasePointsLostChangedElsewhere"})
            if (std::string(c.name) == name)
                cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Writes, DemoLostAnswerEnded, testing::ValuesIn(endedCases()),
                         [](const testing::TestParamInfo<WriteCase>& info) {
                             return std::string(info.param.name);
                         });

// Against a service that ignores request ids and expected values, the writes sent again look at what
// the service holds first, as they did before it knew them: still one effect.
class DemoLostAnswerKeysIgnored : public DemoLostWriteAnswer {
  protected:
    void SetUp() override {
        requestKeys = false;
        DemoLostWriteAnswer::SetUp();
    }
};

TEST_P(DemoLostAnswerKeysIgnored, TheWriteTakesEffectOnceAfterAReconnect) {
    cutTheAnswerThen([this] { reconnect(); });
}

TEST_P(DemoLostAnswerKeysIgnored, TheNextStartFinishesTheWriteOnce) {
    cutTheAnswerThen([this] { restart(); });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(unsent(), "") << "nothing left to send";
}

std::vector<WriteCase> keysIgnoredCases() {
    std::vector<WriteCase> cases;
    for (const auto& c : kWriteCases)
        for (const char* name : {"PurchasePointsLost", "PurchaseListLost", "ApprovalNoticeLostChildCleared"})
            if (std::string(c.name) == name)
                cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Writes, DemoLostAnswerKeysIgnored, testing::ValuesIn(keysIgnoredCases()),
                         [](const testing::TestParamInfo<WriteCase>& info) {
                             return std::string(info.param.name);
                         });

// Leo's handed-in "Take out the trash" approved; the app ends after `sent` of the step's four writes
// (reward, status, counter, notice) went out, their answers in, and starts again: the step is finished,
// each write once.
class DemoApprovalEnded : public DemoLostAnswer, public testing::WithParamInterface<int> {};

TEST_P(DemoApprovalEnded, TheNextStartFinishesTheStepOnce) {
    auto chore = choreNoted("Take out the trash", "Leo");
    ASSERT_TRUE(chore);
    std::shared_ptr<ChoreTransactionData> submitted;
    for (const auto& o : chore->activechores)
        if (o->status == "Submitted")
            submitted = o;
    ASSERT_TRUE(submitted);
    const char* kNotices =
        "SELECT COUNT(*) FROM notifications n JOIN players p ON p.id = n.player_id "
        "WHERE p.playername = 'Leo' AND n.note = 'Take out the trash' AND n.type = 'Approval'";
    const char* kRewards =
        "SELECT COUNT(*) FROM transactions t JOIN players p ON p.id = t.player_id "
        "WHERE p.playername = 'Leo' AND t.note = 'Take out the trash'";
    const int64_t notices = number(kNotices), rewards = number(kRewards);
    const int64_t approved = number("SELECT approved FROM chores WHERE id = ?", {chore->id});
    ChoreCycle::approve(*dm, *chore, *submitted);
    for (int i = 0; i < GetParam(); ++i) check();
    restart();
    EXPECT_EQ(number(kRewards), rewards + 1);
    EXPECT_EQ(demo->database().one("SELECT status FROM occurrences WHERE id = ?", {std::stoll(submitted->id)},
                                   "none")["status"],
              "Approved");
    EXPECT_EQ(number("SELECT approved FROM chores WHERE id = ?", {chore->id}), approved + 1);
    EXPECT_EQ(number(kNotices), notices + 1) << "the child's notice";
    EXPECT_EQ(unsent(), "");
}

INSTANTIATE_TEST_SUITE_P(AfterWrites, DemoApprovalEnded, testing::Values(0, 1, 2, 3, 4));

// Maya buys the mask (60 of her 250 points); the app ends after `sent` of the step's four saves went out
// (their answers in or not), and starts again: the points and the lists agree, once.
class DemoPurchaseEnded : public DemoLostAnswer, public testing::WithParamInterface<int> {};

TEST_P(DemoPurchaseEnded, PointsAndItemsAgreeAfterTheNextStart) {
    child = "Maya";
    reload();
    ASSERT_EQ(points(), "250");
    buyMask(*dm, "Maya", 250);
    for (int i = 0; i < GetParam(); ++i) check();
    restart();
    EXPECT_EQ(number("SELECT value FROM gamedata WHERE player_id = 1 AND name = 'SnoutlyPoints'"), 190);
    const std::string hats = mayasHats();
    EXPECT_NE(hats.find("CalicoMask, "), std::string::npos) << hats;
    EXPECT_EQ(hats.find("CalicoMask"), hats.rfind("CalicoMask")) << hats;
    // What the child sees after the start.
    EXPECT_EQ(points(), "190");
    EXPECT_EQ(dm->getGameDataByGameAndKey(GameDataKeys::kClosetGame, "ClosetHats"), hats);
    // Nothing is left to send at the next start.
    EXPECT_EQ(unsent(), "");
}

INSTANTIATE_TEST_SUITE_P(AfterSaves, DemoPurchaseEnded, testing::Values(0, 1, 2, 3, 4));

// Maya buys the mask; the app ends after `sent` of the four saves; before it starts again her other
// device wins 50 points and buys a beanie. The saves sent at the start overwrite neither and still
// charge the mask: 250 - 60 + 50 points, and both hats owned.
class DemoPurchaseEndedChangedElsewhere : public DemoLostAnswer, public testing::WithParamInterface<int> {};

TEST_P(DemoPurchaseEndedChangedElsewhere, NothingSavedElsewhereIsOverwrittenAndTheItemIsPaid) {
    child = "Maya";
    reload();
    ASSERT_EQ(points(), "250");
    buyMask(*dm, "Maya", 250);
    for (int i = 0; i < GetParam(); ++i) check();
    dm->getWorkerLauncher().joinAll();
    otherDeviceWinsAndBuys(*this);
    restart();
    EXPECT_EQ(number("SELECT value FROM gamedata WHERE player_id = 1 AND name = 'SnoutlyPoints'"), 240);
    const std::string now = mayasHats();
    EXPECT_NE(now.find("Beanie, "), std::string::npos) << now;
    EXPECT_NE(now.find("CalicoMask, "), std::string::npos) << now;
    EXPECT_EQ(now.find("CalicoMask"), now.rfind("CalicoMask")) << now;
    EXPECT_EQ(points(), "240");
    EXPECT_EQ(dm->getGameDataByGameAndKey(GameDataKeys::kClosetGame, "ClosetHats"), now);
    EXPECT_EQ(unsent(), "");
}

// Nothing sent yet, the points only, or the points and the hats' list sent before the other device's
// saves.
INSTANTIATE_TEST_SUITE_P(AfterSaves, DemoPurchaseEndedChangedElsewhere, testing::Values(0, 1, 2));

// Leo passes "Smart Shopping" and earns "Smart Shopper" (25 points): the points he is shown are the
// service's after the app ends and starts again, also when the answer to their save was lost.
class DemoAchievementEnded : public DemoLostAnswer, public testing::WithParamInterface<bool> {};

TEST_P(DemoAchievementEnded, TheRewardShownIsSavedOnce) {
    const bool saveAnswerLost = GetParam();
    child = "Leo";
    reload();
    ASSERT_EQ(points(), "120");
    if (saveAnswerLost)
        proxy->cutAnswerOnceWhen([&] {
            return number("SELECT value FROM gamedata WHERE player_id = 2 AND name = 'SnoutlyPoints'") == 145;
        });
    run(DM_ACTION(updatePlayerLesson), {"4", "5", "5"});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
    settle();
    EXPECT_EQ(points(), "145") << "the reward shown";
    EXPECT_EQ(proxy->cuts(), saveAnswerLost ? 1u : 0u);
    restart();
    EXPECT_EQ(number("SELECT value FROM gamedata WHERE player_id = 2 AND name = 'SnoutlyPoints'"), 145);
    EXPECT_EQ(points(), "145");
    // Another start adds nothing more.
    restart();
    EXPECT_EQ(number("SELECT value FROM gamedata WHERE player_id = 2 AND name = 'SnoutlyPoints'"), 145);
}

INSTANTIATE_TEST_SUITE_P(SaveAnswer, DemoAchievementEnded, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Lost" : "Heard");
                         });

// Leo passes "Smart Shopping", the answer (the badge "Smart Shopper") is lost and the app ends. Then it
// starts again, each time choosing the children listed ("parent:" the parent's section looking at a
// child, as the match screen does; none: the parent signs in and leaves): the badge pops up and its 25
// points are credited once, when Leo himself is chosen, and no one else gets them.
struct LessonWalk {
    const char* name;
    std::vector<std::vector<std::string>> starts;
};

class DemoLessonResultEnded : public DemoLostAnswer, public testing::WithParamInterface<LessonWalk> {
  protected:
    void choose(const std::string& pick) {
        const std::string parent = "parent:";
        if (pick.rfind(parent, 0) != 0) {
            child = pick;
            reload();
            return;
        }
        ShellState::setIsParentSection(true);
        auto p = dm->getPlayerDataByName(pick.substr(parent.size()));
        ASSERT_TRUE(p);
        dm->setCurrentPlayer(p);
        run(DM_ACTION(loadPlayerHome), {p->id});
        settle();
        ShellState::setIsParentSection(false);
    }
    int64_t pointsOf(int player) {
        return number(
            "SELECT CAST(value AS INTEGER) FROM gamedata WHERE player_id = ? AND name = 'SnoutlyPoints'",
            {int64_t(player)});
    }
};

TEST_P(DemoLessonResultEnded, TheBadgeIsCreditedOnceWhenTheChildIsChosen) {
    child = "Leo";
    reload();
    ASSERT_EQ(points(), "120");
    const int64_t mayas = pointsOf(1);
    proxy->cutAnswerOnceWhen(
        [&] { return number("SELECT COUNT(*) FROM player_achievements WHERE player_id = 2") > 0; });
    passSmartShopping(*this);
    settle();
    ASSERT_EQ(proxy->cuts(), 1u);
    for (const auto& start : GetParam().starts) {
        child.clear();
        restart();
        for (const auto& pick : start) {
            choose(pick);
            if (pick != "Leo") {
                EXPECT_TRUE(badgesShown.empty()) << "shown to " << pick;
            }
        }
    }
    EXPECT_EQ(number("SELECT COUNT(*) FROM player_achievements WHERE player_id = 2"), 1);
    EXPECT_EQ(pointsOf(2), 145);
    EXPECT_EQ(pointsOf(1), mayas) << "Maya's points";
    EXPECT_EQ(badgesShown, std::vector<std::string>{"Smart Shopper"});
    EXPECT_EQ(points(), "145");
    EXPECT_EQ(unsent(), "");
}

const LessonWalk kLessonWalks[] = {
    {"LeoChosen", {{"Leo"}}},
    {"MayaFirst", {{"Maya", "Leo"}}},
    {"MayaThenEndedAgain", {{"Maya"}, {"Leo"}}},
    {"SignedInOnlyThenEndedAgain", {{}, {"Leo"}}},
    {"ParentSectionFirst", {{"parent:Leo"}, {"Leo"}}},
    {"CreditedThenEndedAgain", {{"Leo"}, {"Leo"}}},
};

INSTANTIATE_TEST_SUITE_P(Starts, DemoLessonResultEnded, testing::ValuesIn(kLessonWalks),
                         [](const testing::TestParamInfo<LessonWalk>& info) {
                             return std::string(info.param.name);
                         });

// The parent moves the sign-in to a new e-mail, the answer is lost with a chore add kept behind the edit,
// and the app ends. At the next start the sign-ins listed happen in turn ("saved": the saved login,
// which tries the kept edit; "typed": the person types the new e-mail and the password; "other": the
// other family signs in on this device); `olderRecord`: what the app keeps was written by an older
// version, under the e-mail it signed in with. The chore is made once, under the parent's account.
struct EmailWalk {
    const char* name;
    bool olderRecord;
    std::vector<std::string> signIns;
};

class DemoEmailEditEnded : public DemoLostAnswer, public testing::WithParamInterface<EmailWalk> {};

TEST_P(DemoEmailEditEnded, TheStepsKeptForTheAccountAreResumedOnceUnderTheNewEmail) {
    const EmailWalk& w = GetParam();
    proxy->cutAnswerOnceWhen([&] { return emailEdited(*this) > 0; });
    editEmailThenAssign(*this);
    settle();
    ASSERT_EQ(proxy->cuts(), 1u);
    dm->getWorkerLauncher().joinAll();
    auto settings = engine::Settings::shared();
    const std::string byAccount = DataManager::kUnsentKey + std::to_string(parentUserId);
    const std::string byEmail = DataManager::kUnsentKey + demo::DemoSeed::parentLogin().email;
    const std::string kept = settings->getString(byAccount);
    if (w.olderRecord && !kept.empty()) {
        settings->remove(byAccount);
        settings->setString(byEmail, kept);
        ASSERT_TRUE(settings->flush());
    }
    ASSERT_NE(unsent(), "");
    for (const std::string& how : w.signIns) {
        auto fresh = engine::createNode<datakit::TestDataManager>();
        ASSERT_TRUE(fresh);
        DataManagerTestPeer::install(fresh);
        fresh->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
        dm = fresh;
        SceneManager::setCurrentLogin(nullptr);
        ShellState::setConnectionLost(false);
        if (how == "saved") {
            ASSERT_TRUE(dm->recoverSavedLogin());
            settle();
        } else {
            const auto& login =
                how == "other" ? demo::DemoSeed::secondFamilyLogin() : demo::DemoSeed::parentLogin();
            run(DM_ACTION(login),
                {how == "other" ? login.email : std::string(kNewEmail), md5(login.password), "Droid"});
            settle();
        }
        ASSERT_TRUE(DataManager::getCurrentLogin()) << how;
        if (how == "other") {
            EXPECT_EQ(choreMade(*this), 0) << "the parent's chore sent under the other family";
            EXPECT_NE(unsent(), "") << "the parent's steps kept for the parent";
        }
    }
    reload();
    EXPECT_EQ(emailEditAndChore(*this), 1111);
    emailEditShown(*this);
    EXPECT_EQ(unsent(), "");
}

const EmailWalk kEmailWalks[] = {
    {"SavedLogin", false, {"saved"}},
    {"TypedTheNewEmail", false, {"typed"}},
    {"OtherFamilyFirst", false, {"other", "typed"}},
    {"OlderRecordSavedLogin", true, {"saved"}},
    {"OlderRecordTypedTheNewEmail", true, {"typed"}},
};

INSTANTIATE_TEST_SUITE_P(SignIns, DemoEmailEditEnded, testing::ValuesIn(kEmailWalks),
                         [](const testing::TestParamInfo<EmailWalk>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
