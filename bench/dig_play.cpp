// One frame of the dig play scene at 540x960 on the largest shipped level, 1.5 s after the win:
// the artifact growing, two sun emitters, the stamps and the faded tiles. It must stay well inside
// a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "games/dig/SDLevelBuilder.h"
#include "games/dig/SDSessionData.h"
#include "games/dig/SnoutlyDig.h"
#include "support/StageSize.h"
#include "support/TestEnvironment.h"

namespace {

const int kW = bench::kStageW, kH = bench::kStageH;

void BM_DigPlayFrameAfterWin(benchmark::State& state) {
    testkit::TestEnvironment env;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    const auto build = exe.parent_path().parent_path();
    env.files()->addSearchPath((build / "assets").string() + "/");
    auto* director = engine::Director::getInstance();
    director->setWinSize(engine::Size(kW, kH));
    // The largest level by tile count.
    int largest = 1, most = 0;
    for (int level = 1; level <= 40; ++level) {
        auto grid = SDLevelBuilder::create("SDLevel" + std::to_string(level) + ".json");
        if (grid && grid->getCols() * grid->getRows() > most) {
            most = grid->getCols() * grid->getRows();
            largest = level;
        }
    }
    SDSessionData::setLevelNum(largest);
    auto scene = SnoutlyDig::scene();
    auto* dig = static_cast<SnoutlyDig*>(scene->getChildren().front().get());
    engine::Renderer renderer(kW, kH);
    renderer.attachTo(*director);
    director->runWithScene(scene);
    const float dt = 1.f / 60.f;
    director->tick(dt);
    auto* grid = dig->getLevelBuilder();
    for (int x = 0; x < grid->getCols(); ++x)
        for (int y = 0; y < grid->getRows(); y += 2) grid->getTileByCoordinate(x, y)->fadeOut(0.5f);
    dig->gameWon(0);
    for (int i = 0; i < 90; ++i) director->tick(dt);
    for (auto _ : state) {
        director->tick(dt);
        benchmark::ClobberMemory();
    }
    renderer.detach();
    director->reset();
}
BENCHMARK(BM_DigPlayFrameAfterWin)->Unit(benchmark::kMillisecond);

}  // namespace
