// One frame of the village play scene at 540x960 full of life: every resident of eight built grid
// plots out on a walk, the tutorial hand scribbling over the empty mayor's plot and a treat glowing on
// every treat plot. It must stay well inside a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "games/kit/GameDraws.h"
#include "games/village/SVMain.h"
#include "games/village/SVSaveData.h"
#include "games/village/SVSite.h"
#include "shell/SceneManager.h"
#include "support/StageSize.h"
#include "support/TestEnvironment.h"
#include "tests/games/village/VillageParts.h"

namespace {

const int kW = bench::kStageW, kH = bench::kStageH;
// Eight grid buildings with residents around the empty mayor's plot, and a bus on the road.
constexpr const char* kBuilt =
    "Toy Express*Ice Creamery*Nourriture*Park*No*Mini Museum*Mail Dispatch*Small Library*Toyj Mahal*Buses*";

void BM_VillageLifeFrame(benchmark::State& state) {
    testkit::TestEnvironment env;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    const auto build = exe.parent_path().parent_path();
    env.files()->addSearchPath((build / "assets").string() + "/");
    auto* director = engine::Director::getInstance();
    director->setWinSize(engine::Size(kW, kH));
    SceneManager::setVillage("Pig Town");
    // The buildings come from the device's older copy (no rows on the service).
    engine::Settings::shared()->setString(SVSaveData::builtKey("Pig Town"), kBuilt);
    // Every walk draws 35 (five steps); the steps alternate between rows and columns.
    int flip = 0;
    GameDraws::replace([&flip](int low, int high) {
        return high == 100 ? 35 : high == 1 ? (flip ^= 1) : low;
    });

    auto scene = SVMain::scene();
    auto* game = static_cast<SVMain*>(scene->getChildren().front().get());
    engine::Renderer renderer(kW, kH);
    renderer.attachTo(*director);
    director->runWithScene(scene);
    const float dt = 1.f / 60.f;
    auto liven = [&] {
        game->updateCharacters(0);
        for (auto* site : villageparts::sites(*game))
            if (site->getSitePos() != SVSite::kRoadPlot && site->isTreat())
                game->generateTreat(site);
        game->handWriting(0);
    };
    liven();
    for (int i = 0; i < 30; ++i) director->tick(dt);
    int frame = 0;
    for (auto _ : state) {
        director->tick(dt);
        benchmark::ClobberMemory();
        // A walk lasts 15 s and the scribble 2 s: start them again before they end.
        if (++frame % 100 == 0) {
            state.PauseTiming();
            liven();
            state.ResumeTiming();
        }
    }
    state.counters["residents"] = double(villageparts::residents(*game).size());
    state.counters["treats"] = double(villageparts::treats(*game).size());
    renderer.detach();
    director->reset();
    GameDraws::replace(nullptr);
}
BENCHMARK(BM_VillageLifeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
