// One frame of the village play scene at 540x960 at night at a busy moment: every plot built, a
// treat glowing on every treat plot, the vehicle and its light on a trip, the bats flying and a
// plot menu open. It must stay well inside a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/base/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "games/kit/GameDraws.h"
#include "games/village/SVGull.h"
#include "games/village/SVMain.h"
#include "games/village/SVRoadStrip.h"
#include "games/village/SVSite.h"
#include "shell/SceneManager.h"
#include "support/StageSize.h"
#include "support/TestEnvironment.h"
#include "tests/games/village/VillageParts.h"

namespace {

const int kW = bench::kStageW, kH = bench::kStageH;

void BM_VillagePlayBusyNightFrame(benchmark::State& state) {
    testkit::TestEnvironment env;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    const auto build = exe.parent_path().parent_path();
    env.files()->addSearchPath((build / "assets").string() + "/");
    std::tm night{};
    night.tm_year = 2026 - 1900;
    night.tm_mon = 11;
    night.tm_mday = 23;
    night.tm_hour = 21;
    night.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&night));
    engine::Clock::setWallSource([when] { return when; });
    // Every trip drives; nothing else is left to chance.
    GameDraws::replace([](int low, int high) { return high == SVMain::kRandMax ? 50 : low; });

    SceneManager::setVillage("Pig Town");
    engine::Settings::shared()->setString("Pig TownSVBuilt",
                                          "Ice Creamery*Toy Express*Nourriture*Dairy Duke*Mayor's House*"
                                          "Toyj Mahal*Small Library*Power Plant*Mini Museum*Buses*");
    auto* director = engine::Director::getInstance();
    director->setWinSize(engine::Size(kW, kH));
    SceneManager::setCurrentSceneTitle("Village");
    auto scene = SVMain::scene();
    auto* game = static_cast<SVMain*>(scene->getChildren().front().get());
    engine::Renderer renderer(kW, kH);
    renderer.attachTo(*director);
    director->runWithScene(scene);
    const float dt = 1.f / 60.f;
    director->tick(dt);
    game->handleUserTouch(villageparts::site(*game, 6)->getPosition());  // the library drops no treats
    for (auto* site : villageparts::sites(*game))
        if (site->isTreat() && site->getSitePos() != SVSite::kRoadPlot)
            game->generateTreat(site);
    villageparts::gulls(*game)->moveGulls(0);
    for (int i = 0; i < 60; ++i) director->tick(dt);  // the vehicle is on its way to the stop
    if (villageparts::treats(*game).size() < 5 || !villageparts::openMenu(*game) ||
        !villageparts::night(*game) || !villageparts::roadStrip(*game)->getVehicle() ||
        !villageparts::roadStrip(*game)->getLight()->isVisible())
        state.SkipWithError(("the village is not at its busy moment: treats " +
                             std::to_string(villageparts::treats(*game).size()) + " menu " +
                             std::to_string(!!villageparts::openMenu(*game)) + " night " +
                             std::to_string(villageparts::night(*game)) + " vehicle " +
                             std::to_string(!!villageparts::roadStrip(*game)->getVehicle()))
                                .c_str());
    for (auto _ : state) {
        director->tick(dt);
        benchmark::ClobberMemory();
    }
    renderer.detach();
    director->reset();
    GameDraws::replace(nullptr);
    engine::Clock::setWallSource({});
}
BENCHMARK(BM_VillagePlayBusyNightFrame)->Unit(benchmark::kMillisecond);

}  // namespace
