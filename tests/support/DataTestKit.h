#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "api/CWResourceData.h"
#include "api/ClosetItemData.h"
#include "api/LoginData.h"
#include "api/PlayerAchievementData.h"
#include "api/PlayerData.h"
#include "api/SubOwnerData.h"
#include "core/json/Elements.h"
#include "data/DataManager.h"
#include "data/InlineWorkerLauncher.h"
#include "engine/base/EngineThread.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

namespace datakit {

// The manager with the action contract opened up, so tests can write stand-in actions.
class TestDataManager : public DataManager {
  public:
    using DataManager::apply;
    using DataManager::fail;
    using DataManager::failWith;
    using DataManager::isCurrentRun;
    using DataManager::publishLogin;
    using DataManager::read;
    using DataManager::requireLogin;
    using DataManager::requireParams;
    using DataManager::requirePlayer;
    using DataManager::setLastCode;
    using DataManager::setLastError;
    using DataManager::setLastResponse;
    using DataManager::succeed;
    using DataManager::succeedWith;
    using DataManager::wipeRunningParams;
};

inline TestDataManager& testManager(DataManager& manager) {
    return static_cast<TestDataManager&>(manager);
}

// Holds each launched worker until the test runs it, so a test can act while an action "runs".
class DeferredLauncher : public WorkerLauncher {
  public:
    void launch(std::function<void()> work) override { pending_.push_back(std::move(work)); }
    bool runNext() {
        if (pending_.empty())
            return false;
        auto work = std::move(pending_.front());
        pending_.pop_front();
        work();
        return true;
    }
    size_t pending() const { return pending_.size(); }

  private:
    std::deque<std::function<void()>> pending_;
};

// What a stand-in action does when it runs: its outcome, texts and model change.
struct Outcome {
    bool success = true;
    std::string error;
    std::string code;
    std::function<void(DataModel&)> change;
};

// An action that records each run (its parameters) and plays the scripted outcomes in turn; the last
// outcome repeats once the script is used up.
class ScriptedAction {
  public:
    explicit ScriptedAction(std::string name, std::vector<Outcome> script = {Outcome{}})
        : state_(std::make_shared<State>()) {
        state_->name = std::move(name);
        state_->script = std::move(script);
    }

    DataAction action() const {
        auto state = state_;
        return DataAction(state->name, [state](DataManager& manager, std::vector<std::string> params) {
            auto& dm = testManager(manager);
            Outcome outcome;
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                size_t index = std::min(state->runs.size(), state->script.size() - 1);
                state->runs.push_back(params);
                outcome = state->script[index];
            }
            if (outcome.change)
                dm.apply(outcome.change);
            if (outcome.success)
                return dm.succeed();
            dm.setLastCode(outcome.code);
            dm.fail(outcome.error);
        });
    }
    DataQueueItem item(int priority, std::vector<std::string> params = {}) const {
        return DataQueueItem(action(), std::move(params), priority);
    }
    size_t runs() const {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->runs.size();
    }
    std::vector<std::string> paramsOfRun(size_t i) const {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->runs.at(i);
    }

  private:
    struct State {
        std::mutex mutex;
        std::string name;
        std::vector<Outcome> script;
        std::vector<std::vector<std::string>> runs;
    };
    std::shared_ptr<State> state_;
};

inline Outcome failure(std::string error, std::string code = "") {
    Outcome o;
    o.success = false;
    o.error = std::move(error);
    o.code = std::move(code);
    return o;
}

inline std::shared_ptr<PlayerData> makePlayer(const std::string& id, const std::string& name,
                                              const std::string& hidden = "False") {
    auto player = std::make_shared<PlayerData>();
    player->id = id;
    player->playername = name;
    player->hidden = hidden;
    return player;
}

inline std::shared_ptr<LoginData> makeLogin(const std::string& user = "parent@example.com",
                                            const std::string& digest = "0123456789abcdef0123456789abcdef",
                                            const std::string& device = "Droid") {
    return std::make_shared<LoginData>(user, digest, device);
}

inline std::shared_ptr<PlayerAchievementData> makeAchievement(const std::string& id,
                                                              const std::string& reward) {
    auto a = std::make_shared<PlayerAchievementData>(json::Object());
    a->id = id;
    a->reward = reward;
    return a;
}

inline std::shared_ptr<ClosetItemData> makeClosetItem(const std::string& id,
                                                      const std::string& type = "Hat") {
    auto item = std::make_shared<ClosetItemData>(json::Object());
    item->id = id;
    item->item_type = type;
    return item;
}

inline std::shared_ptr<CWResourceData> makeResource(const std::string& id = "r1") {
    auto resource = std::make_shared<CWResourceData>();
    resource->id = id;
    return resource;
}

inline std::shared_ptr<SubOwnerData> makeSubOwner(const std::string& ownerName,
                                                  const std::string& displayName) {
    auto owner = std::make_shared<SubOwnerData>();
    owner->ownername = ownerName;
    owner->display_name = displayName;
    return owner;
}

// A fresh manager installed as the instance, with workers run inline unless a test swaps the launcher,
// and the shell state back at its start values.
class DataManagerFixture : public ::testing::Test {
  protected:
    // Out of line (DataTestKit.cpp), so a test that never names the scene manager does not include it.
    void SetUp() override;
    void TearDown() override;

    // Runs the state check `n` times, as its 0.2 s schedule would.
    void check(int n = 1) {
        for (int i = 0; i < n; ++i) dm->checkState(0.2f);
    }
    std::vector<std::string> queuedNames() const {
        std::vector<std::string> names;
        for (const auto& item : dm->getActionQueue()) names.push_back(item.action.name());
        return names;
    }

    testkit::TestEnvironment env;  // temporary settings and credential stores (the saved login)
    std::shared_ptr<TestDataManager> dm;
    int connectionLostShown = 0;
};

}  // namespace datakit
