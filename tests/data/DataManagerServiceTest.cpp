// The data manager with real request records and the real transport against the loopback service:
// the sign-in renewal end to end and the connection-lost reaction to a failed exchange.
#include <gtest/gtest.h>

#include <algorithm>

#include "api/GameData.h"
#include "api/GenericData.h"
#include "engine/scene/PicturePreloader.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/DataTestKit.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"
#include "support/TestScreens.h"

using namespace datakit;
using testkit::Reply;

namespace {

// A load of the signed-in family ("probe"), as the data actions send them.
class ProbeRequest : public GenericData {
  public:
    std::string toLoadString() override { return loadHead("probe"); }
    bool handleLoadResponse(const std::string& answer) override { return checkAnswer(answer, Retry::Load); }
};

// The shape of every data action: preconditions, one request, results, final state.
void probeAction(DataManager& manager, std::vector<std::string>) {
    auto& dm = testManager(manager);
    if (!dm.requireLogin())
        return;
    ProbeRequest request;
    if (!request.load())
        return dm.failWith(request);
    dm.succeedWith(request);
}

class DataServiceTest : public testkit::ServiceTest {
  protected:
    void SetUp() override {
        engine::markEngineThread();
        dm = engine::createNode<TestDataManager>();
        DataManagerTestPeer::install(dm);
        dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
        testkit::setScreenBuilder("Connection Lost", [this] {
            ++connectionLostShown;
            return std::shared_ptr<engine::Scene>();
        });
        // Built when asked for, not after its pictures decode on the workers.
        engine::PicturePreloader::setReadyAtOnce(true);
    }
    void TearDown() override {
        engine::PicturePreloader::setReadyAtOnce(false);
        DataManagerTestPeer::install(nullptr);
    }
    void check(int n = 1) {
        for (int i = 0; i < n; ++i) dm->checkState(0.2f);
    }

    std::shared_ptr<TestDataManager> dm;
    int connectionLostShown = 0;
};

}  // namespace

TEST_F(DataServiceTest, AnExpiredSignInIsRenewedAndTheActionRepeatedWithTheNewToken) {
    signInAs("42", "old-token", "amy@example.com", "feedfacefeedfacefeedfacefeedface");
    service.onSequence("probe", {R"({"status":"error","message":"Authentication failed"})",
                                 R"({"status":"success","execution_time":"0.01"})"});
    service.on("login",
               R"({"status":"success","token":"new-token","userid":"42","email":"amy@example.com"})");
    testkit::LogCapture log;

    dm->queueDataAction(DataAction("probe", probeAction), {}, 1);
    for (int i = 0; i < 6 && !dm->getActionQueueEmpty(); ++i) check();

    EXPECT_TRUE(dm->getActionQueueEmpty());
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
    ASSERT_EQ(service.count("login"), 1u);
    EXPECT_EQ(service.last("login").field("email"), "amy@example.com");
    EXPECT_EQ(service.last("login").field("password"), "feedfacefeedfacefeedfacefeedface");
    ASSERT_EQ(service.count("probe"), 2u);
    EXPECT_EQ(service.last("probe").field("token"), "new-token");
    ASSERT_TRUE(DataManager::getCurrentLogin());
    EXPECT_EQ(DataManager::getCurrentLogin()->token, "new-token");
    EXPECT_EQ(dm->getLastExecutionTime(), "0.01");
    EXPECT_FALSE(log.contains("feedface"));
    EXPECT_FALSE(log.contains("new-token"));

    // The renewal ended with the repeat's success: a later ordinary failure signs in no more.
    service.on("probe", R"({"status":"error","message":"Server busy"})");
    dm->queueDataAction(DataAction("probe", probeAction), {}, 1);
    check(3);
    EXPECT_EQ(service.count("probe"), 3u);
    EXPECT_EQ(service.count("login"), 1u);
    EXPECT_EQ(dm->getManagerState(), DataManager::kError);
}

TEST_F(DataServiceTest, AFailedExchangeEmptiesTheQueueAndShowsConnectionLost) {
    signInAs("42", "tok");
    SceneManager::setCurrentSceneTitle("Home");
    service.on("probe", Reply::dropped());
    dm->queueDataAction(DataAction("probe", probeAction), {}, 0);
    dm->queueDataAction(DataAction("probe", probeAction), {}, 0);
    check();
    EXPECT_TRUE(SceneManager::isConnectionLost());
    check();
    EXPECT_TRUE(dm->getActionQueueEmpty());
    EXPECT_EQ(connectionLostShown, 1);
    EXPECT_EQ(service.count("probe"), 1u);
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
}

// ---- Game data saves and the achievements their answers carry ----

TEST_F(DataServiceTest, AGameSaveChangesTheCurrentPlayersDataOnlyOnceTheServiceAcceptedIt) {
    signInAs("42", "tok");
    auto amy = makePlayer("7", "Amy");
    dm->setCurrentPlayer(amy);
    service.on("updategamedata", R"({"status":"success","execution_time":"0.02"})");

    dm->queueDataAction(DM_ACTION(updateGame), {"Amy", "Dig", "level", "3"}, 2);
    check(2);
    EXPECT_EQ(dm->getGameDataByGameAndKey("Dig", "level"), "3");
    ASSERT_EQ(dm->getGameData().size(), 1u);
    EXPECT_EQ(dm->getGameData()[0]->playerid, "7");
    auto held = dm->getGameData()[0];

    dm->queueDataAction(DM_ACTION(updateGame), {"Amy", "Dig", "level", "4"}, 2);
    check(2);
    EXPECT_EQ(dm->getGameDataByGameAndKey("Dig", "level"), "4");
    EXPECT_EQ(dm->getGameData().size(), 1u) << "the same key is replaced, not appended";
    EXPECT_EQ(held->value, "3") << "a screen's copy does not change under it";

    dm->queueDataAction(DM_ACTION(updateGame), {"Ben", "Dig", "level", "9"}, 2);
    check(2);
    EXPECT_EQ(service.last("updategamedata").field("playername"), "Ben");
    EXPECT_EQ(dm->getGameDataByGameAndKey("Dig", "level"), "4") << "another player's data are not kept";

    service.on("updategamedata", R"({"status":"error","message":"Bad value","code":"G2"})");
    dm->queueDataAction(DM_ACTION(updateGame), {"Amy", "Dig", "level", "5"}, 0);
    check(2);
    EXPECT_EQ(dm->getManagerState(), DataManager::kError);
    EXPECT_EQ(dm->getLastError(), "Bad value");
    EXPECT_EQ(dm->getGameDataByGameAndKey("Dig", "level"), "4");
}

TEST_F(DataServiceTest, AchievementsOfAnAnswerBecomePopUpsAndPointsAtTheNextCheck) {
    signInAs("42", "tok");
    dm->setCurrentPlayer(makePlayer("7", "Amy"));
    std::vector<std::string> popUps;
    dm->setAchievementPanelSink([&](std::shared_ptr<PlayerAchievementData> a) { popUps.push_back(a->name); });
    service.on("updategamedata", R"({"status":"success"})");
    dm->queueDataAction(DM_ACTION(updateGame), {"Amy", "SnoutlyPoints", "SnoutlyPoints", "100"}, 2);
    check(2);
    ASSERT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), "100");

    service.on("updategamedata", R"({"status":"success","achievements":[
        {"id":"a1","name":"Saver","reward":"10","achieved":"True","player_id":"7"},
        {"id":"a2","name":"Giver","reward":"5","achieved":"True","player_id":"7"}]})");
    dm->queueDataAction(DM_ACTION(updateGame), {"Amy", "Dig", "level", "2"}, 2);
    check();  // runs the save; its answer files the achievements
    EXPECT_EQ(dm->getGotAchievements().size(), 2u);
    EXPECT_TRUE(popUps.empty());
    service.on("updategamedata", R"({"status":"success"})");
    check();
    EXPECT_EQ(popUps, (std::vector<std::string>{"Saver", "Giver"}));
    EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), "115");
    EXPECT_TRUE(dm->getGotAchievements().empty());
    // The points shown are saved, as their new value, once.
    check(3);
    const auto saves = service.requestsFor("updategamedata");
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(saves.back().field("name"), "SnoutlyPoints");
    EXPECT_EQ(saves.back().field("value"), "115");
    EXPECT_EQ(
        std::count_if(saves.begin(), saves.end(), [](const auto& r) { return r.field("value") == "115"; }),
        1);
    ASSERT_EQ(dm->getAllAchievements().size(), 2u);

    // A known achievement earned again is the same record, updated, not a second one.
    service.on("updategamedata", R"({"status":"success","achievements":[
        {"id":"a1","name":"Saver","reward":"10","achieved":"Twice","player_id":"7"}]})");
    dm->queueDataAction(DM_ACTION(updateGame), {"Amy", "Dig", "level", "3"}, 2);
    check();
    ASSERT_EQ(dm->getAllAchievements().size(), 2u);
    EXPECT_EQ(dm->getAchievementForID("a1")->achieved, "Twice");
    EXPECT_EQ(dm->getGotAchievements()[0], dm->getAchievementForID("a1"));
}
