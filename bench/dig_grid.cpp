// One engine frame of a dig level at 540x960: a 6 x 9 grid with its meter while ten tiles fade out
// and a help page turns. It must stay well inside a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dig/SDGameInfo.h"
#include "games/dig/SDHelpMenu.h"
#include "games/dig/SDLevelBuilder.h"
#include "support/StageSize.h"
#include "support/TestEnvironment.h"

namespace {

const int kW = bench::kStageW, kH = bench::kStageH;

std::string levelFile() {
    std::string text = R"({"Items":[{"Item Name":"LevelInfo","cols":6,"rows":9,"level":3,"balance":1500,)"
                       R"("meterBG":"SDlevelmeter1-1.png"})";
    const char* kinds[] = {"", "gold", "cracked", "moletollright", "penguin", "impassable"};
    for (int i = 0; i < 54; ++i)
        text += R"(,{"Item Name":"T","type":")" + std::string(kinds[i % 6]) + R"(","value":)" +
                std::to_string(25 * (i % 8 + 1)) + R"(,"level":3})";
    return text + "]}";
}

void BM_DigGridFrame(benchmark::State& state) {
    testkit::TestEnvironment env;
    // The generated art of the build tree, beside the benchmark's own level file.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    env.files()->addSearchPath((exe.parent_path().parent_path() / "assets").string() + "/");
    env.writeAsset("SDLevelBench.json", levelFile());
    auto* director = engine::Director::getInstance();
    director->setWinSize(engine::Size(kW, kH));
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"SDBlockSpriteSheet.plist", "SDLevelBorderSpriteSheet.plist", "SDHelpSpriteSheet.plist"})
        frames.addSpriteFramesWithFile(sheet);
    auto scene = engine::Scene::create();
    auto grid = SDLevelBuilder::create("SDLevelBench.json");
    auto meter = SDGameInfo::create(grid->getLevel(), grid->getBalance(), grid->getMeterBackgroundFile());
    meter->setInfoSize(engine::Size(0.45f * kW, 0.2f * kH));
    meter->setPosition(0.25f * kW, 0.85f * kH);
    auto help = SDHelpMenu::create(3);
    scene->addChild(grid, 1);
    scene->addChild(meter, 2);
    scene->addChild(help, 3);
    help->showMenu();
    engine::Renderer renderer(kW, kH);
    renderer.attachTo(*director);
    director->runWithScene(scene);
    const float dt = 1.f / 60.f;
    director->tick(dt);
    int frame = 0;
    for (auto _ : state) {
        if (frame % 30 == 0) {
            // Ten tiles fade out; the next page (or the previous, at the end) turns.
            for (int i = 0; i < 10; ++i)
                if (auto t = grid->getTileByCoordinate((frame / 30 + i) % 6, i % 9))
                    t->fadeOut(0.5f);
            if (help->getCurrentPage() < SDHelpMenu::kPages - 1)
                help->nextPage(help.get());
            else
                help->prevPage(help.get());
        }
        if (frame % 30 == 29)
            help->finishedPaging(0);
        ++frame;
        director->tick(dt);
        benchmark::ClobberMemory();
    }
    renderer.detach();
    director->reset();
}
BENCHMARK(BM_DigGridFrame)->Unit(benchmark::kMillisecond);

}  // namespace
