// One frame (tick and render) of the runner's track at 540x960 at its busiest: four level-10 sets
// on screen, each with traffic switching lanes, a robot whose lasers are falling, a roller, a
// bouncer and a jump rope at work, over the strips, the runner and both meters. It must stay well
// inside 16.7 ms.
#include <benchmark/benchmark.h>

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "games/dash/Hazard.h"
#include "games/dash/LevelGenerator.h"
#include "host/headless/pages/DashTrackGallery.h"
#include "support/StageSize.h"

namespace {

const int kW = bench::kStageW, kH = bench::kStageH;

void BM_DashTrackFrame(benchmark::State& state) {
    auto* director = engine::Director::getInstance();
    auto scene = DashTrackGallery::createScene(engine::Size(kW, kH));
    // Four level-10 sets overlapping the window, each given one hazard of every behaviour.
    DashTrackGallery::withFixedDraws(10, [&] {
        auto level = LevelGenerator::create(10);
        for (int i = 0; i < 4; ++i) {
            auto set = level->getNextSet();
            set->setPosition(0, -0.25f * float(i) * kH);
            int slot = 0;
            for (const char* name : {"Car", "Helicopter", "Robot", "Tire", "BouncyBall", "JumpRope"}) {
                auto hazard = Hazard::create();
                hazard->setType(name);
                hazard->setPosition(float(kW) * (0.25f + 0.25f * float(slot % 3)),
                                    float(kH) * (0.2f + 0.3f * float(slot / 3)));
                set->addChild(hazard, 2);
                ++slot;
            }
            scene->addChild(set, 3);
        }
    });
    engine::Renderer renderer(kW, kH);
    renderer.attachTo(*director);
    director->runWithScene(scene);
    const float dt = 1.f / 60.f;
    // Three seconds in, the robots have fired and their lasers are falling.
    for (int i = 0; i < 180; ++i) director->tick(dt);
    for (auto _ : state) {
        director->tick(dt);
        benchmark::ClobberMemory();
    }
    renderer.detach();
    director->reset();
}
BENCHMARK(BM_DashTrackFrame)->Unit(benchmark::kMillisecond);

}  // namespace
