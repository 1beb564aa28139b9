#pragma once
// The data manager's save actions against the loopback service: real request records and transport,
// workers run inline so one state check runs the front action to its end, a signed-in parent with
// one loaded child ("Amy", id 7) and a pinned "today".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataTestKit.h"
#include "support/FixedToday.h"
#include "support/ServiceTest.h"

namespace datakit {

class SaveActionsFixture : public testkit::ServiceTest {
  protected:
    void SetUp() override {
        engine::markEngineThread();
        dm = engine::createNode<TestDataManager>();
        ASSERT_TRUE(dm);
        DataManager::setInstance(dm);
        dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
        SceneManager::setScreenBuilder("Connection Lost", [] { return std::shared_ptr<engine::Scene>(); });
        signInAs("42", "tok-secret");
        amy = makePlayer("7", "Amy");
        ben = makePlayer("8", "Ben");
        dm->apply([&](DataModel& m) { m.players = {amy, ben}; });
    }
    void TearDown() override {
        dm->getWorkerLauncher().joinAll();
        DataManager::setInstance(nullptr);
    }

    void check(int n = 1) {
        for (int i = 0; i < n; ++i) dm->checkState(0.2f);
    }
    // Queues one action and runs it: afterwards the state is the action's own (1 or 3), its item
    // still at the front, its follow-ups behind it.
    void run(DataAction action, std::vector<std::string> params = {}, int priority = 1) {
        ASSERT_TRUE(dm->getActionQueueEmpty());
        dm->queueDataAction(std::move(action), std::move(params), priority);
        check();
    }
    // Runs the state check until the queue is empty (at most `limit` times).
    void settle(int limit = 50) {
        for (int i = 0; i < limit && !dm->getActionQueueEmpty(); ++i) check();
    }
    // The queue behind the front item.
    std::vector<DataQueueItem> followUps() const {
        auto queue = dm->getActionQueue();
        if (!queue.empty())
            queue.erase(queue.begin());
        return queue;
    }
    void setCurrent(const std::shared_ptr<PlayerData>& player) {
        dm->apply([&](DataModel& m) { m.currentPlayer = player; });
    }

    testkit::FixedToday today{2026, 12, 23};  // a Wednesday
    std::shared_ptr<TestDataManager> dm;
    std::shared_ptr<PlayerData> amy;
    std::shared_ptr<PlayerData> ben;
};

// A follow-up as tests compare it: the action's name, its parameters and its priority.
struct Queued {
    std::string name;
    std::vector<std::string> params;
    int priority = 1;
    bool operator==(const Queued&) const = default;
};

inline std::vector<Queued> describe(const std::vector<DataQueueItem>& items) {
    std::vector<Queued> out;
    for (const auto& item : items) out.push_back({item.action.name(), item.params, item.priority});
    return out;
}

inline void PrintTo(const Queued& q, std::ostream* os) {
    *os << q.name << "(";
    for (const auto& p : q.params) *os << '"' << p << "\",";
    *os << ")@" << q.priority;
}

}  // namespace datakit
