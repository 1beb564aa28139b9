// Loads of single lists through their real request records.
#include <gtest/gtest.h>

#include "api/ChoreData.h"
#include "api/GameData.h"
#include "api/MessageData.h"
#include "api/TransactionData.h"
#include "shell/SceneManager.h"
#include "support/DataServiceFixture.h"

using namespace datakit;
using testkit::Reply;

namespace {

// Only the id is filled in, since that is what firstIds() tells the lists apart by.
std::shared_ptr<TransactionData> makeTransaction(const std::string& id) {
    auto t = std::make_shared<TransactionData>();
    t->id = id;
    return t;
}

// The player id is the key by which parseChoresForPlayer picks a player's chores out of those of
// the whole account.
std::shared_ptr<ChoreData> makeChore(const std::string& id, const std::string& playerId) {
    auto chore = std::make_shared<ChoreData>();
    chore->id = id;
    chore->playerid = playerId;
    return chore;
}

// The quiz is a string that itself holds a JSON array, so its quotes stay escaped. The raw literal
// keeps those backslashes for the JSON parser. This is one bare object, and a test must put the
// surrounding array around it.
constexpr const char* kLesson =
    R"({"id":"l1","name":"Coins","quiz":"[{\"question\":\"Q\",\"correct\":\"A\",\"wrong\":[\"B\"]}]"})";

// Each test starts signed in as user "42" with Ada, id "7", as the only player and the current
// one. Later expectations on request fields and parsed lists rest on these two ids, and tests that
// need a missing login or player take them away from this state.
class ListLoadsTest : public DataServiceFixture {
  protected:
    void SetUp() override {
        // The override replaces the base set-up, so it has to call it, and does so first because
        // the lines below already use the inherited service and model.
        DataServiceFixture::SetUp();
        // The login is kept in a member so that a test can sign out and later put the same record
        // back.
        login = signInAs("42", "tok");
        ada = makePlayer("7", "Ada");
        dm->apply([&](DataModel& m) {
            // The player list and the current player share one record, as Ada is both a member of
            // the account and the one selected.
            m.players = {ada};
            m.currentPlayer = ada;
        });
    }
    // One transaction in each of the four lists, so a test sees which one a load touched.
    void fillTransactions() {
        // The ids s0, v0, g0 and y0 differ from the t1 that a successful reply brings, so a
        // replaced list, an emptied one and an untouched one all look different in firstIds().
        dm->apply([](DataModel& m) {
            m.spendingTransactions = {makeTransaction("s0")};
            m.savingsTransactions = {makeTransaction("v0")};
            m.givingTransactions = {makeTransaction("g0")};
            m.syncTransactions = {makeTransaction("y0")};
        });
    }
    // Gives one entry per list in the fixed order spending, savings, giving, linked. An empty list
    // yields "-" instead of being skipped, so positions stay comparable: after savings alone is
    // emptied the result is s0, -, g0, y0.
    std::vector<std::string> firstIds() const {
        return dm->read([](const DataModel& m) {
            std::vector<std::string> ids;
            // The loop goes over pointers so that no list is copied. They point into the model and
            // are used only inside the read callback.
            for (const auto* list : {&m.spendingTransactions, &m.savingsTransactions, &m.givingTransactions,
                                     &m.syncTransactions}) {
                ids.push_back(list->empty() ? "-" : (*list)[0]->id);
            }
            return ids;
        });
    }

    std::shared_ptr<LoginData> login;
    std::shared_ptr<PlayerData> ada;
};

}  // namespace

TEST_F(ListLoadsTest, TheAccountWordChoosesTheTransactionList) {
    // The linked account's name must be set before the loads, because it serves twice: as one of
    // the account words in the table and as part of the busy text for linked loads.
    SceneManager::updateCurrentLogin([](LoginData& l) { l.ysa_name = "Youth Savers"; });
    // Every case gets the same reply, so only the account word can decide which list receives t1.
    service.on("gettransactions", R"({"status":"success","transactions":[{"id":"t1"}]})");
    struct Case {
        std::string word;
        std::vector<std::string> ids;  // first id of spending, savings, giving, linked
        std::string busyText;
    };
    // Several words lead to one list: Wallet and Spend both fill spending, while Sync and the
    // linked account's own name both fill the linked list. An unknown word such as Other is still
    // sent and still succeeds, but changes none of the four lists.
    const std::vector<Case> cases = {
        {"Wallet", {"t1", "v0", "g0", "y0"}, "Filling the Vault"},
        {"Spend", {"t1", "v0", "g0", "y0"}, "Filling the Vault"},
        {"Saving", {"s0", "t1", "g0", "y0"}, "Filling the Vault"},
        {"Charity", {"s0", "v0", "t1", "y0"}, "Filling the Vault"},
        {"Sync", {"s0", "v0", "g0", "t1"}, "Fetching from Youth Savers"},
        {"Youth Savers", {"s0", "v0", "g0", "t1"}, "Fetching from Youth Savers"},
        {"Other", {"s0", "v0", "g0", "y0"}, "Filling the Vault"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Refilling for each case removes the t1 that the previous case left behind.
        fillTransactions();
        EXPECT_EQ(runNotingText(DM_ACTION(loadTransactionsForPlayer), {"Ada", c.word}), c.busyText);
        EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
        // The word goes to the service exactly as given. It is matched to a list only on this
        // side, so Wallet is not turned into Spend in the request.
        EXPECT_EQ(service.last("gettransactions").field("accounttype"), c.word);
        EXPECT_EQ(firstIds(), c.ids);
        check();
    }
}

// The chosen list does not keep its old records when the service refuses: v0 is gone and "-" takes
// its place, while the other three lists are untouched. Compare the precondition test, where a
// load that never gets as far as a request leaves all four lists as they were.
TEST_F(ListLoadsTest, AFailedTransactionLoadLeavesTheChosenListEmpty) {
    fillTransactions();
    service.on("gettransactions", R"({"status":"error","message":"Player not found","code":"I68"})");
    run(DM_ACTION(loadTransactionsForPlayer), {"Ada", "Savings"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "Player not found");
    EXPECT_EQ(firstIds(), (std::vector<std::string>{"s0", "-", "g0", "y0"}));
}

// Three account loads queued together share one progress bar, so each finished load advances it by
// a third. A linked load is a bar of its own with a single task.
TEST_F(ListLoadsTest, ThreeAccountLoadsFillOneBarInThirdsAndALinkedLoadFillsItAtOnce) {
    service.on("gettransactions", R"({"status":"success","transactions":[]})");
    for (const char* word : {"Spending", "Savings", "Giving"})
        dm->queueDataAction(DM_ACTION(loadTransactionsForPlayer), {"Ada", word}, 1);
    // Each pair is the bar's total followed by its finished tasks. One check() moves the bar on by
    // one load, giving 3 and 1, then 3 and 2, then 3 and 3.
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 3; ++i) {
        check();
        seen.push_back({barTasks(), barDone()});
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}, {3, 3}}));
    check();

    run(DM_ACTION(loadTransactionsForPlayer), {"Ada", "Sync"});
    // The total is back to one, so the three tasks of the earlier loads do not carry over into
    // this bar.
    EXPECT_EQ(barTasks(), 1);
    EXPECT_EQ(barDone(), 1);
}

TEST_F(ListLoadsTest, PreconditionsFailBeforeAnythingIsSent) {
    // The two flags say whether a login and a current player exist when the action runs. The error
    // shows which precondition stopped it.
    struct Case {
        DataAction action;
        std::vector<std::string> params;
        bool login, player;
        std::string error;
    };
    // Most rows lack just one thing, so the message can be tied to it. With "1,2" given,
    // loadTransactionsForUser gets past its parameter check and stops at the absent login. The
    // recurring load is different: without parameters it reports "No active player" even though a
    // current player is set.
    const std::vector<Case> cases = {
        {DM_ACTION(loadTransactionsForUser), {}, true, true, "Not enough parameters"},
        {DM_ACTION(loadTransactionsForUser), {"1,2"}, false, true, "No active user"},
        {DM_ACTION(loadNotificationsForPlayer), {"Player"}, true, true, "Not enough parameters"},
        {DM_ACTION(loadNotificationsForPlayer), {"Player", "New"}, true, false, "No active player"},
        {DM_ACTION(loadNotificationsForUser), {}, true, true, "Not enough parameters"},
        {DM_ACTION(loadChoresForPlayer), {}, true, true, "Not enough parameters"},
        {DM_ACTION(loadTransactionsForPlayer), {"Ada", "Savings"}, true, false, "No active player"},
        {DM_ACTION(loadRecurringForPlayer), {}, true, true, "No active player"},
        {DM_ACTION(loadAchievementData), {}, true, false, "No active player"},
        {DM_ACTION(loadLessonsData), {}, false, true, "No active user"},
        {DM_ACTION(loadQuestionData), {}, false, true, "No active user"},
        {DM_ACTION(loadFact), {}, false, true, "No active user"},
        {DM_ACTION(loadPlayersForUser), {}, false, true, "No active user"},
    };
    // The lists are filled once, before the loop, so that the last expectation can show that no
    // row emptied them.
    fillTransactions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.name() + " " + c.error);
        // Login and player are both set anew for every row, because the row before may have
        // removed either one.
        SceneManager::setCurrentLogin(c.login ? login : nullptr);
        dm->apply([&](DataModel& m) { m.currentPlayer = c.player ? ada : nullptr; });
        run(c.action, c.params);
        EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
        EXPECT_EQ(dm->getLastError(), c.error);
        // Every row ends in kProblem, so the queue is emptied before the next row starts.
        dm->clearActionQueue();
    }
    // Requests are not cleared inside the loop, so this single check after it covers all the rows.
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(firstIds(), (std::vector<std::string>{"s0", "v0", "g0", "y0"}));
}

// ---- Chores ----

TEST_F(ListLoadsTest, ParsingPicksThePlayersChoresInOrderAndAnAccountWithoutChoresGivesAnEmptyList) {
    // Ada's id is "7". Chore d belongs to "77", which shows that the whole id is compared and not
    // just its beginning, and b between a and c shows that the order survives when a chore is left
    // out.
    auto a = makeChore("a", "7"), b = makeChore("b", "9"), c = makeChore("c", "7"), d = makeChore("d", "77");
    dm->apply([&](DataModel& m) { m.userChores = {a, b, c, d}; });
    run(DM_ACTION(parseChoresForPlayer));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(dm->getAllChoresForPlayer(), (RecordList<ChoreData>{a, c}));
    // The player's chores are picked from the account's chores already in the model, so no request
    // is needed.
    EXPECT_TRUE(service.requests().empty());
    check();

    // Having no chores at all is a valid state: the action succeeds, and the list from the first
    // half is replaced by an empty one.
    dm->apply([](DataModel& m) { m.userChores.clear(); });
    run(DM_ACTION(parseChoresForPlayer));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess) << "the child's hub still opens";
    EXPECT_TRUE(dm->getAllChoresForPlayer().empty());
}

TEST_F(ListLoadsTest, ChoresOfTheAccountBringTheirOccurrencesAndNoChoresFoundIsAnEmptyList) {
    // The occurrences are nested in their chores, and the load also gathers them into one flat
    // list in chore order: o1 and o2 from c1, then o3 from c2 at index 2.
    service.on("getchoredata", R"({"status":"success","choredata":[
        {"id":"c1","playerid":"7","activechores":[{"id":"o1"},{"id":"o2"}]},
        {"id":"c2","playerid":"9","activechores":[{"id":"o3"}]}]})");
    run(DM_ACTION(loadChoresForUser));
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(dm->getAllChoresForUser().size(), 2u);
    ASSERT_EQ(dm->getAllChoreTsForUser().size(), 3u);
    EXPECT_EQ(dm->getAllChoreTsForUser()[2]->id, "o3");
    check();
    // This fills the player's list with c1, the one chore with player id "7", so that the next
    // load has something to drop.
    run(DM_ACTION(parseChoresForPlayer));
    check();
    ASSERT_EQ(dm->getAllChoresForPlayer().size(), 1u);

    // This reply has the status "error", yet the load counts it as a success with empty lists. The
    // "Database down" reply further down has the same status but ends in kProblem.
    service.on("getchoredata", R"({"status":"error","message":"No chores found","code":"C77"})");
    run(DM_ACTION(loadChoresForUser));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_TRUE(dm->getAllChoresForUser().empty());
    EXPECT_TRUE(dm->getAllChoreTsForUser().empty());
    EXPECT_TRUE(dm->getAllChoresForPlayer().empty()) << "it referred into the dropped chores";
    check();

    service.on("getchoredata", R"({"status":"error","message":"Database down","code":"J00"})");
    run(DM_ACTION(loadChoresForPlayer), {"Ada"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "Database down");
    EXPECT_EQ(service.last("getchoredata").field("playername"), "Ada");
}

// ---- Lessons, questions, game data, messages, achievements ----

TEST_F(ListLoadsTest, LessonLoadsStopAtTheFirstFailedRequest) {
    // The std::string around the first literal is needed because two plain C strings cannot be
    // joined with +.
    service.on("getlessons", std::string(R"({"status":"success","lessons":[)") + kLesson + "]}");
    // The second request fails, so the two requests for the player's own lessons and videos must
    // not go out. The lesson from the first request stays in the model, which means a failed load
    // can leave it partly updated.
    service.on("getvideos", R"({"status":"error","message":"Videos unavailable","code":"V1"})");
    run(DM_ACTION(loadLessonsData));
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastCode(), "V1");
    ASSERT_EQ(dm->getAllLessons().size(), 1u) << "what the first request brought stays";
    EXPECT_EQ(service.count("getplayerlessons"), 0u);
    EXPECT_EQ(service.count("getplayervideos"), 0u);
    dm->clearError();

    service.on("getvideos", R"({"status":"success","videos":[{"id":"v1"}]})");
    service.on("getplayerlessons", R"({"status":"success","player_lessons":[{"id":"p1"}]})");
    service.on("getplayervideos", R"({"status":"success","player_videos":[{"id":"v1","watched":"1"}]})");
    run(DM_ACTION(loadLessonsData));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    // The two player requests spell their field differently, player_id here and playerid in the
    // next one, though both carry Ada's id.
    EXPECT_EQ(service.last("getplayerlessons").field("player_id"), "7");
    EXPECT_EQ(service.last("getplayervideos").field("playerid"), "7");
    EXPECT_EQ(dm->getAllLessonVideos().size(), 1u);
    EXPECT_EQ(dm->getAllPlayerLessons().size(), 1u);
    ASSERT_EQ(dm->getAllPlayerVideos().size(), 1u);
    // Values are kept as raw JSON text, so a string still has its quotes: the reply's "1" is held
    // as three characters.
    EXPECT_EQ(dm->getAllPlayerVideos()[0].at("watched"), "\"1\"");
    check();

    dm->apply([](DataModel& m) { m.currentPlayer.reset(); });
    // Emptying the record of requests makes the count below cover this run alone.
    service.clearRequests();
    run(DM_ACTION(loadLessonsData));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(service.requests().size(), 2u) << "without a player only the catalogue loads";
    // The player's lessons from the previous run stay, because a load without a player does not
    // touch them.
    EXPECT_EQ(dm->getAllPlayerLessons().size(), 1u);
}

TEST_F(ListLoadsTest, AQuestionIdLoadsExactlyThatQuestion) {
    service.on("getquestions", R"({"status":"success","data":[{"id":"q1"},{"id":"q2"},{"id":"q3"}]})");
    // A load with an id uses a different request from the load of all questions. Its answer
    // replaces the three questions held before instead of joining them.
    service.on("getquestion", R"({"status":"success","question":{"id":"q12"}})");
    run(DM_ACTION(loadQuestionData));
    check();
    EXPECT_EQ(dm->read([](const DataModel& m) { return m.questions.size(); }), 3u);
    run(DM_ACTION(loadQuestionData), {"12"});
    EXPECT_EQ(service.last("getquestion").field("questionid"), "12");
    auto questions = dm->read([](const DataModel& m) { return m.questions; });
    ASSERT_EQ(questions.size(), 1u);
    // With one question left, the random pick can have only one outcome.
    EXPECT_EQ(dm->getRandomQuestion(), questions[0]);
}

TEST_F(ListLoadsTest, GameDataComeFromTheParentPlayerInTheParentSection) {
    // A record is put in beforehand to show when the list is emptied: it outlives the run that
    // finds no player and is gone after the run whose request fails.
    dm->apply([](DataModel& m) {
        auto datum = std::make_shared<GameData>();
        datum->gameid = "Dig";
        m.gameData = {datum};
    });
    // In the parent section the current player does not count. Ada is still set, yet the load
    // finds no player for the parent and stops before it empties the list.
    SceneManager::setIsParentSection(true);
    run(DM_ACTION(loadGameData));
    EXPECT_EQ(dm->getLastError(), "No active player") << "no player record of the parent";
    EXPECT_EQ(dm->getGameData().size(), 1u);
    dm->clearActionQueue();

    // The parent's player is found by a name equal to the login's id, "42". That name is also what
    // the request sends.
    dm->apply([](DataModel& m) { m.players.push_back(makePlayer("1", "42")); });
    service.on("getgamedata", R"({"status":"success","gamedata":[{"gameid":"Dig","name":"level","value":"3"},
        {"gameid":"Dash","name":"best","value":"90"}]})");
    run(DM_ACTION(loadGameData));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(service.last("getgamedata").field("playername"), "42");
    EXPECT_EQ(service.last("getgamedata").field("gameid"), "all");
    EXPECT_EQ(dm->getGameData().size(), 2u);
    check();

    // Outside the parent section the current player is used again, so the name sent changes from
    // "42" to Ada.
    SceneManager::setIsParentSection(false);
    service.on("getgamedata", R"({"status":"error","message":"No data","code":"K1"})");
    run(DM_ACTION(loadGameData));
    EXPECT_EQ(service.last("getgamedata").field("playername"), "Ada");
    EXPECT_TRUE(dm->getGameData().empty()) << "emptied before the request";
}

TEST_F(ListLoadsTest, AFailedMessageLoadLeavesNoMessageAndAFactIsTheTipsNote) {
    // The message held before must be gone after a failed load, so there has to be one to lose.
    dm->apply([](DataModel& m) { m.message = std::make_shared<MessageData>(); });
    service.on("getownermessage", R"({"status":"error","message":"No message"})");
    run(DM_ACTION(loadMessageForUser));
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_FALSE(dm->getMessage());
    dm->clearError();

    service.on("getdailytip", R"({"status":"success","dailytip":{"note":"Pay yourself first"}})");
    run(DM_ACTION(loadFact));
    EXPECT_EQ(dm->getDailyFact(), "Pay yourself first");
}

TEST_F(ListLoadsTest, AchievementsAreReplacedAndAnUnreadableListLeavesThemEmpty) {
    dm->apply([](DataModel& m) { m.achievements = {makeAchievement("old", "1")}; });
    // The achievements lie one level down, in an object inside the data array, and not directly in
    // that array.
    service.on("getplayerachievements",
               R"({"status":"success","data":[{"achievements":[{"id":"a1"},{"id":"a2"}]}]})");
    run(DM_ACTION(loadAchievementData));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(service.last("getplayerachievements").field("player_id"), "7");
    ASSERT_EQ(dm->getAllAchievements().size(), 2u);
    EXPECT_NE(dm->getLastResponse().find("a2"), std::string::npos);
    check();

    // A null where the array should be is not treated as a failure. The load succeeds, and the two
    // achievements from before are dropped.
    service.on("getplayerachievements", R"({"status":"success","data":[{"achievements":null}]})");
    run(DM_ACTION(loadAchievementData));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_TRUE(dm->getAllAchievements().empty());
}

// The reply no longer contains Ada, who is held as current player and managed player in the data
// manager and as current player in the shell. All three are let go, as they would otherwise keep a
// record that the new list does not have.
TEST_F(ListLoadsTest, ReloadedPlayersDropTheCurrentPlayerHereAndInTheShell) {
    SceneManager::setCurrentPlayer(ada);
    dm->setManagedPlayer(ada);
    service.on("getplayers", R"({"status":"success","players":[{"id":"8","playername":"Bo"}]})");
    run(DM_ACTION(loadPlayersForUser));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    ASSERT_EQ(dm->getAllPlayersForUser().size(), 1u);
    EXPECT_EQ(dm->getAllPlayersForUser()[0]->playername, "Bo");
    EXPECT_FALSE(dm->getCurrentPlayer());
    EXPECT_FALSE(dm->getManagedPlayer());
    EXPECT_FALSE(SceneManager::getCurrentPlayer());
}
