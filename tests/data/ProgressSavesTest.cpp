// Lesson progress, points, game data, the navigation log and earned achievements through their real
// request records.
#include <gtest/gtest.h>

#include "api/GameData.h"
#include "api/PlayerLessonData.h"
#include "support/LogCapture.h"
#include "support/SaveActionsFixture.h"

using namespace datakit;
using testkit::Reply;

namespace {

// Runs the save actions for points, game data, lessons, videos and the navigation log against
// scripted replies, then checks the resulting state, the fields sent and what the model holds. A
// test usually sets the current player, scripts an answer with service.on and calls run, which
// queues one action and performs one state check. The finished item stays at the front of the
// queue and run insists on an empty queue, so a test clears the queue before it runs another
// action.
class ProgressSavesTest : public SaveActionsFixture {
  protected:
    // Replaces the whole game data list with this one entry, so nothing from an earlier case
    // remains. The game id and the key are the same word, which is why lookups pass it twice.
    void givePoints(const std::string& value) {
        auto datum = std::make_shared<GameData>();
        datum->gameid = "SnoutlyPoints";
        datum->name = "SnoutlyPoints";
        datum->value = value;
        dm->apply([&](DataModel& m) { m.gameData = {datum}; });
    }
};

// An empty value stands for a player with no stored entry: the answer is a success with an empty
// list, not an entry holding "". The value is pasted in unescaped, so it must not contain quotes
// or backslashes.
std::string pointsAnswer(const std::string& value) {
    if (value.empty())
        return R"({"status":"success","gamedata":[]})";
    return R"({"status":"success","gamedata":[{"gameid":"SnoutlyPoints","name":"SnoutlyPoints","value":")" +
           value + R"("}]})";
}

}  // namespace

// ---- Points ----

TEST_F(ProgressSavesTest, PointsAreAddedToTheStoredOnesWithinZeroAndTheMaximum) {
    struct Case {
        std::string stored, added, saved;
    };
    // 999950 + 100 is cut to 1000000, and 200 - 500 = -300 is raised to 0. With no stored entry
    // the sum starts from 0, giving 40. A stored 1200000 is already over the maximum and comes
    // down to 1000000 even though points are added.
    const std::vector<Case> cases = {
        {"999950", "100", "1000000"}, {"200", "-500", "0"}, {"", "40", "40"}, {"1200000", "5", "1000000"}};
    setCurrent(amy);
    service.on("updategamedata", R"({"status":"success","execution_time":"0.02"})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored + " + " + c.added);
        dm->clearActionQueue();
        // The model's 1 differs from every stored value, so a sum built on the model instead of
        // the loaded value would show: the first case would save 101.
        givePoints("1");
        service.on("getgamedata", pointsAnswer(c.stored));
        run(DM_ACTION(addSnoutlyPointsFP), {"Amy", c.added});
        EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
        EXPECT_EQ(service.last("getgamedata").field("gameid"), "SnoutlyPoints");
        auto saved = service.last("updategamedata");
        EXPECT_EQ(saved.field("gameid"), "SnoutlyPoints");
        EXPECT_EQ(saved.field("value"), c.saved);
        EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), c.saved);
        EXPECT_EQ(dm->getLastExecutionTime(), "0.02");
    }
}

TEST_F(ProgressSavesTest, PointsOfAnotherPlayerOrAFailedLoadLeaveTheModelAlone) {
    setCurrent(amy);
    givePoints("10");
    // The service holds 50 while the model holds 10 for Amy. Ben's save must be 50 + 100 = 150,
    // and since Ben is not the current player the model's 10 stays.
    service.on("getgamedata", pointsAnswer("50"));
    service.on("updategamedata", R"({"status":"success"})");
    run(DM_ACTION(addSnoutlyPointsFP), {"Ben", "100"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(service.last("updategamedata").field("value"), "150");
    EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), "10");

    dm->clearActionQueue();
    // The first run sent one updategamedata; forgetting it lets the zero count below speak for the
    // second run alone.
    service.clearRequests();
    service.on("getgamedata", R"({"status":"error","message":"No player","code":"G1"})");
    run(DM_ACTION(addSnoutlyPointsFP), {"Amy", "100"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
    EXPECT_EQ(dm->getLastError(), "No player");
    // With no loaded total there is nothing to add to. Saving 100 here would overwrite whatever
    // points the service really has.
    EXPECT_EQ(service.count("updategamedata"), 0u);
}

// ---- Game data ----

TEST_F(ProgressSavesTest, AGameSaveSaysWhatItIsDoing) {
    struct Case {
        std::string game, key;
        bool loadBarKept;
        std::string text;
    };
    // The same Village save is announced as founding only while the load bar is up; without it the
    // text is the general one, as for a game with no text of its own such as Dig.
    const std::vector<Case> cases = {
        {"Snoutly", "hat", false, "Dressing Up"},
        {"Closet", "ClosetBox3", false, "Saving Closet"},
        {"Village", "Sites", true, "Founding Your Village"},
        {"Village", "Sites", false, "Working..."},
        {"Dig", "level", false, "Working..."},
    };
    setCurrent(amy);
    service.on("updategamedata", R"({"status":"success"})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game + "/" + c.key);
        dm->clearActionQueue();
        // Resets the text so that one left by the previous case cannot pass for this case's
        // result.
        dm->setThinkerText(DataManager::kWorking);
        if (c.loadBarKept)
            dm->showLoadBar();
        EXPECT_EQ(runNotingText(DM_ACTION(updateGame), {"Amy", c.game, c.key, "v"}), c.text);
        check();  // empties the queue, which also lets the load bar go
    }
}

// A save naming the value before it is made only over that value; refused because the value changed
// elsewhere, it puts its own change onto the value the service holds, a few times at most.
TEST_F(ProgressSavesTest, ASaveOverAValueChangedElsewhereCarriesItsOwnChangeOverToIt) {
    struct Case {
        const char* name;
        std::string before, value;
        std::vector<std::string> stored;  // what each refusal names as held; none: a save with no refusal
        std::string sent;                 // the value of the last save sent ("" when it gave up)
    };
    // A refusal still has the status "success"; only applied "0" tells it from a save that went
    // through. The same answer brings the value now held, so the retry needs no separate load.
    const auto refused = [](const std::string& held) {
        return R"({"status":"success","name":"SnoutlyPoints","applied":"0","value":")" + held + R"("})";
    };
    // For points the change is a difference: 190 - 250 = -60, so 300 becomes 240, and after a
    // second refusal 310 becomes 250. An empty value before counts as 0, so +40 onto 15 gives 55.
    // For lists the added item goes after what is held, unless it is already there. A plain word
    // has no difference to carry, so the new word is sent again.
    const std::vector<Case> cases = {
        {"points", "250", "190", {"300"}, "240"},
        {"points twice", "250", "190", {"300", "310"}, "250"},
        {"points none stored before", "", "40", {"15"}, "55"},
        {"list", "Cap, ", "Cap, Mask, ", {"Cap, Beanie, "}, "Cap, Beanie, Mask, "},
        {"list already holding it", "Cap, ", "Cap, Mask, ", {"Mask, Cap, "}, "Mask, Cap, "},
        {"plain word", "day", "night", {"dusk"}, "night"},
        {"changed elsewhere at every try", "250", "190", {"1", "2", "3", "4", "5"}, ""},
    };
    setCurrent(amy);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dm->clearActionQueue();
        service.clearRequests();
        givePoints("250");
        std::vector<Reply> replies;
        for (const auto& held : c.stored) replies.push_back(refused(held));
        // The accepting reply comes after all refusals. In the last case it must stay unused: a
        // sixth try would succeed and break the expectation of exactly five requests.
        replies.push_back(R"({"status":"success","applied":"1"})");
        service.onSequence("updategamedata", replies);
        run(DM_ACTION(updateGame), {"Amy", "SnoutlyPoints", "SnoutlyPoints", c.value, c.before});
        const auto sent = service.requestsFor("updategamedata");
        if (c.sent.empty()) {
            EXPECT_EQ(dm->getManagerState(), DataManager::kProblem);
            EXPECT_EQ(dm->getLastError(), "The value changed elsewhere too often; try again.");
            EXPECT_EQ(sent.size(), c.stored.size());
            EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), "250")
                << "nothing saved";
            continue;
        }
        EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess) << dm->getLastError();
        // One request for each refusal plus the accepted one. The assertion also guarantees that
        // front and back below have something to refer to.
        ASSERT_EQ(sent.size(), c.stored.size() + 1);
        EXPECT_EQ(sent.front().field("value"), c.value);
        EXPECT_EQ(sent.front().field("expectedvalue"), c.before);
        // Presence is checked apart from the content because an empty value before must still be
        // sent. It claims that nothing was stored, unlike a save that leaves the field out.
        EXPECT_TRUE(sent.front().has("expectedvalue"));
        EXPECT_EQ(sent.back().field("value"), c.sent);
        // A retry names the value from the latest refusal as the expected one, so a further change
        // in between is refused again instead of overwritten.
        EXPECT_EQ(sent.back().field("expectedvalue"), c.stored.back());
        EXPECT_EQ(dm->getGameDataByGameAndKey("SnoutlyPoints", "SnoutlyPoints"), c.sent);
    }
    // A save without the value before it is sent as it always was, over whatever is stored.
    dm->clearActionQueue();
    service.clearRequests();
    service.on("updategamedata", R"({"status":"success"})");
    run(DM_ACTION(updateGame), {"Amy", "SnoutlyPoints", "SnoutlyPoints", "7"});
    ASSERT_EQ(service.count("updategamedata"), 1u);
    EXPECT_FALSE(service.last("updategamedata").has("expectedvalue"));
    EXPECT_FALSE(service.last("updategamedata").has("requestid"));
}

// ---- Lessons ----

TEST_F(ProgressSavesTest, AQuizResultUpdatesTheLessonsProgressOrStartsIt) {
    run(DM_ACTION(updatePlayerLesson), {"l1", "3", "5"});
    EXPECT_EQ(dm->getLastError(), "No active player");
    EXPECT_TRUE(service.requests().empty());

    dm->clearActionQueue();
    setCurrent(amy);
    // Both dates lie before the fixture's pinned 2026-12-23, so the test can see that last_attempt
    // moves while first_attempt stays.
    auto held = std::make_shared<PlayerLessonData>();
    held->lesson_id = "l1";
    held->first_attempt = "2026-11-02";
    held->last_attempt = "2026-11-02";
    dm->apply([&](DataModel& m) { m.playerLessons = {held}; });
    const std::string reply = R"({"status":"success","code":"0","player_lesson":"ok"})";
    service.on("updateplayerlesson", reply);
    run(DM_ACTION(updatePlayerLesson), {"l1", "4", "5"});

    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    auto sent = service.last("updateplayerlesson");
    EXPECT_EQ(sent.field("lesson_id"), "l1");
    EXPECT_EQ(sent.field("questions_right"), "4");
    EXPECT_EQ(sent.field("total_questions"), "5");
    EXPECT_EQ(sent.field("player_id"), "7");
    EXPECT_EQ(dm->getLastResponse(), reply);
    auto progress = dm->getPlayerLessonForLID("l1");
    EXPECT_EQ(progress->questions_right, "4");
    EXPECT_EQ(progress->first_attempt, "2026-11-02");
    EXPECT_EQ(progress->last_attempt, "2026-12-23");
    // The test and the model share this record. Its empty field shows that the action put a
    // changed copy into the model and did not write into the shared one.
    EXPECT_EQ(held->questions_right, "") << "a screen's copy does not change under it";

    dm->clearActionQueue();
    // No record exists for l2, so one is started with today as its first attempt, and the record
    // for l1 stays beside it.
    run(DM_ACTION(updatePlayerLesson), {"l2", "1", "5"});
    auto started = dm->getPlayerLessonForLID("l2");
    ASSERT_TRUE(started);
    EXPECT_EQ(started->first_attempt, "2026-12-23");
    EXPECT_EQ(started->total_questions, "5");
    EXPECT_EQ(dm->getAllPlayerLessons().size(), 2u);
}

TEST_F(ProgressSavesTest, AWatchedVideoIsRecordedOnce) {
    setCurrent(amy);
    service.on("updateplayervideodata", R"({"status":"success","data":"ok"})");
    run(DM_ACTION(updatePlayerLessonVideo), {"v1", "30"});
    EXPECT_EQ(service.last("updateplayervideodata").field("playerid"), "7");
    dm->clearActionQueue();
    // The same video again must overwrite the time stamp 30 with 95 in the existing entry;
    // appending would leave two.
    run(DM_ACTION(updatePlayerLessonVideo), {"v1", "95"});
    auto videos = dm->getAllPlayerVideos();
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0]["time_stamp"], "95");
    EXPECT_EQ(videos[0]["video_id"], "v1");
}

// ---- Navigation log ----

TEST_F(ProgressSavesTest, TheNavigationLogSendsTheScreenAndLeavesNoSecretInTheLog) {
    // Capturing starts before the action runs, so the lines it logs on the way are searched too.
    testkit::LogCapture log;
    service.on("addownerlog", R"({"status":"success","achievements":[{"id":"a1","reward":"5"}]})");
    run(DM_ACTION(addOwnerLog), {"Parent Chores"}, 2);
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    EXPECT_EQ(service.last("addownerlog").field("description"), "Parent Chores");
    EXPECT_FALSE(service.last("addownerlog").has("token"));
    EXPECT_TRUE(dm->getGotAchievements().empty()) << "no player: the answer's achievements are not read";
    EXPECT_FALSE(log.contains("tok-secret"));
    EXPECT_FALSE(log.contains("0123456789abcdef"));
}

// ---- Achievements ----

TEST_F(ProgressSavesTest, AnAchievementsElementThatIsNoObjectIsSkipped) {
    setCurrent(amy);
    // The number and the string sit beside a valid object. They must neither fail the save nor
    // cost the player a1.
    service.on("updategamedata", R"({"status":"success","achievements":[{"id":"a1","reward":"5"},7,"x"]})");
    run(DM_ACTION(updateGame), {"Amy", "Dig", "level", "2"});
    EXPECT_EQ(dm->getManagerState(), DataManager::kSuccess);
    ASSERT_EQ(dm->getGotAchievements().size(), 1u);
    EXPECT_EQ(dm->getGotAchievements()[0]->id, "a1");
    EXPECT_EQ(dm->getAllAchievements().size(), 1u);
}
