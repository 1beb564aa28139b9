#pragma once
// A 540x960 (or COINWICK_BENCH_SIZE) director drawing every tick into a headless renderer, for the benchmarks
// of game frames.
#include <memory>

#include "bench/support/StageSize.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

namespace bench {

inline const int kW = kStageW, kH = kStageH;
constexpr float kDt = 1.f / 60.f;

struct GameStage {
    GameStage() : renderer(kW, kH) {
        director = engine::Director::getInstance();
        director->setWinSize(engine::Size(kW, kH));
        renderer.attachTo(*director);
    }
    ~GameStage() {
        renderer.detach();
        director->reset();
    }
    // Runs a new scene holding the screen and ticks once.
    void run(const std::shared_ptr<engine::Node>& screen) {
        auto scene = engine::Scene::create();
        scene->addChild(screen);
        director->runWithScene(scene);
        director->tick(kDt);
    }
    engine::Director* director;
    engine::Renderer renderer;
};

}  // namespace bench
