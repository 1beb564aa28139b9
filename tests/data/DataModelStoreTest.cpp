// The model store: the setters, the delete family and who keeps which record.
#include <gtest/gtest.h>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "api/GameData.h"
#include "api/LessonData.h"
#include "api/LessonVideoData.h"
#include "api/NotificationData.h"
#include "api/PlayerLessonData.h"
#include "api/QuestionData.h"
#include "api/RecurringData.h"
#include "api/TransactionData.h"
#include "engine/platform/Settings.h"
#include "shell/SceneManager.h"
#include "support/DataTestKit.h"

using namespace datakit;

namespace {

template <class T>
std::shared_ptr<T> record(const std::string& id) {
    auto r = std::make_shared<T>();
    r->id = id;
    return r;
}

std::shared_ptr<GameData> gameDatum(const std::string& game, const std::string& key,
                                    const std::string& value) {
    auto d = std::make_shared<GameData>();
    d->gameid = game;
    d->name = key;
    d->value = value;
    return d;
}

// Fills every list with one record (the referring lists refer into their owners).
void fillModel(DataModel& m) {
    m.players = {makePlayer("1", "Amy"), makePlayer("2", "Ben")};
    m.currentPlayer = m.players[0];
    m.managedPlayer = m.players[1];
    m.dailyFact = "Save first";
    m.message = nullptr;
    m.lastUpdateTime = 100;
    m.lastPlayerUpdateTime = 200;
    m.detailStatus = 1;
    m.gameData = {gameDatum("SnoutlyPoints", "SnoutlyPoints", "40")};
    m.questions = {record<QuestionData>("q1"), record<QuestionData>("q2")};
    m.questionDeck = {m.questions[0]};
    m.closetItems = {makeClosetItem("h1")};
    m.spendingTransactions = {record<TransactionData>("s")};
    m.savingsTransactions = {record<TransactionData>("v")};
    m.givingTransactions = {record<TransactionData>("g")};
    m.syncTransactions = {record<TransactionData>("y")};
    m.accountTransactions = {record<TransactionData>("a")};
    m.recurringPayments = {record<RecurringData>("r")};
    m.userChores = {record<ChoreData>("c1"), record<ChoreData>("c2")};
    m.playerChores = {m.userChores[1]};
    m.choreTransactions = {record<ChoreTransactionData>("t")};
    m.userChores[0]->activechores = m.choreTransactions;
    m.playerNotifications = {record<NotificationData>("pn")};
    m.userNotifications = {record<NotificationData>("un")};
    m.resources = {makeResource()};
    m.lessons = {record<LessonData>("l")};
    m.lessonVideos = {record<LessonVideoData>("lv")};
    m.playerLessons = {record<PlayerLessonData>("pl")};
    m.playerVideos = {{{"video_id", "3"}}};
    auto earned = makeAchievement("a1", "10");
    earned->player_id = "1";
    earned->achieved = "True";
    m.achievements = {earned};
    m.gotAchievements = {earned};
    m.subOwners = {makeSubOwner("Ostrander FCU", "Ostrander")};
}

}  // namespace

TEST_F(DataManagerFixture, ANewPlayerReplacingAnotherStaysCurrentAfterTheQueuedClearing) {
    auto amy = makePlayer("1", "Amy");
    auto ben = makePlayer("2", "Ben");
    dm->setCurrentPlayer(amy);
    EXPECT_TRUE(dm->getActionQueueEmpty()) << "nothing to clear before the first player";
    dm->setManagedPlayer(amy);
    dm->apply([](DataModel& m) {
        m.gameData = {gameDatum("SnoutlyPoints", "SnoutlyPoints", "40")};
        m.lessons = {record<LessonData>("l")};
    });

    dm->setCurrentPlayer(ben);
    EXPECT_EQ(dm->getCurrentPlayer(), ben);
    EXPECT_EQ(SceneManager::getCurrentPlayer(), ben);
    auto queue = dm->getActionQueue();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].action.name(), "deleteAllPlayer");
    EXPECT_EQ(queue[0].priority, 1);

    check(2);
    EXPECT_TRUE(dm->getActionQueueEmpty());
    EXPECT_EQ(dm->getCurrentPlayer(), ben);
    EXPECT_EQ(dm->getManagedPlayer(), nullptr);
    EXPECT_TRUE(dm->getGameData().empty());
    EXPECT_TRUE(dm->getAllLessons().empty());
    EXPECT_EQ(SceneManager::getCurrentPlayer(), ben);
}

TEST_F(DataManagerFixture, TheParentSectionAlsoMirrorsTheParentPlayer) {
    auto amy = makePlayer("1", "Amy");
    dm->setCurrentPlayer(amy);
    EXPECT_EQ(SceneManager::getParentPlayer(), nullptr);
    SceneManager::setIsParentSection(true);
    auto parent = makePlayer("9", "parent@example.com");
    dm->setCurrentPlayer(parent);
    EXPECT_EQ(SceneManager::getParentPlayer(), parent);
}

TEST_F(DataManagerFixture, GameDataChangesInMemoryOnlyForAnExistingDatum) {
    dm->setGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints", "5");
    EXPECT_TRUE(dm->getGameData().empty()) << "no datum is created";
    dm->apply([](DataModel& m) {
        m.gameData = {gameDatum("Dig", "level", "1"), gameDatum("Dig", "level", "2"),
                      gameDatum("Dash", "level", "3")};
    });
    dm->setGameDataByGameAndKey("Dig", "level", "7");
    auto data = dm->getGameData();
    EXPECT_EQ(data[0]->value, "7");
    EXPECT_EQ(data[1]->value, "2") << "only the first match";
    EXPECT_EQ(data[2]->value, "3");
    EXPECT_TRUE(dm->getActionQueueEmpty()) << "nothing is sent";
}

TEST_F(DataManagerFixture, DeleteAllEmptiesTheAccountAndPlayerLevelsAndErasesTheSavedLogin) {
    auto login = makeLogin();
    SceneManager::setCurrentLogin(login);
    SceneManager::setParentPlayer(makePlayer("9", "mom"));
    dm->apply(fillModel);
    dm->setCurrentPlayer(dm->getAllPlayersForUser()[0]);
    dm->clearGotAchievements();  // announced, it would save its points before the clearing
    check(2);                    // the clearing queued by setCurrentPlayer
    dm->apply(fillModel);
    auto heldPlayer = dm->getCurrentPlayer();
    auto heldChore = dm->getAllChoresForUser()[0];

    dm->queueDeleteAll();
    EXPECT_EQ(dm->getActionQueue()[0].priority, 0);
    check();
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    check();

    EXPECT_EQ(DataManager::getCurrentLogin(), nullptr);
    EXPECT_EQ(SceneManager::getCurrentLogin(), nullptr);
    EXPECT_EQ(dm->getCurrentPlayer(), nullptr);
    EXPECT_EQ(SceneManager::getCurrentPlayer(), nullptr);
    EXPECT_EQ(SceneManager::getParentPlayer(), nullptr);
    EXPECT_EQ(dm->getManagedPlayer(), nullptr);
    EXPECT_EQ(dm->getDailyFact(), "");
    EXPECT_EQ(dm->getLastUpdateTime(), 0);
    EXPECT_EQ(dm->getLastPlayerUpdateTime(), 0);
    EXPECT_EQ(dm->getDetailStatus(), 8);
    EXPECT_TRUE(dm->getAllPlayersForUser().empty());
    EXPECT_TRUE(dm->getAllChoresForUser().empty());
    EXPECT_TRUE(dm->getAllChoresForPlayer().empty()) << "it referred into the account's chores";
    EXPECT_TRUE(dm->getAllNotifsForUser().empty());
    EXPECT_TRUE(dm->getResources().empty());
    EXPECT_TRUE(dm->getGameData().empty());
    EXPECT_TRUE(dm->getAllSpendingForPlayer().empty());
    // Kept by the clearing.
    EXPECT_EQ(dm->getAllSyncForPlayer().size(), 1u);
    EXPECT_EQ(dm->getAllChoreTsForUser().size(), 1u);
    EXPECT_EQ(dm->getAllClosetItems().size(), 1u);
    EXPECT_EQ(dm->getSubOwners().size(), 1u);
    EXPECT_EQ(dm->getAllPlayerVideos().size(), 1u);
    // What a screen still holds stays whole.
    EXPECT_EQ(heldPlayer->playername, "Amy");
    EXPECT_EQ(heldChore->activechores.size(), 1u);

    std::string saved = engine::Settings::shared()->getString(LoginData::kStorageKey);
    EXPECT_NE(saved.find("none"), std::string::npos) << saved;
    LoginData restored;
    EXPECT_FALSE(restored.recoverLogin());
}

TEST_F(DataManagerFixture, SignOutAfterBackToHomeStillEmptiesTheShellsPlayerMirrors) {
    SceneManager::setCurrentLogin(makeLogin());
    dm->setCurrentPlayer(makePlayer("1", "Amy"));
    SceneManager::setParentPlayer(makePlayer("9", "mom"));
    dm->queueDataAction(DM_ACTION(deleteAllPlayer), {}, 0);  // back into the home screen
    check(2);
    ASSERT_EQ(dm->getCurrentPlayer(), nullptr);
    ASSERT_NE(SceneManager::getCurrentPlayer(), nullptr)
        << "the player-level clearing leaves the shell alone";

    dm->queueDeleteAll();
    check(2);
    EXPECT_EQ(SceneManager::getCurrentPlayer(), nullptr);
    EXPECT_EQ(SceneManager::getParentPlayer(), nullptr);
    EXPECT_EQ(SceneManager::getCurrentLogin(), nullptr);
}

TEST_F(DataManagerFixture, DeleteAllWithNothingHeldStillErasesTheSavedLogin) {
    engine::Settings::shared()->setString(LoginData::kStorageKey, R"({"email":"amy@example.com"})");
    dm->queueDataAction(DM_ACTION(deleteAll), {}, 0);
    check();
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(engine::Settings::shared()->getString(LoginData::kStorageKey).find("amy@"), std::string::npos);
}

TEST_F(DataManagerFixture, DeleteAllPlayerEmptiesOnlyThePlayerLevel) {
    dm->apply(fillModel);
    auto earned = dm->getAllAchievements()[0];
    dm->deleteAllPlayer({});  // directly, so no state check announces the earned achievement meanwhile
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady) << "outside a worker there is no item to finish";

    struct ListCase {
        const char* name;
        size_t size;
        size_t expected;
    };
    const ListCase cases[] = {
        {"gameData", dm->getGameData().size(), 0},
        {"recurringPayments", dm->getAllRecursForPlayer().size(), 0},
        {"playerNotifications", dm->getAllNotifsForPlayer().size(), 0},
        {"spending", dm->getAllSpendingForPlayer().size(), 0},
        {"savings", dm->getAllSavingsForPlayer().size(), 0},
        {"giving", dm->getAllGivingForPlayer().size(), 0},
        {"lessons", dm->getAllLessons().size(), 0},
        {"lessonVideos", dm->getAllLessonVideos().size(), 0},
        {"playerLessons", dm->getAllPlayerLessons().size(), 0},
        {"sync (kept)", dm->getAllSyncForPlayer().size(), 1},
        {"playerChores (kept)", dm->getAllChoresForPlayer().size(), 1},
        {"playerVideos (kept)", dm->getAllPlayerVideos().size(), 1},
        {"gotAchievements (kept)", dm->getGotAchievements().size(), 1},
        {"closetItems (kept)", dm->getAllClosetItems().size(), 1},
        {"players (kept)", dm->getAllPlayersForUser().size(), 2},
        {"userNotifications (kept)", dm->getAllNotifsForUser().size(), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.size, c.expected) << c.name;
    EXPECT_EQ(dm->getTransactionOnlyID("a"), nullptr);
    EXPECT_EQ(dm->getCurrentPlayer(), nullptr);
    EXPECT_EQ(dm->getManagedPlayer(), nullptr);
    EXPECT_EQ(dm->getLastPlayerUpdateTime(), 0);
    EXPECT_EQ(dm->getLastUpdateTime(), 100);
    EXPECT_EQ(dm->getAllAchievements().size(), 1u);
    auto cleared = dm->getAllAchievements()[0];
    EXPECT_EQ(cleared->id, "a1");
    EXPECT_EQ(cleared->player_id, "");
    EXPECT_EQ(cleared->achieved, "");
    EXPECT_EQ(dm->getGotAchievements()[0], cleared) << "the earned list refers to the same record";
    EXPECT_EQ(earned->achieved, "True") << "a changed copy replaced it; the held record is untouched";
    // The deck is whole again: two draws give both questions.
    auto first = dm->getRandomQuestion();
    auto second = dm->getRandomQuestion();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->id, second->id);
}

TEST_F(DataManagerFixture, SetCurrentLoginOverAnotherClearsTheModelFirst) {
    SceneManager::setCurrentLogin(makeLogin("amy@example.com"));
    dm->apply(fillModel);
    auto next = makeLogin("ben@example.com");
    dm->setCurrentLogin(next);
    EXPECT_EQ(DataManager::getCurrentLogin(), next);
    EXPECT_TRUE(dm->getAllPlayersForUser().empty());
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady) << "no queued item was finished";
}

TEST_F(DataManagerFixture, DeleteKeepLoginKeepsOnlyTheLogin) {
    auto login = makeLogin();
    SceneManager::setCurrentLogin(login);
    dm->apply(fillModel);
    dm->deleteKeepLogin();
    EXPECT_EQ(DataManager::getCurrentLogin(), login);
    EXPECT_TRUE(dm->getAllPlayersForUser().empty());
    EXPECT_TRUE(dm->getAllChoresForUser().empty());
    EXPECT_TRUE(dm->getGameData().empty());
    EXPECT_EQ(dm->getCurrentPlayer(), nullptr);
    EXPECT_EQ(dm->getAllNotifsForUser().size(), 1u);
}
