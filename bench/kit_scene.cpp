// One frame (tick and render) of a game-kit scene at 540x960 at a busy moment: the in-game menu
// opening and closing, the mascot eating and flashing, a dozen balloons cycling their colours, the
// arrow bobbing and the hand tapping. It must stay far inside 16.7 ms.
#include <benchmark/benchmark.h>

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "games/kit/GameMenu.h"
#include "games/kit/Snoutly.h"
#include "host/headless/pages/KitGallery.h"
#include "support/StageSize.h"
#include "ui/widgets/birthday/BirthdayBalloon.h"

namespace {

const int kW = bench::kStageW, kH = bench::kStageH;

template <class T>
T* find(engine::Scene& scene) {
    for (const auto& child : scene.getChildren())
        if (auto* t = dynamic_cast<T*>(child.get()))
            return t;
    return nullptr;
}

void BM_KitSceneFrame(benchmark::State& state) {
    auto* director = engine::Director::getInstance();
    auto scene = KitGallery::createScene(engine::Size(kW, kH));
    for (int i = 0; i < 12; ++i) {
        auto balloon = BirthdayBalloon::create(0.1f * kH);
        balloon->setPosition(float(40 + (i % 6) * 90), float(300 + (i / 6) * 140));
        scene->addChild(balloon, 8);
    }
    engine::Renderer renderer(kW, kH);
    renderer.attachTo(*director);
    director->runWithScene(scene);
    auto* menu = find<GameMenu>(*scene);
    auto* pig = find<Snoutly>(*scene);
    const float dt = 1.f / 60.f;
    director->tick(dt);
    for (auto _ : state) {
        if (menu && !menu->getIsMoving())
            menu->isMenuShown() ? menu->hideMenu() : menu->showMenu(engine::Vec2(490, 910));
        if (pig && pig->getBody()->getNumberOfRunningActions() == 1) {
            pig->playEatCandy();
            pig->playFlash(-80, -40, 0);
        }
        director->tick(dt);
        benchmark::ClobberMemory();
    }
    renderer.detach();
    director->reset();
}
BENCHMARK(BM_KitSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
