// The model queries and the account names, as tables over a small family.
#include <gtest/gtest.h>

#include <set>

#include "api/ALMFAData.h"
#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/GameData.h"
#include "api/LessonData.h"
#include "api/NotificationData.h"
#include "api/PlayerLessonData.h"
#include "api/QuestionData.h"
#include "api/TransactionData.h"
#include "core/GlobalConfigs.h"
#include "shell/SceneManager.h"
#include "support/DataTestKit.h"
#include "support/FixedToday.h"

using namespace datakit;

namespace {

// The default date suits tests that only look at ids. TransactionByAccountTest passes its own date
// for each list, so that the date tells which list a record came from.
std::shared_ptr<TransactionData> transaction(const std::string& id, const std::string& date = "2026-03-04") {
    auto t = std::make_shared<TransactionData>();
    t->id = id;
    t->date = date;
    return t;
}

// Five strings in a row, so a swapped pair still compiles: id, chore id, player id, status, date.
// The helper only names the chore by id. It does not put the record into that chore's
// activechores, so a test that needs both links makes the second one itself.
std::shared_ptr<ChoreTransactionData> occurrence(const std::string& id, const std::string& choreId,
                                                 const std::string& playerId, const std::string& status,
                                                 const std::string& date) {
    auto o = std::make_shared<ChoreTransactionData>();
    o->id = id;
    o->choreid = choreId;
    o->playerid = playerId;
    o->status = status;
    o->date = date;
    return o;
}

std::shared_ptr<ChoreData> chore(const std::string& id, const std::string& playerId,
                                 const std::string& status) {
    auto c = std::make_shared<ChoreData>();
    c->id = id;
    c->playerid = playerId;
    c->status = status;
    return c;
}

// Unlike the other builders, this one starts with the player, not the record's own id, which stays
// at its default. The transaction id comes last because it matters only to the test that joins
// those ids.
std::shared_ptr<NotificationData> notification(const std::string& playerId, const std::string& target,
                                               const std::string& status, const std::string& type,
                                               const std::string& transactionId) {
    auto n = std::make_shared<NotificationData>();
    n->playerid = playerId;
    n->target = target;
    n->status = status;
    n->type = type;
    n->transactionid = transactionId;
    return n;
}

std::shared_ptr<PlayerData> playerWithAccounts(const std::string& syncName) {
    auto p = makePlayer("1", "Amy");
    p->syncname = syncName;
    p->savingsAccount = std::make_shared<AccountData>();
    p->savingsAccount->balance = "12.50";
    p->syncAccount = std::make_shared<AccountData>();
    p->syncAccount->balance = "300.00";
    return p;
}

class DataQueries : public DataManagerFixture {
  protected:
    // SYNC_ENABLED is process-wide and outlives the fixture's data manager. It is put back to
    // false here rather than at the end of a test body, because a failed ASSERT leaves the body
    // early but TearDown still runs.
    void TearDown() override {
        GlobalConfigs::SYNC_ENABLED.store(false);
        DataManagerFixture::TearDown();
    }
};

}  // namespace

TEST_F(DataQueries, LookupsReturnTheFirstMatchOrNone) {
    dm->apply([](DataModel& m) {
        // Two players share the name Amy, so the lookup by name shows that the first in list order
        // wins. Cat is the hidden one, through the third argument.
        m.players = {makePlayer("1", "Amy"), makePlayer("2", "Amy"), makePlayer("3", "Cat", "True")};
        m.subOwners = {makeSubOwner("Ostrander FCU", "Ostrander"), makeSubOwner("Hill Bank", "Hill")};
        m.closetItems = {makeClosetItem("5", "Hat"), makeClosetItem("6", "Coat"), makeClosetItem("7", "Hat")};
    });
    EXPECT_EQ(dm->getPlayerDataByName("Amy")->id, "1");
    EXPECT_EQ(dm->getPlayerDataByID("3")->playername, "Cat");
    EXPECT_EQ(dm->getPlayerDataByName("amy"), nullptr) << "names compare exactly";
    EXPECT_EQ(dm->getPlayerDataByID(""), nullptr);
    EXPECT_EQ(dm->getSubOwnerByBankName("Hill Bank")->display_name, "Hill");
    EXPECT_EQ(dm->getSubOwnerByDisplayName("Ostrander")->ownername, "Ostrander FCU");
    // One trailing blank is enough to miss: display names are compared as they stand, without
    // trimming.
    EXPECT_EQ(dm->getSubOwnerByDisplayName("Ostrander "), nullptr);
    EXPECT_EQ(dm->getClosetItemByID("6")->item_type, "Coat");
    EXPECT_EQ(dm->getAllCLosetItemsForType("Hat").size(), 2u);
    // Three players are held and Cat is hidden, so two remain, still in model order: id 1, then id
    // 2.
    auto shown = dm->getAllShownPlayersForUser();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->id, "2");
}

TEST_F(DataQueries, ListsAreCopiesTheCallerMayChange) {
    dm->apply([](DataModel& m) { m.players = {makePlayer("1", "Amy")}; });
    auto players = dm->getAllPlayersForUser();
    // Clearing the returned vector must not reach the model. This covers the list only; the
    // records in it are shared pointers.
    players.clear();
    EXPECT_EQ(dm->getAllPlayersForUser().size(), 1u);
}

// The match is between the login's userid and a player's playername, not the player's id: "u77"
// finds the player whose id is "2". No login and a userid that no player is named after both give
// null, so callers have to check the result.
TEST_F(DataQueries, TheParentsOwnPlayerIsTheOneNamedAfterTheLoginsUserId) {
    dm->apply([](DataModel& m) { m.players = {makePlayer("1", "Amy"), makePlayer("2", "u77")}; });
    EXPECT_EQ(dm->getParentPlayer(), nullptr) << "no login";
    auto login = makeLogin();
    login->userid = "u77";
    SceneManager::setCurrentLogin(login);
    EXPECT_EQ(dm->getParentPlayer()->id, "2");
    login = makeLogin();
    login->userid = "u78";
    SceneManager::setCurrentLogin(login);
    EXPECT_EQ(dm->getParentPlayer(), nullptr);
}

TEST_F(DataQueries, GameDataByGameAndKey) {
    EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), "")
        << "before the game data is loaded";
    dm->apply([](DataModel& m) {
        auto a = std::make_shared<GameData>();
        a->gameid = "Dig";
        a->name = "world";
        a->value = "2";
        // Copying the first datum keeps gameid "Dig", so the two records differ only in name and
        // value. A lookup by game alone could not tell them apart.
        auto b = std::make_shared<GameData>(*a);
        b->name = "level";
        b->value = "9";
        m.gameData = {a, b};
    });
    EXPECT_EQ(dm->getGameDataByGameAndKey("Dig", "level"), "9");
    // The key "level" exists, but under another game, so both parts have to match. A miss reads as
    // an empty string, the same answer as before any game data is loaded.
    EXPECT_EQ(dm->getGameDataByGameAndKey("Dash", "level"), "");
    EXPECT_EQ(dm->getAllDataForGame("Dig").size(), 2u);
}

TEST_F(DataQueries, RandomQuestionsDrawEveryQuestionOnceThenRefill) {
    EXPECT_EQ(dm->getRandomQuestion(), nullptr);
    dm->apply([](DataModel& m) {
        for (const char* id : {"q1", "q2", "q3"}) {
            auto q = std::make_shared<QuestionData>();
            q->id = id;
            m.questions.push_back(q);
        }
    });
    // A set drops repeats. Three draws that leave three different ids show that no question came
    // twice before each had been drawn once. The order of the draws is left open, so the test does
    // not depend on the shuffle.
    std::set<std::string> drawn;
    for (int i = 0; i < 3; ++i) drawn.insert(dm->getRandomQuestion()->id);
    EXPECT_EQ(drawn, (std::set<std::string>{"q1", "q2", "q3"}));
    EXPECT_NE(dm->getRandomQuestion(), nullptr) << "the fourth draw comes from a refilled deck";
}

// ---- Chore tasks waiting for the parent ----

struct TaskCase {
    const char* name;
    const char* choreStatus;
    const char* occurrenceStatus;
    const char* date;
    const char* playerId;  // "1" shown, "2" hidden, "9" unknown
    int expected;
};

class ParentTaskTest : public DataQueries, public ::testing::WithParamInterface<TaskCase> {};

// The two queries are asked about the same model and must agree. A change to the rule in one of
// them therefore has to be made in the other as well, or the cases fail for one line only.
TEST_P(ParentTaskTest, CountsOverChoresAndOverOccurrences) {
    // Pins the current day while this object lives. Without it the "yesterday" and "today" cases
    // would change meaning with the calendar.
    testkit::FixedToday today(2026, 6, 15);
    const auto& c = GetParam();
    dm->apply([&](DataModel& m) {
        m.players = {makePlayer("1", "Amy"), makePlayer("2", "Ben", "True")};
        auto o = occurrence("t1", "c1", c.playerId, c.occurrenceStatus, c.date);
        auto ch = chore("c1", c.playerId, c.choreStatus);
        // The same occurrence object goes into the chore and into the flat list, so each query
        // finds it whichever of the two it walks.
        ch->activechores = {o};
        m.userChores = {ch};
        m.choreTransactions = {o};
    });
    EXPECT_EQ(dm->getUserHasTasks(), c.expected);
    EXPECT_EQ(dm->getNumParentChoreTasks(), c.expected);
}

// A submitted occurrence counts even when its date, 06-20, is still ahead. An assigned one counts
// only once its day has passed: 06-14 gives 1, 06-15 gives 0. An approved one, an inactive chore
// and a hidden or unknown player give 0. The lambda turns name into the test's suffix, so names
// must be unique in the table and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Queries, ParentTaskTest,
    ::testing::Values(TaskCase{"Submitted", "Active", "Submitted", "2026-06-20", "1", 1},
                      TaskCase{"SubmittedOfInactiveChore", "Inactive", "Submitted", "2026-06-01", "1", 0},
                      TaskCase{"AssignedYesterday", "Active", "Assigned", "2026-06-14", "1", 1},
                      TaskCase{"AssignedToday", "Active", "Assigned", "2026-06-15", "1", 0},
                      TaskCase{"Approved", "Active", "Approved", "2026-06-01", "1", 0},
                      TaskCase{"HiddenPlayer", "Active", "Submitted", "2026-06-01", "2", 0},
                      TaskCase{"UnknownPlayer", "Active", "Submitted", "2026-06-01", "9", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataQueries, AnOccurrenceWithoutItsChoreIsNotAParentTask) {
    dm->apply([](DataModel& m) {
        m.players = {makePlayer("1", "Amy")};
        // Player, status and date would all let this occurrence count. Only its chore id leads
        // nowhere, so the 0 comes from the missing chore, and the query must survive that lookup
        // failing.
        m.choreTransactions = {occurrence("t1", "missing", "1", "Submitted", "2026-01-01")};
    });
    EXPECT_EQ(dm->getNumParentChoreTasks(), 0);
}

TEST_F(DataQueries, ChoresOfAPlayerByNameAndOccurrencesByIds) {
    dm->apply([](DataModel& m) {
        m.players = {makePlayer("1", "Amy"), makePlayer("2", "Ben")};
        m.userChores = {chore("c1", "1", "Active"), chore("c2", "2", "Active"), chore("c3", "1", "Inactive")};
        m.choreTransactions = {occurrence("t1", "c1", "1", "New", ""),
                               occurrence("t2", "c2", "2", "New", "")};
    });
    // Amy is resolved to player id 1 and her chores come back in model order. c3 is inactive and
    // still included, so callers that want active chores have to filter for themselves.
    auto amys = dm->getAllChoresForPlayerName("Amy");
    ASSERT_EQ(amys.size(), 2u);
    EXPECT_EQ(amys[1]->id, "c3");
    EXPECT_TRUE(dm->getAllChoresForPlayerName("Zed").empty());
    // The result follows the order of the ids asked for, not the order in the model: t2 comes
    // before t1. The unknown id is skipped and leaves no null entry, so the result can be shorter
    // than the request.
    auto picked = dm->getAllTransactionsForList({"t2", "nope", "t1"});
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0]->id, "t2");
    EXPECT_EQ(picked[1]->id, "t1");
    EXPECT_EQ(dm->getChoreByID("c2")->playerid, "2");
}

// ---- Notifications ----

struct TidsCase {
    const char* name;
    std::vector<std::string> ids;
    const char* expected;
};

class NotificationIdsTest : public DataQueries, public ::testing::WithParamInterface<TidsCase> {};

TEST_P(NotificationIdsTest, JoinsTheTransactionIds) {
    dm->apply([&](DataModel& m) {
        for (const auto& id : GetParam().ids)
            m.userNotifications.push_back(notification("1", "User", "New", "", id));
    });
    EXPECT_EQ(dm->getAllNotifsTIDsForUser(), GetParam().expected);
}

// An empty id adds nothing in the middle: "5", "", "7" gives "5,7". As the last element it leaves
// the comma written after the id before it, so "5", "7", "" gives "5,7,". The two cases pin this
// difference, and whoever changes the join has to keep both or change both.
INSTANTIATE_TEST_SUITE_P(Queries, NotificationIdsTest,
                         ::testing::Values(TidsCase{"MiddleEmpty", {"5", "", "7"}, "5,7"},
                                           TidsCase{"LastEmpty", {"5", "7", ""}, "5,7,"},
                                           TidsCase{"One", {"5"}, "5"}, TidsCase{"None", {}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataQueries, NewNotificationsForShownPlayersAndNewIncome) {
    dm->apply([](DataModel& m) {
        m.players = {makePlayer("1", "Amy"), makePlayer("2", "Ben", "True")};
        // The first notification is the one that counts. Each of the others differs from it in one
        // respect: a hidden player, the target Player, a status other than New, and a player id
        // that is not in the model.
        m.userNotifications = {notification("1", "User", "New", "Request", ""),
                               notification("2", "User", "New", "Request", ""),
                               notification("1", "Player", "New", "Request", ""),
                               notification("1", "User", "Approved", "Request", ""),
                               notification("9", "User", "New", "Request", "")};
        m.playerNotifications = {notification("1", "Player", "Approved", "Income", "")};
    });
    EXPECT_EQ(dm->getNumParentNotifs(), 1);
    EXPECT_FALSE(dm->checkForNewIncomeFP());
    // The approved income stays in the list and a new one joins it. The answer turns to true
    // because of the status New, since type and target are the same in both.
    dm->apply([](DataModel& m) {
        m.playerNotifications.push_back(notification("1", "Player", "New", "Income", ""));
    });
    EXPECT_TRUE(dm->checkForNewIncomeFP());
}

// ---- The bank account of a child ----

struct BankCase {
    const char* name;
    const char* syncName;  // nullptr: no current player
    bool syncEnabled;
    int detailStatus;
    const char* balance;
    const char* listId;
};

class BankAccountTest : public DataQueries, public ::testing::WithParamInterface<BankCase> {};

// Balance and list are checked separately for each case, because they do not always come from the
// same account. Each list holds one transaction whose id is the list's own name.
TEST_P(BankAccountTest, ChoosesTheLinkedOrTheSavingsAccount) {
    const auto& c = GetParam();
    GlobalConfigs::SYNC_ENABLED.store(c.syncEnabled);
    dm->apply([&](DataModel& m) {
        // With no syncName the model gets no current player at all, while both transaction lists
        // are still filled. The NoPlayer case therefore shows that the query holds back lists that
        // do exist.
        if (c.syncName)
            m.currentPlayer = playerWithAccounts(c.syncName);
        m.detailStatus = c.detailStatus;
        m.savingsTransactions = {transaction("savings")};
        m.syncTransactions = {transaction("sync")};
    });
    EXPECT_EQ(dm->getBankBalanceForPlayer(), c.balance);
    auto list = dm->getAllBankForPlayer();
    if (std::string(c.listId).empty()) {
        EXPECT_TRUE(list.empty());
    } else {
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->id, c.listId);
    }
}

// The balance looks at the link: an empty name, "NULL" or sync switched off gives the savings
// figure 12.50. The list follows rules of its own. "NULL" still chooses the sync list, and detail
// status 8 chooses the savings list although the balance is the linked 300.00. Touching one rule
// must not be expected to move the other.
INSTANTIATE_TEST_SUITE_P(
    Queries, BankAccountTest,
    ::testing::Values(BankCase{"NoPlayer", nullptr, true, 1, "0.00", ""},
                      BankCase{"NotLinked", "", true, 1, "12.50", "savings"},
                      BankCase{"NullLink", "NULL", true, 1, "12.50", "sync"},
                      BankCase{"Linked", "Hill Savings", true, 1, "300.00", "sync"},
                      BankCase{"LinkedButSyncOff", "Hill Savings", false, 1, "12.50", "savings"},
                      BankCase{"LinkedWithoutAccounts", "Hill Savings", true, 8, "300.00", "savings"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataQueries, ABalanceOfAnAccountTheAnswerLeftOutReadsZero) {
    GlobalConfigs::SYNC_ENABLED.store(true);
    dm->apply([](DataModel& m) { m.currentPlayer = makePlayer("1", "Amy"); });
    EXPECT_EQ(dm->getBankBalanceForPlayer(), "0.00");
    dm->apply([](DataModel& m) {
        // The savings account with 12.50 is still there and only the linked one is taken away.
        // Reading "0.00" shows that a linked player's balance does not fall back to savings.
        auto linked = playerWithAccounts("Hill Savings");
        linked->syncAccount.reset();
        m.currentPlayer = linked;
    });
    EXPECT_EQ(dm->getBankBalanceForPlayer(), "0.00");
}

// ---- Transactions by account name ----

struct AccountNameCase {
    const char* name;
    const char* accountName;
    bool login;
    const char* found;  // id of the list's transaction, "" for none
};

class TransactionByAccountTest : public DataQueries, public ::testing::WithParamInterface<AccountNameCase> {};

// All four lists hold a transaction with the id "x", so the id alone says nothing about the list
// that was searched. A wrong choice would still find a record, but one with another date.
TEST_P(TransactionByAccountTest, TheNameChoosesTheList) {
    const auto& c = GetParam();
    if (c.login) {
        auto login = makeLogin();
        login->ysa_name = "Youth Saver";
        SceneManager::setCurrentLogin(login);
    }
    dm->apply([](DataModel& m) {
        m.spendingTransactions = {transaction("x", "2026-03-04")};
        m.savingsTransactions = {transaction("x", "2026-03-05")};
        m.givingTransactions = {transaction("x", "2026-03-06")};
        m.syncTransactions = {transaction("x", "2026-03-07")};
    });
    auto found = dm->getTransactionByID("x", c.accountName);
    // The table's found value is compared with the date, which is unique to each list. The
    // conditional turns a null result into an empty string, so that one comparison serves both
    // hits and misses.
    EXPECT_EQ(found ? found->date : std::string(), c.found);
    EXPECT_EQ(dm->getTransactionByID("y", c.accountName), nullptr);
    // The four dates all fall in March 2026, so the month never filters anything out here. The
    // size is 1 when the name is known and 0 when it chooses no list.
    EXPECT_EQ(dm->getTransactionsByMonthAndYear(3, 2026, c.accountName).size(),
              std::string(c.found).empty() ? 0u : 1u);
}

// Several names lead to the same list: Wallet and Spend both reach the spending transactions. The
// institution's name stands for the linked account only while a login carries it as ysa_name. Case
// and blanks count, so "savings" and "Savings " choose nothing.
INSTANTIATE_TEST_SUITE_P(
    Queries, TransactionByAccountTest,
    ::testing::Values(AccountNameCase{"Wallet", "Wallet", false, "2026-03-04"},
                      AccountNameCase{"Spend", "Spend", false, "2026-03-04"},
                      AccountNameCase{"Saving", "Saving", false, "2026-03-05"},
                      AccountNameCase{"Charity", "Charity", false, "2026-03-06"},
                      AccountNameCase{"Sync", "Sync", false, "2026-03-07"},
                      AccountNameCase{"InstitutionNameWithLogin", "Youth Saver", true, "2026-03-07"},
                      AccountNameCase{"InstitutionNameWithoutLogin", "Youth Saver", false, ""},
                      AccountNameCase{"LowerCase", "savings", true, ""},
                      AccountNameCase{"TrailingBlank", "Savings ", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataQueries, TransactionsOfAMonth) {
    dm->apply([](DataModel& m) {
        // Record 2 misses by month and record 3 by year alone, so both parts must be compared.
        // Record 4 has a time after its date and still counts as March.
        m.spendingTransactions = {transaction("1", "2026-03-04"), transaction("2", "2026-04-01"),
                                  transaction("3", "2025-03-09"), transaction("4", "2026-03-31 10:00:00")};
    });
    auto march = dm->getTransactionsByMonthAndYear(3, 2026, "Spending");
    ASSERT_EQ(march.size(), 2u);
    EXPECT_EQ(march[0]->id, "1");
    EXPECT_EQ(march[1]->id, "4");
    // Membership goes by id within the list passed in. Record 2 is the April one, so the month
    // asked for above plays no part.
    EXPECT_TRUE(dm->isTransInAcct("2", dm->getAllSpendingForPlayer()));
    EXPECT_FALSE(dm->isTransInAcct("9", dm->getAllSpendingForPlayer()));
}

// ---- Bank-link challenges ----

struct ChallengeCase {
    const char* name;
    std::vector<ALMFAType> held;
    ALMFAType asked;
    int found;  // index into `held`, -1 for none
};

class ChallengeTest : public DataQueries, public ::testing::WithParamInterface<ChallengeCase> {};

// The challenges are built in the order of held, so an index in the table is also the index in the
// list. The result is compared as a pointer: it must be the very record handed in, not an equal
// one.
TEST_P(ChallengeTest, TheOnlyOneOrTheFirstOfThatType) {
    const auto& c = GetParam();
    RecordList<ALMFAData> challenges;
    for (size_t i = 0; i < c.held.size(); ++i) {
        std::vector<ALMFAData::OptionRow> rows;
        // The constructor chosen sets the type: with option rows, even an empty vector of them,
        // the record is of the options type, and without them it is a text challenge. The ASSERT
        // below keeps a case from running with other types than its table row claims.
        auto challenge = c.held[i] == AL_MFA_OPTIONS
                             ? std::make_shared<ALMFAData>("f", "g" + std::to_string(i), "l", rows)
                             : std::make_shared<ALMFAData>("f", "g" + std::to_string(i), "l");
        ASSERT_EQ(challenge->getType(), c.held[i]);
        challenges.push_back(challenge);
    }
    dm->setMFAChallenges(challenges);
    auto found = dm->getMFADataFor(c.asked);
    if (c.found < 0) {
        EXPECT_EQ(found, nullptr);
    } else {
        EXPECT_EQ(found, challenges.at(c.found));
    }
}

// A single held challenge is returned whatever type was asked for: one options record answers a
// request for text. From two records on the type decides, so two text records give null for
// options. A caller has to look at the type of what it gets back.
INSTANTIATE_TEST_SUITE_P(
    Queries, ChallengeTest,
    ::testing::Values(
        ChallengeCase{"NoneHeld", {}, AL_MFA_TEXT, -1},
        ChallengeCase{"OnlyOneWhateverItsType", {AL_MFA_OPTIONS}, AL_MFA_TEXT, 0},
        ChallengeCase{"FirstOfThatType", {AL_MFA_TEXT, AL_MFA_OPTIONS, AL_MFA_OPTIONS}, AL_MFA_OPTIONS, 1},
        ChallengeCase{"NoneOfThatType", {AL_MFA_TEXT, AL_MFA_TEXT}, AL_MFA_OPTIONS, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Lessons ----

TEST_F(DataQueries, PlayerLessonsOfACategoryNeedTheirLesson) {
    dm->apply([](DataModel& m) {
        auto lesson = [](const char* id, const char* category) {
            auto l = std::make_shared<LessonData>();
            l->id = id;
            l->category = category;
            return l;
        };
        auto progress = [](const char* lessonId) {
            auto p = std::make_shared<PlayerLessonData>();
            p->lesson_id = lessonId;
            return p;
        };
        m.lessons = {lesson("1", "Saving"), lesson("2", "Giving"), lesson("3", "Saving")};
        // The order differs from that of the lessons on purpose, and "404" has no lesson. A
        // progress record has only a lesson id, so its category has to come from the lesson found
        // by that id.
        m.playerLessons = {progress("3"), progress("2"), progress("404"), progress("1")};
    });
    EXPECT_EQ(dm->getAllLessonsForCategory("Saving").size(), 2u);
    // The result keeps the order of the progress records, 3 before 1. Record 2 belongs to another
    // category, and "404" drops out because there is no lesson to give it one.
    auto saving = dm->getAllPlayerLessonsForCategory("Saving");
    ASSERT_EQ(saving.size(), 2u);
    EXPECT_EQ(saving[0]->lesson_id, "3");
    EXPECT_EQ(saving[1]->lesson_id, "1");
    EXPECT_EQ(dm->getPlayerLessonForLID("2")->lesson_id, "2");
    EXPECT_EQ(dm->getLessonForLID("404"), nullptr);
}

// ---- Branding colours and avatars ----

struct ColorCase {
    const char* name;
    const char* sky;  // nullptr: no login
    engine::Color3B expected;
};

class SkyColorTest : public DataQueries, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(SkyColorTest, ReadsThreeNumbersOrFallsBack) {
    // A null sky leaves the login unset, which is a different case from a login whose colour text
    // is empty. Both must end in the fallback colour.
    if (GetParam().sky) {
        auto login = makeLogin();
        login->sky_color = GetParam().sky;
        SceneManager::setCurrentLogin(login);
    }
    auto color = dm->getSkyColor();
    EXPECT_EQ(color.r, GetParam().expected.r);
    EXPECT_EQ(color.g, GetParam().expected.g);
    EXPECT_EQ(color.b, GetParam().expected.b);
}

// Fewer than three parts give the fallback 0, 144, 170. From three parts on the first three are
// used and the "7" in the last case is ignored. A blank before a number does no harm, text that is
// no number reads as 0, and a value too large for a byte wraps: 300 - 256 = 44.
INSTANTIATE_TEST_SUITE_P(Queries, SkyColorTest,
                         ::testing::Values(ColorCase{"NoLogin", nullptr, {0, 144, 170}},
                                           ColorCase{"Empty", "", {0, 144, 170}},
                                           ColorCase{"TwoNumbers", "10,20", {0, 144, 170}},
                                           ColorCase{"Three", "10, 20,30", {10, 20, 30}},
                                           ColorCase{"Wraps", "300,5,6", {44, 5, 6}},
                                           ColorCase{"NotANumber", "x,5,6,7", {0, 5, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataQueries, PrimaryColourDefaultAndAvatarIds) {
    auto prim = dm->getPrimColor();
    EXPECT_EQ(prim.r, 165);
    EXPECT_EQ(prim.g, 30);
    EXPECT_EQ(prim.b, 36);
    EXPECT_EQ(dm->getAvatarIDIDByKey("pig"), "") << "no login";
    auto login = makeLogin();
    AvatarData pig;
    pig.ownerId = "79";
    pig.idKey = "ID12";
    pig.name = "pig";
    // The avatar record is the key of the map, so its null value does not matter: the lookup
    // compares the key's name and returns its idKey. An unknown name gives "1" while a login is
    // set, but an empty string without one.
    login->avatars[pig] = nullptr;
    SceneManager::setCurrentLogin(login);
    EXPECT_EQ(dm->getAvatarIDIDByKey("pig"), "ID12");
    EXPECT_EQ(dm->getAvatarIDIDByKey("cow"), "1");
    EXPECT_EQ(dm->getClosetTextureByID("12abc"), nullptr);
}

// ---- Text helpers ----

struct SplitCase {
    const char* text;
    std::vector<std::string> parts;
};

// The split is a static function that needs no data manager, so this suite leaves out the fixture
// the others use.
class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsAtEachComma) {
    EXPECT_EQ(DataManager::parseIntoVecOnCommas(GetParam().text), GetParam().parts);
}

// A comma at the end closes the last part without opening another: "a," gives one part and ","
// gives a single empty one. A comma at the start or a doubled one does give an empty part. Blanks
// are kept, so callers that want them gone must trim.
INSTANTIATE_TEST_SUITE_P(Queries, SplitTest,
                         ::testing::Values(SplitCase{"a,b,c", {"a", "b", "c"}},
                                           SplitCase{"a,,b", {"a", "", "b"}}, SplitCase{",a", {"", "a"}},
                                           SplitCase{"a,", {"a"}}, SplitCase{"", {}},
                                           SplitCase{" a , b", {" a ", " b"}}, SplitCase{",", {""}}));

TEST(DataNames, IsStrInVecComparesExactly) {
    EXPECT_TRUE(DataManager::isStrInVec("Save", {"Save", "Savings"}));
    EXPECT_FALSE(DataManager::isStrInVec("save", {"Save", "Savings"}));
    EXPECT_FALSE(DataManager::isStrInVec("", {}));
}

// ---- Account names and transfer labels ----

struct TransferCase {
    const char* name;
    const char* expected;
};

class TransferNameTest : public DataQueries, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(TransferNameTest, NamesTheDirectionOfTheMoney) {
    EXPECT_EQ(dm->getTransferNameFor(GetParam().name), GetParam().expected);
}

// Every alias of an account gives the same label, and a name that is no alias comes back
// unchanged, including "savings" in lower case and the empty string. There is no name generator
// because the account names serve as input, and an empty one is not a valid test name.
INSTANTIATE_TEST_SUITE_P(Names, TransferNameTest,
                         ::testing::Values(TransferCase{"Savings", "Spending to Savings"},
                                           TransferCase{"Save", "Spending to Savings"},
                                           TransferCase{"Saving", "Spending to Savings"},
                                           TransferCase{"Wallet", "Savings to Spending"},
                                           TransferCase{"Spend", "Savings to Spending"},
                                           TransferCase{"Spending", "Savings to Spending"},
                                           TransferCase{"Charity", "Spending to Giving"},
                                           TransferCase{"Giving", "Spending to Giving"},
                                           TransferCase{"savings", "savings"}, TransferCase{"Sync", "Sync"},
                                           TransferCase{"", ""}));

TEST_F(DataQueries, NameListsAreFreshCopiesAndTheLinkedOneFollowsTheLogin) {
    using V = std::vector<std::string>;
    // The lists are compared as whole vectors, so order and repeats count: the second spelling
    // appears twice in each. Code that reads an entry by position relies on this.
    EXPECT_EQ(dm->getWalletNameVec(), (V{"Spend", "Spending", "Spending", "Wallet"}));
    EXPECT_EQ(dm->getSaveNameVec(), (V{"Save", "Savings", "Savings", "Saving"}));
    EXPECT_EQ(dm->getGiveNameVec(), (V{"Give", "Giving", "Giving", "Charity"}));
    auto copy = dm->getSaveNameVec();
    copy[1] = "changed";
    EXPECT_EQ(dm->getSaveNameVec()[1], "Savings");

    auto login = makeLogin();
    login->ysa_name = "Youth Saver";
    SceneManager::setCurrentLogin(login);
    // The second entry is the login's ysa_name, read anew at each call. The login set below has
    // none, and the entry then becomes an empty string instead of disappearing, so the list keeps
    // its four places.
    EXPECT_EQ(dm->getSyncNameVec(), (V{"Sync", "Youth Saver", "Sync", "Sync"}));
    login = makeLogin();
    SceneManager::setCurrentLogin(login);
    EXPECT_EQ(dm->getSyncNameVec(), (V{"Sync", "", "Sync", "Sync"}));
    // With an empty institution name, an empty account name chooses the linked account.
    dm->apply([](DataModel& m) { m.syncTransactions = {transaction("x")}; });
    EXPECT_NE(dm->getTransactionByID("x", ""), nullptr);
}
