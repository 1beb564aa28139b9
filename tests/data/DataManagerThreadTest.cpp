// The data manager with real worker threads. These also run under ThreadSanitizer, in a build of
// their own (scripts/tsan.sh, which CI runs).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "api/GameData.h"
#include "core/LoadingBar.h"
#include "data/BusyLayer.h"
#include "data/ThreadWorkerLauncher.h"
#include "support/DataTestKit.h"
#include "support/SceneTree.h"

using namespace datakit;

namespace {

std::shared_ptr<GameData> datum(const std::string& game, const std::string& value) {
    auto d = std::make_shared<GameData>();
    d->gameid = game;
    d->name = "key";
    d->value = value;
    return d;
}

}  // namespace

class DataManagerThreads : public DataManagerFixture {
  protected:
    void SetUp() override {
        DataManagerFixture::SetUp();
        dm->setWorkerLauncher(std::make_shared<ThreadWorkerLauncher>());
    }

    // Plays the engine thread: state checks, posted tasks and screen queries, until `done` holds.
    // Workers are real threads, so this waits on them; the bound only stops a hung test.
    template <class Pred>
    bool engineLoop(Pred done, const std::function<void()>& screen = {}) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            engine::drainEngineThreadQueue();
            check();
            if (screen)
                screen();
            std::this_thread::yield();
        }
        engine::drainEngineThreadQueue();
        return true;
    }
};

TEST_F(DataManagerThreads, WorkersRunTheQueueWhileScreensQuery) {
    std::atomic<int> followUps{0};
    DataAction followUp("followUp", [&](DataManager& manager, std::vector<std::string>) {
        ++followUps;
        testManager(manager).succeed();
    });
    DataAction writer("writer", [&](DataManager& manager, std::vector<std::string> params) {
        auto& m = testManager(manager);
        m.setThinkerText("Writing " + params.at(0));
        for (int i = 0; i < 50; ++i) {
            auto record = datum(params[0], std::to_string(i));  // built off the lock
            m.apply([&](DataModel& model) { model.gameData.push_back(record); });
        }
        m.completeLoadBarTask();
        m.queueDataAction(followUp, {}, 2);  // appended from the worker
        m.succeed();
    });
    dm->setLoadBarTasks(10);
    for (int i = 0; i < 10; ++i) dm->queueDataAction(writer, {"game" + std::to_string(i)}, i % 3);

    size_t seen = 0;
    ASSERT_TRUE(engineLoop([&] { return dm->getActionQueueEmpty() && !dm->isWorkerBusy(); },
                           [&] {
                               seen = std::max(seen, dm->getGameData().size());
                               dm->getDMReadyToProceed();
                               dm->updateThinkerWheel();  // shows the text a worker set
                               testkit::findFirst<BusyLayer>(*dm)->getWorkingText();
                               dm->getAllDataForGame("game3");
                           }));
    EXPECT_EQ(followUps.load(), 10);
    EXPECT_EQ(dm->getGameData().size(), 500u);
    EXPECT_EQ(dm->getAllDataForGame("game9").size(), 50u);
    EXPECT_EQ(testkit::findFirst<LoadingBar>(*dm)->getNumTasksComplete(), 10);
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
}

TEST_F(DataManagerThreads, AnOrphanedWorkerBlockedInItsRequestChangesNothing) {
    std::promise<void> answerArrives;
    std::shared_future<void> answer = answerArrives.get_future().share();
    std::atomic<bool> sending{false};
    DataAction slow("slow", [&](DataManager& manager, std::vector<std::string>) {
        auto& m = testManager(manager);
        sending = true;
        answer.wait();  // the request blocks until the service answers
        m.apply([](DataModel& model) { model.gameData.push_back(datum("late", "1")); });
        m.setLastResponse("late answer");
        m.queueDataAction(
            DataQueueItem(DataAction("lateFollowUp", [](DataManager&, std::vector<std::string>) {}), {}, 0));
        m.succeed();
    });
    ScriptedAction signIn("signIn");
    dm->queueDataAction(slow, {}, 0);
    ASSERT_TRUE(engineLoop([&] { return sending.load(); }));

    dm->clearActionQueue();
    dm->queueDataAction(signIn.item(1, {"u", "d", "Droid"}));
    for (int i = 0; i < 20; ++i) check();
    EXPECT_EQ(signIn.runs(), 0u) << "two workers must never send at once";

    answerArrives.set_value();
    ASSERT_TRUE(
        engineLoop([&] { return signIn.runs() == 1 && dm->getActionQueueEmpty() && !dm->isWorkerBusy(); }));
    EXPECT_TRUE(dm->getGameData().empty());
    EXPECT_EQ(dm->getLastResponse(), "");
    EXPECT_EQ(dm->getManagerState(), DataManager::kReady);
}

TEST_F(DataManagerThreads, CurrentPlayerSwapsAndClearingsDoNotRace) {
    dm->apply([](DataModel& m) {
        for (int i = 0; i < 20; ++i)
            m.players.push_back(makePlayer(std::to_string(i), "p" + std::to_string(i)));
    });
    dm->setCurrentPlayer(makePlayer("0", "p0"));
    for (int round = 1; round <= 5; ++round) {
        dm->setCurrentPlayer(makePlayer(std::to_string(round), "p" + std::to_string(round)));
        ASSERT_TRUE(engineLoop([&] { return dm->getActionQueueEmpty() && !dm->isWorkerBusy(); },
                               [&] {
                                   dm->getAllShownPlayersForUser();
                                   dm->getPlayerDataByName("p3");
                                   dm->getCurrentPlayer();
                               }));
        ASSERT_TRUE(dm->getCurrentPlayer());
        EXPECT_EQ(dm->getCurrentPlayer()->id, std::to_string(round));
    }
}
