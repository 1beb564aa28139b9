// One frame (tick and render) of the runner's title screen at 540x960 while the top-5 board slides in
// over the veil and the clouds, the helicopter and the runner move. It must stay well inside 16.7 ms.
#include <benchmark/benchmark.h>

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "games/dash/IntroScene.h"
#include "games/dash/SlideOutDisplay.h"
#include "host/headless/pages/DashBoardGallery.h"
#include "support/StageSize.h"

namespace {

const int kW = bench::kStageW, kH = bench::kStageH;

void BM_DashIntroFrame(benchmark::State& state) {
    auto* director = engine::Director::getInstance();
    auto scene = DashBoardGallery::createIntroWithBoard(engine::Size(kW, kH));
    auto* intro = dynamic_cast<IntroScene*>(scene->getChildren().front().get());
    engine::Renderer renderer(kW, kH);
    renderer.attachTo(*director);
    director->runWithScene(scene);
    const float dt = 1.f / 60.f;
    // Two seconds in: the clouds are on screen, the runner is in its jump.
    for (int i = 0; i < 120; ++i) director->tick(dt);
    auto* board = intro->getBoard();
    int frame = 0;
    for (auto _ : state) {
        // The slide takes half a second; it starts again from above the screen every 30 frames.
        if (frame++ % 30 == 0) {
            state.PauseTiming();
            board->stopAllActions();
            board->setPosition(0.5f * kW, 1.5f * kH);
            board->runAction(engine::MoveTo::create(0.5f, {0.5f * kW, 0.6f * kH}));
            state.ResumeTiming();
        }
        director->tick(dt);
        benchmark::ClobberMemory();
    }
    renderer.detach();
    director->reset();
}
BENCHMARK(BM_DashIntroFrame)->Unit(benchmark::kMillisecond);

}  // namespace
