#pragma once
// The data manager against the loopback service: real request records, the real transport, workers
// run inline so each state check runs the front action to its end, and account-link polls that count
// their pauses instead of sleeping.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/LoadingBar.h"
#include "data/BusyLayer.h"
#include "engine/scene/PicturePreloader.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/DataTestKit.h"
#include "support/SceneTree.h"
#include "support/ServiceTest.h"
#include "support/TestScreens.h"

namespace datakit {

class DataServiceFixture : public testkit::ServiceTest {
  protected:
    void SetUp() override {
        engine::markEngineThread();
        dm = engine::createNode<TestDataManager>();
        ASSERT_TRUE(dm);
        DataManagerTestPeer::install(dm);
        dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
        DataManagerTestPeer::setLinkPollPause(*dm, [this] { ++pauses; });
        testkit::setScreenBuilder("Connection Lost", [this] {
            ++connectionLostShown;
            return std::shared_ptr<engine::Scene>();
        });
        // Built when asked for, not after its pictures decode on the workers.
        engine::PicturePreloader::setReadyAtOnce(true);
    }
    void TearDown() override {
        dm->getWorkerLauncher().joinAll();
        DataManagerTestPeer::install(nullptr);
        engine::PicturePreloader::setReadyAtOnce(false);
    }

    // Runs the state check `n` times, as its 0.2 s schedule would.
    void check(int n = 1) {
        for (int i = 0; i < n; ++i) dm->checkState(0.2f);
    }
    // Queues one action and runs it: afterwards the state is the action's own (1 or 3), its item still
    // at the front.
    void run(DataAction action, std::vector<std::string> params = {}, int priority = 1) {
        dm->queueDataAction(std::move(action), std::move(params), priority);
        check();
    }
    // Runs one action like run() and returns the text its busy layer shows at an indicator update while
    // the action still runs (once it has ended, the next update resets it).
    std::string runNotingText(DataAction action, std::vector<std::string> params = {}, int priority = 1) {
        auto text = std::make_shared<std::string>();
        DataAction noting(action.name(), [action, text](DataManager& manager, std::vector<std::string> p) {
            action(manager, std::move(p));
            manager.updateThinkerWheel();  // workers run inline: this is the engine thread
            if (auto* layer = testkit::findFirst<BusyLayer>(manager))
                *text = layer->getWorkingText();
        });
        run(noting, std::move(params), priority);
        return *text;
    }
    // Runs state checks until the queue is empty (at most `limit`).
    void settle(int limit = 100) {
        for (int i = 0; i < limit && !dm->getActionQueueEmpty(); ++i) check();
    }
    std::vector<std::string> queuedNames() const {
        std::vector<std::string> names;
        for (const auto& item : dm->getActionQueue()) names.push_back(item.action.name());
        return names;
    }
    // The manager's load bar, as it floats over the screen.
    LoadingBar& bar() const {
        auto* found = testkit::findFirst<LoadingBar>(*dm);
        EXPECT_TRUE(found);
        return *found;
    }
    int barTasks() const { return bar().getNumTasks(); }
    int barDone() const { return bar().getNumTasksComplete(); }

    std::shared_ptr<TestDataManager> dm;
    int connectionLostShown = 0;
    std::atomic<int> pauses{0};
};

}  // namespace datakit
