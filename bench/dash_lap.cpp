// One frame (tick and render) of a running lap at 540x960 at a busy moment: three level-10 sets over
// the window, each with a robot firing and its lasers falling, a dash under way with the dash
// button's glow pulsing, and a finger steering the runner. It must stay well inside 16.7 ms.
#include <benchmark/benchmark.h>

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/DashScene.h"
#include "games/dash/DataStorage.h"
#include "games/dash/Hazard.h"
#include "games/dash/LevelGenerator.h"
#include "host/headless/pages/DashTrackGallery.h"
#include "shell/SceneManager.h"
#include "support/StageSize.h"
#include "tests/games/DashParts.h"

namespace {

const int kW = bench::kStageW, kH = bench::kStageH;

void BM_DashLapFrame(benchmark::State& state) {
    auto* director = engine::Director::getInstance();
    director->setWinSize(engine::Size(kW, kH));
    SceneManager::setCurrentSceneTitle("Dash");
    // A second run of level 10 with full charges: it runs from the first frame, glow included.
    DataStorage::setLevel(10);
    DataStorage::setFirstDash(false);
    DataStorage::setLevelScore(200);
    DataStorage::setDashes(5);
    std::shared_ptr<engine::Scene> scene;
    DashTrackGallery::withFixedDraws(47, [&] { scene = DashScene::createScene(); });
    auto* lap =
        scene->getChildren().empty() ? nullptr : dynamic_cast<DashScene*>(scene->getChildren().front().get());
    if (!lap || !dashparts::generator(*lap)) {
        state.SkipWithError("the lap could not be built");
        return;
    }
    for (const auto& set : dashparts::activeSets(*lap)) {
        auto robot = Hazard::create();
        robot->setType("Robot");
        robot->setPosition(0.5f * kW, 0.8f * kH);
        set->addChild(robot, 2);
    }
    // The three sets a lap holds at most, about a third of a screen apart over the window.
    auto placeSets = [&] {
        float y = -0.2f * kH;
        for (const auto& set : dashparts::activeSets(*lap)) {
            set->setPositionY(y);
            y += 0.35f * kH;
        }
    };
    placeSets();

    engine::Renderer renderer(kW, kH);
    renderer.attachTo(*director);
    director->runWithScene(scene);
    auto& touches = director->getEventDispatcher();
    const float dt = 1.f / 60.f;
    // Three seconds in, the robots have fired and their lasers are falling; the track stands still
    // meanwhile so no set leaves it.
    DataStorage::setSpeed(0);
    for (int i = 0; i < 180; ++i) director->tick(dt);
    touches.handleTouchesBegan({{1, {0.5f * kW, 0.3f * kH}}});
    int frame = 0;
    for (auto _ : state) {
        if (frame % 60 == 0) {
            // Back to the busy moment: the sets over the window and a fresh dash. A second at dash
            // speed moves a set by two thirds of a screen, so none leaves the track.
            state.PauseTiming();
            placeSets();
            dashparts::runner(*lap)->dashSnoutly();
            DataStorage::setSpeed(2.0f);
            state.ResumeTiming();
        }
        touches.handleTouchesMoved({{1, {(frame % 60 < 30 ? 0.3f : 0.7f) * kW, 0.3f * kH}}});
        director->tick(dt);
        ++frame;
        benchmark::ClobberMemory();
    }
    touches.handleTouchesEnded({{1, {0.5f * kW, 0.3f * kH}}});
    renderer.detach();
    director->reset();
}
BENCHMARK(BM_DashLapFrame)->Unit(benchmark::kMillisecond);

}  // namespace
