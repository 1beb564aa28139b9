// The village frame in which a purchase lands on a fully built village (the neighbour auras
// recomputed, the summary panel rewritten) and the details list of ten built plots is first drawn.
// It must stay well inside a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "games/village/SVBuildingData.h"
#include "games/village/SVDetails.h"
#include "games/village/SVSite.h"
#include "games/village/SVVillage.h"
#include "host/headless/pages/SVGallery.h"
#include "shell/SceneManager.h"
#include "support/StageSize.h"

namespace {

const int kW = bench::kStageW, kH = bench::kStageH;

void BM_VillagePurchaseFrame(benchmark::State& state) {
    auto* director = engine::Director::getInstance();
    director->setWinSize(engine::Size(kW, kH));
    auto scene = engine::Scene::create();
    SceneManager::setDayorNight("day");
    const auto village = SVGallery::addVillage(*scene, engine::Size(kW, kH));
    std::vector<SVSite*> sites = village.sites;
    SVVillage* panel = village.panel;
    SVBuildingData catalogue;

    engine::Renderer renderer(kW, kH);
    renderer.attachTo(*director);
    director->runWithScene(scene);
    const float dt = 1.f / 60.f;
    director->tick(dt);
    const SVBuilding kinds[] = {catalogue.getBuildingByName("Mail Center"),
                                catalogue.getBuildingByName("Dairy Duke")};
    int n = 0;
    for (auto _ : state) {
        sites[6]->updateSite(kinds[n++ % 2]);
        SVSite::updateBuffs(sites);
        panel->updateVillage(sites);
        auto details = SVGallery::addDetails(*scene, engine::Size(kW, kH), sites);
        director->tick(dt);
        benchmark::ClobberMemory();
        state.PauseTiming();
        details->removeFromParent();
        state.ResumeTiming();
    }
    renderer.detach();
    director->reset();
}
BENCHMARK(BM_VillagePurchaseFrame)->Unit(benchmark::kMillisecond);

}  // namespace
