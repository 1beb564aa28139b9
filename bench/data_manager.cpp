// Cost of the data manager's 0.2 s state check and of the screens' polls and queries, so the check
// stays cheap for the life of the app and a query over a family-sized model stays far below a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "api/PlayerData.h"
#include "data/DataManager.h"
#include "data/InlineWorkerLauncher.h"
#include "engine/base/EngineThread.h"

namespace {

struct OpenManager : DataManager {
    using DataManager::apply;
    using DataManager::succeed;
};

std::shared_ptr<OpenManager> makeManager() {
    engine::markEngineThread();
    auto dm = engine::createNode<OpenManager>();
    dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
    return dm;
}

void BM_CheckStateEmptyQueue(benchmark::State& state) {
    auto dm = makeManager();
    for (auto _ : state) dm->checkState(0.2f);
}
BENCHMARK(BM_CheckStateEmptyQueue);

// Queue, start, finish and pop one action: the full road of a data action through the state machine.
void BM_ActionRoundTrip(benchmark::State& state) {
    auto dm = makeManager();
    DataAction done("done",
                    [](DataManager& m, std::vector<std::string>) { static_cast<OpenManager&>(m).succeed(); });
    for (auto _ : state) {
        dm->queueDataAction(done, {"a", "b", "c"}, 2);
        dm->checkState(0.2f);
        dm->checkState(0.2f);
    }
}
BENCHMARK(BM_ActionRoundTrip);

// A screen's poll while 200 background items wait.
void BM_PollWithLongQueue(benchmark::State& state) {
    auto dm = makeManager();
    DataAction idle("idle", [](DataManager&, std::vector<std::string>) {});
    for (int i = 0; i < 200; ++i) dm->queueDataAction(idle, {}, 2);
    for (auto _ : state) benchmark::DoNotOptimize(dm->getDMReadyToProceed());
}
BENCHMARK(BM_PollWithLongQueue);

// A lookup and a filtered copy over 300 players.
void BM_PlayerQueries(benchmark::State& state) {
    auto dm = makeManager();
    dm->apply([](DataModel& m) {
        for (int i = 0; i < 300; ++i) {
            auto p = std::make_shared<PlayerData>();
            p->id = std::to_string(i);
            p->playername = "player" + std::to_string(i);
            p->hidden = i % 3 ? "False" : "True";
            m.players.push_back(p);
        }
    });
    for (auto _ : state) {
        benchmark::DoNotOptimize(dm->getPlayerDataByName("player299"));
        benchmark::DoNotOptimize(dm->getAllShownPlayersForUser());
    }
}
BENCHMARK(BM_PlayerQueries);

}  // namespace
