// One engine frame (tick and render) of the clothing store's hat rack at 540x960: 40 cards on the
// rack curved "up", swiped a step every frame from one end to the other and back, with the cards laid
// on the curve after every step as a drag does. It must stay well inside a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "core/UITools.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "games/closet/ClosetStoreScene.h"
#include "games/kit/ClosetStoreScroller.h"
#include "support/StageSize.h"
#include "support/TestEnvironment.h"

namespace {

const int kW = bench::kStageW, kH = bench::kStageH;

void BM_ClosetStoreRackFrame(benchmark::State& state) {
    testkit::TestEnvironment env;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    env.files()->addSearchPath((exe.parent_path().parent_path() / "assets").string() + "/");
    auto* director = engine::Director::getInstance();
    director->setWinSize(engine::Size(kW, kH));
    auto scene = engine::Scene::create();

    // The built-in catalogue's cards, hats first, until there are 40.
    std::vector<StoreItemInfo> items;
    for (const auto& [member, array] :
         {std::pair{"hats", "AllHats"}, {"coats", "AllCoats"}, {"accessories", "AllAccessories"}})
        for (auto& info : ClosetStoreScene::catalogueItems("closetdata.json", member, array, "hat"))
            if (items.size() < 40)
                items.push_back(std::move(info));
    auto rack = ClosetStoreScroller::create(items, [](ClosetStoreItem*) {});
    rack->setPosition(0, 0.7f * kH);
    rack->setCurvature("up");
    scene->addChild(rack, 6);

    engine::Renderer renderer(kW, kH);
    renderer.attachTo(*director);
    director->runWithScene(scene);
    const float dt = 1.f / 60.f;
    director->tick(dt);
    const float step = 0.05f * kW;
    const float lowest = -(float(rack->getItemsOnRack().size()) - 2.f) * 0.3f * kW;
    float direction = 1.f;
    for (auto _ : state) {
        rack->setToPosition(direction * step);
        rack->updateYPositions();
        const float x = rack->getRack()->getPositionX();
        if (x <= lowest || x >= 0.3f * kW)
            direction = -direction;
        director->tick(dt);
        benchmark::ClobberMemory();
    }
    state.counters["cards"] = double(rack->getItemsOnRack().size());
    renderer.detach();
    director->reset();
}
BENCHMARK(BM_ClosetStoreRackFrame)->Unit(benchmark::kMillisecond);

}  // namespace
