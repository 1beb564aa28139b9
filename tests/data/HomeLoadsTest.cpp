// The parent's and the child's home bundles through the real generic load record.
#include <gtest/gtest.h>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/GameData.h"
#include "api/LessonData.h"
#include "api/MessageData.h"
#include "api/NotificationData.h"
#include "api/QuestionData.h"
#include "core/GlobalConfigs.h"
#include "shell/SceneManager.h"
#include "support/DataServiceFixture.h"

using namespace datakit;
using testkit::Reply;

namespace {

// The row is pasted in as raw text, so the caller decides how many rows there are: "{}" makes one
// row without sections, and "" makes an empty data array. The fixed code and execution time are
// what the first test later reads back from the manager.
std::string homeAnswer(const std::string& row) {
    return R"({"status":"success","code":200,"execution_time":"0.5","data":[)" + row + "]}";
}

std::shared_ptr<ChoreData> makeChore(const std::string& id, const std::string& playerId) {
    auto chore = std::make_shared<ChoreData>();
    chore->id = id;
    chore->playerid = playerId;
    return chore;
}

std::shared_ptr<GameData> makeDatum(const std::string& game, const std::string& key,
                                    const std::string& value) {
    auto datum = std::make_shared<GameData>();
    datum->gameid = game;
    datum->name = key;
    datum->value = value;
    return datum;
}

class HomeLoadTest : public DataServiceFixture {
  protected:
    // The base fixture has to be ready before the sign-in. A login is needed because loadHome
    // stops with "No active user" without one.
    void SetUp() override {
        DataServiceFixture::SetUp();
        signInAs("42", "tok");
    }
    // A model with something in every list the home load may replace.
    void fillModel() {
        // One player fills the list, both references in the model and the shell's two references.
        // A test can then tell whether replacing the list also cleared each place that pointed
        // into it.
        oldPlayer = makePlayer("1", "Old");
        oldChore = makeChore("c0", "1");
        dm->apply([&](DataModel& m) {
            m.players = {oldPlayer};
            m.currentPlayer = oldPlayer;
            m.managedPlayer = oldPlayer;
            m.userChores = {oldChore};
            m.playerChores = {oldChore};
            m.userNotifications = {std::make_shared<NotificationData>()};
            m.dailyFact = "old fact";
            m.message = std::make_shared<MessageData>(json::Object());
            m.questions = {std::make_shared<QuestionData>(json::Object())};
            // The deck shares its records with the question list, so it has to be emptied when the
            // questions are replaced, or draws would still come from the old ones.
            m.questionDeck = m.questions;
            m.resources = {makeResource("r0")};
            m.achievements = {makeAchievement("a0", "5")};
            m.closetItems = {makeClosetItem("k0")};
        });
        SceneManager::setCurrentPlayer(oldPlayer);
        SceneManager::setParentPlayer(oldPlayer);
        // Copies the whole model, but its records are shared pointers. Comparing a later list with
        // this copy therefore asks whether it still holds the same objects, not merely equal ones.
        // It is taken last so that it contains everything set above.
        before = dm->read([](const DataModel& m) { return m; });
    }

    std::shared_ptr<PlayerData> oldPlayer;
    std::shared_ptr<ChoreData> oldChore;
    DataModel before;
};

}  // namespace

TEST_F(HomeLoadTest, OnlyTheSectionsPresentChangeAndTheBarEndsFull) {
    fillModel();
    // Only the players section is present, so whatever else differs from the copy afterwards would
    // be a mistake of the load.
    service.on("gethome",
               homeAnswer(R"({"players":[{"id":"7","playername":"Ada"},{"id":"9","playername":"Ben"}]})"));
    EXPECT_EQ(runNotingText(DM_ACTION(loadHome)), "Finding Friends");

    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    auto players = dm->getAllPlayersForUser();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->playername, "Ada");
    EXPECT_EQ(players[1]->playername, "Ben");
    // The old player is not in the new list. A reference kept to him would show a record that the
    // model no longer holds, so the current and the managed player are emptied along with the
    // shell's references.
    EXPECT_FALSE(dm->getCurrentPlayer());
    EXPECT_FALSE(dm->getManagedPlayer());
    EXPECT_FALSE(SceneManager::getCurrentPlayer()) << "the shell's copy goes with the list";
    EXPECT_FALSE(SceneManager::getParentPlayer());

    auto after = dm->read([](const DataModel& m) { return m; });
    EXPECT_EQ(after.userChores, before.userChores);
    EXPECT_EQ(after.playerChores, before.playerChores);
    EXPECT_EQ(after.userNotifications, before.userNotifications);
    EXPECT_EQ(after.dailyFact, "old fact");
    EXPECT_EQ(after.message, before.message);
    EXPECT_EQ(after.questions, before.questions);
    EXPECT_EQ(after.questionDeck, before.questionDeck);
    EXPECT_EQ(after.resources, before.resources);
    EXPECT_EQ(after.achievements, before.achievements);
    EXPECT_EQ(after.closetItems, before.closetItems);

    // The bar counts 11 steps although the answer brought one section. A section that is absent
    // still has to tick its step, or the bar would never fill.
    EXPECT_EQ(barTasks(), 11);
    EXPECT_EQ(barDone(), 11);
    EXPECT_TRUE(bar().isVisible());
    EXPECT_EQ(dm->getLastCode(), "200");
    EXPECT_EQ(dm->getLastExecutionTime(), "0.5");
    // Not kept: the bar goes with the action's success though more is queued behind it.
    ScriptedAction behind("behind");
    // Until check() runs, the finished load is still at the head of the queue. The check lets the
    // action behind it have its turn, hence one run.
    dm->queueDataAction(behind.item(2));
    check();
    EXPECT_EQ(behind.runs(), 1u);
    EXPECT_FALSE(bar().isVisible()) << "the bar goes with the action's success";
}

TEST_F(HomeLoadTest, EverySectionReplacesItsListAndEmptiesTheReferencesIntoIt) {
    fillModel();
    // Without a current player the earned achievements wait unannounced.
    dm->apply([](DataModel& m) {
        m.currentPlayer.reset();
        m.gotAchievements = m.achievements;
    });
    // The raw string passes the backslashes on to the JSON text, so the tip really contains
    // escaped quotes. There is no players section, which is why the players and the managed player
    // are expected to stay. The object under "zovozidove" becomes the model's message.
    service.on("gethome", homeAnswer(R"({
        "chores":[{"id":"c1","playerid":"7","activechores":[{"id":"o1"}]},
                  {"id":"c2","playerid":"9","activechores":[{"id":"o2"},{"id":"o3"}]}],
        "notifications":[{"id":"n1"}],
        "tip":"Save \"early\"",
        "zovozidove":{"id":"m1","message":"Hello"},
        "questions":[{"id":"q1"},{"id":"q2"}],
        "resources":[{"id":"r1"}],
        "achievements":[{"id":"a1"}],
        "closetitems":[{"id":"k1"},{"id":"k2"}]})"));
    run(DM_ACTION(loadHome));
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess);

    auto m = dm->read([](const DataModel& m) { return m; });
    ASSERT_EQ(m.userChores.size(), 2u);
    // The occurrences of all chores are laid out in one list, in chore order: o1 from the first
    // chore, then o2 and o3 from the second.
    std::vector<std::string> occurrenceIds;
    for (const auto& o : m.choreTransactions) occurrenceIds.push_back(o->id);
    EXPECT_EQ(occurrenceIds, (std::vector<std::string>{"o1", "o2", "o3"}));
    // Both places point to one record, so a status changed through the chore is seen in the flat
    // list too. Copies here would let the two drift apart.
    EXPECT_EQ(m.choreTransactions[0], m.userChores[0]->activechores[0]) << "chore and list share the record";
    EXPECT_TRUE(m.playerChores.empty()) << "it referred into the replaced chores";
    ASSERT_EQ(m.userNotifications.size(), 1u);
    EXPECT_EQ(m.userNotifications[0]->id, "n1");
    // The stored text includes the surrounding quotes and the backslashes. Whoever displays it has
    // to decode it first.
    EXPECT_EQ(m.dailyFact, R"("Save \"early\"")") << "the tip keeps its JSON form";
    ASSERT_TRUE(m.message);
    EXPECT_EQ(m.message->message, "Hello");
    EXPECT_EQ(m.questions.size(), 2u);
    EXPECT_TRUE(m.questionDeck.empty());
    ASSERT_EQ(m.resources.size(), 1u);
    EXPECT_EQ(m.resources[0]->id, "r1");
    ASSERT_EQ(m.achievements.size(), 1u);
    EXPECT_EQ(m.achievements[0]->id, "a1");
    EXPECT_TRUE(m.gotAchievements.empty());
    EXPECT_EQ(m.closetItems.size(), 2u);
    EXPECT_EQ(m.players, before.players) << "no players section: the players stay";
    EXPECT_EQ(m.managedPlayer, oldPlayer);
}

TEST_F(HomeLoadTest, EmptyNullAndMistypedSectionsDoNotCrashAndLeaveTheirListsAlone) {
    fillModel();
    // Null, a string or an object where a list is expected leaves the old list alone. An empty
    // array is a valid list and does replace the old one. The array with 1 and "x" gives two
    // records with empty fields, so the length is kept even when the elements are unusable.
    service.on("gethome", homeAnswer(R"({"players":null,"chores":"none","zovozidove":null,
        "questions":[],"achievements":[1,"x"],"closetitems":{"id":"k9"}})"));
    run(DM_ACTION(loadHome));
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess);
    auto m = dm->read([](const DataModel& m) { return m; });
    EXPECT_EQ(m.players, before.players);
    EXPECT_EQ(m.userChores, before.userChores);
    EXPECT_EQ(m.message, before.message);
    EXPECT_TRUE(m.questions.empty()) << "an empty list is still a list";
    ASSERT_EQ(m.achievements.size(), 2u) << "elements that are not objects give empty records";
    EXPECT_EQ(m.achievements[0]->id, "");
    EXPECT_EQ(m.closetItems, before.closetItems);
    EXPECT_EQ(barDone(), 11);
    // Settles the first load before the second answer is scripted and the action is run again on
    // the same manager.
    check();

    // The data array has no row at all, which still counts as success and leaves the players from
    // before.
    service.on("gethome", homeAnswer(""));
    run(DM_ACTION(loadHome));
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess) << "no first row: nothing to change";
    EXPECT_EQ(dm->getAllPlayersForUser(), before.players);
}

TEST_F(HomeLoadTest, AFailedLoadChangesNothing) {
    fillModel();
    // The status decides the outcome: the manager ends in kProblem. Code, execution time and the
    // raw response are recorded all the same, so that they can be shown or logged, while the model
    // and the shell's player stay untouched.
    service.on("gethome",
               R"({"status":"error","message":"Server busy","code":"J00","execution_time":"0.1"})");
    run(DM_ACTION(loadHome));
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastCode(), "J00");
    EXPECT_EQ(dm->getLastExecutionTime(), "0.1");
    EXPECT_NE(dm->getLastResponse().find("Server busy"), std::string::npos);
    auto m = dm->read([](const DataModel& m) { return m; });
    EXPECT_EQ(m.players, before.players);
    EXPECT_EQ(m.currentPlayer, oldPlayer);
    EXPECT_EQ(SceneManager::getCurrentPlayer(), oldPlayer);
    EXPECT_EQ(m.userChores, before.userChores);
    EXPECT_EQ(m.achievements, before.achievements);
}

TEST_F(HomeLoadTest, WithoutALoginNothingIsSentAndTheBarIsLeftAlone) {
    SceneManager::setCurrentLogin(nullptr);
    // The 5 is a marker. A load that got as far as setting up its bar would put 11 there, so
    // reading 5 afterwards shows that the login is checked before the bar is touched.
    dm->setLoadBarTasks(5);
    run(DM_ACTION(loadHome));
    EXPECT_EQ(dm->getLastError(), "No active user");
    EXPECT_EQ(service.count("gethome"), 0u);
    EXPECT_EQ(barTasks(), 5);
}

TEST_F(HomeLoadTest, TheQuietLinkPollIsQueuedOnlyForALinkedAccountWithSyncOn) {
    struct Case {
        std::string linkUser;
        bool syncOn;
        bool polls;
    };
    // The first case has both a link user and sync on. The other two each lack one of them, which
    // shows that neither is enough by itself.
    for (const Case& c : {Case{"mx-1", true, true}, Case{"", true, false}, Case{"mx-1", false, false}}) {
        SCOPED_TRACE(c.linkUser + (c.syncOn ? " on" : " off"));
        SceneManager::updateCurrentLogin([&](LoginData& login) { login.mx_userid = c.linkUser; });
        GlobalConfigs::SYNC_ENABLED.store(c.syncOn);
        // A single row without sections changes no list, so the queue is the only thing that
        // differs between the cases.
        service.on("gethome", homeAnswer("{}"));
        run(DM_ACTION(loadHome));
        ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess);
        auto queued = dm->getActionQueue();
        if (c.polls) {
            // The finished load still stands at index 0, as check() has not run, and the poll
            // waits behind it at index 1. Without a poll the load is alone, which is why the other
            // branch expects 1 and not 0.
            ASSERT_EQ(queued.size(), 2u);
            EXPECT_EQ(queued[1].action.name(), "pollAL");
            EXPECT_EQ(queued[1].params, (std::vector<std::string>{"noerror"}));
            EXPECT_EQ(queued[1].priority, 1);
        } else {
            EXPECT_EQ(queued.size(), 1u);
        }
        // Removes the finished load and any poll, so that the next round's queue sizes start from
        // zero.
        dm->clearActionQueue();
    }
    GlobalConfigs::SYNC_ENABLED.store(false);
}

// ---- The child's home ----

class PlayerHomeTest : public DataServiceFixture {
  protected:
    // Signs in and sets a current player, because the child's load asks for both. Each test can
    // then take away just the one it wants to see missing.
    void SetUp() override {
        DataServiceFixture::SetUp();
        signInAs("42", "tok");
        ada = makePlayer("7", "Ada");
        dm->apply([&](DataModel& m) { m.currentPlayer = ada; });
    }
    std::shared_ptr<PlayerData> ada;
};

// The first two runs lack one thing each: the parameter, then the player. The last run lacks the
// parameter, the player and the login together and reports the login, so that check comes first.
// The queue is cleared between runs so that a failed action does not stand in front of the next.
TEST_F(PlayerHomeTest, PreconditionsComeInOrderAndSendNothing) {
    run(DM_ACTION(loadPlayerHome));
    EXPECT_EQ(dm->getLastError(), "Not enough parameters");
    dm->clearActionQueue();
    dm->apply([](DataModel& m) { m.currentPlayer.reset(); });
    run(DM_ACTION(loadPlayerHome), {"7"});
    EXPECT_EQ(dm->getLastError(), "No active player");
    dm->clearActionQueue();
    SceneManager::setCurrentLogin(nullptr);
    run(DM_ACTION(loadPlayerHome));
    EXPECT_EQ(dm->getLastError(), "No active user");
    EXPECT_EQ(service.count("getplayerhome"), 0u);
}

TEST_F(PlayerHomeTest, AchievementsMergeByIdIntoTheCatalogue) {
    // Both catalogue records start out as earned by player 9. The load is for player 7, so these
    // marks are left over from another child and must not survive as they are.
    auto first = makeAchievement("1", "5");
    first->achieved = "1";
    first->player_id = "9";
    auto second = makeAchievement("2", "10");
    second->achieved = "1";
    second->player_id = "9";
    second->name = "Saver";
    dm->apply([&](DataModel& m) { m.achievements = {first, second}; });
    // Id 2 is in the catalogue and only takes over its earned state, so "Renamed" is ignored. Id 5
    // is unknown and is added whole. Id 1 is not mentioned and therefore loses its earned state.
    service.on("getplayerhome", homeAnswer(R"({"achievements":[
        {"id":"2","achieved":"1","name":"Renamed"},
        {"id":"5","name":"Giver","achieved":"1","player_id":"9"}]})"));
    run(DM_ACTION(loadPlayerHome), {"7"});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(service.last("getplayerhome").field("playerid"), "7");

    auto list = dm->getAllAchievements();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->id, "1");
    EXPECT_EQ(list[0]->achieved, "");
    EXPECT_EQ(list[0]->player_id, "");
    EXPECT_EQ(list[1]->achieved, "1");
    // The answer gives no player id for this record; the 7 comes from the child being loaded, the
    // same id that was sent as playerid.
    EXPECT_EQ(list[1]->player_id, "7");
    EXPECT_EQ(list[1]->name, "Saver") << "the catalogue keeps its own fields";
    EXPECT_EQ(list[2]->name, "Giver");
    EXPECT_EQ(list[2]->player_id, "9") << "an unknown id is appended as the answer gives it";
    // The merge works on a new record and puts that into the list. Writing into the old object
    // would change it under a screen that still holds the pointer.
    EXPECT_EQ(second->player_id, "9") << "a record a screen holds stays whole";
}

TEST_F(PlayerHomeTest, SectionsReplaceTheirListsAndAnEmptyGamesListEmptiesTheGameData) {
    auto lesson = std::make_shared<LessonData>();
    dm->apply([&](DataModel& m) {
        // Gives the game data something to lose. The empty games array counts as a section that is
        // present and clears it, while the lessons, which the answer does not mention, keep their
        // record.
        m.gameData = {makeDatum("SnoutlyPoints", "SnoutlyPoints", "100")};
        m.lessons = {lesson};
    });
    service.on("getplayerhome",
               homeAnswer(R"({"games":[],"notifications":[{"id":"n1"}],"videos":[{"id":"v1"}],
                              "player_lessons":[{"id":"p1"},{"id":"p2"}]})"));
    EXPECT_EQ(runNotingText(DM_ACTION(loadPlayerHome), {"7"}), "Building Your Home");
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_TRUE(dm->getGameData().empty());
    EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), "");
    EXPECT_EQ(dm->getAllNotifsForPlayer().size(), 1u);
    EXPECT_EQ(dm->getAllLessonVideos().size(), 1u);
    EXPECT_EQ(dm->getAllPlayerLessons().size(), 2u);
    ASSERT_EQ(dm->getAllLessons().size(), 1u) << "no lessons section: the lessons stay";
    EXPECT_EQ(dm->getAllLessons()[0], lesson);
    // The child's bar has 8 steps, and as in the parent's load the sections missing from the
    // answer are ticked off too.
    EXPECT_EQ(barTasks(), 8);
    EXPECT_EQ(barDone(), 8);
}

TEST_F(PlayerHomeTest, ALessonWithoutItsQuizLeavesTheLessonsAsTheyWere) {
    auto lesson = std::make_shared<LessonData>();
    dm->apply([&](DataModel& m) { m.lessons = {lesson}; });
    // The lesson comes without its quiz, so the lessons section is refused as a whole and the old
    // record stays. The games in the same row are still taken over: one bad section does not undo
    // the others or fail the load.
    service.on("getplayerhome", homeAnswer(R"({"lessons":[{"id":"l1"}],"games":[{"gameid":"Dig"}]})"));
    run(DM_ACTION(loadPlayerHome), {"7"});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess);
    ASSERT_EQ(dm->getAllLessons().size(), 1u);
    EXPECT_EQ(dm->getAllLessons()[0], lesson);
    EXPECT_EQ(dm->getGameData().size(), 1u);
}

TEST_F(PlayerHomeTest, EarnedAchievementsOfTheAnswerAreFiledAndAFailureChangesNothing) {
    // These achievements stand beside the data array, not inside its row. They are the newly
    // earned ones and are filed in the got list, whereas a section within the row is merged into
    // the catalogue.
    service.on("getplayerhome", R"({"status":"success","data":[{}],
        "achievements":[{"id":"a9","name":"Starter","reward":"3"}]})");
    run(DM_ACTION(loadPlayerHome), {"7"});
    ASSERT_EQ(dm->getManagerState(), DataManager::kSuccess);
    ASSERT_EQ(dm->getGotAchievements().size(), 1u);
    EXPECT_EQ(dm->getGotAchievements()[0]->name, "Starter");
    check();

    // Read after the successful load, so the comparison at the end shows that the failed one left
    // the catalogue as that load had made it.
    auto held = dm->getAllAchievements();
    service.on("getplayerhome", R"({"status":"error","message":"Player not found","code":"I68"})");
    run(DM_ACTION(loadPlayerHome), {"7"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastCode(), "I68");
    EXPECT_EQ(dm->getAllAchievements(), held);
}
