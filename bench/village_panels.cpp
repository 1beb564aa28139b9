// The village frame in which a purchase lands on a fully built village (the neighbour auras
// recomputed, the summary panel rewritten) and the details list of ten built plots is first drawn.
// It must stay well inside a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/village/SVBuildingData.h"
#include "games/village/SVDetails.h"
#include "games/village/SVSite.h"
#include "games/village/SVVillage.h"
#include "shell/SceneManager.h"

namespace {

constexpr int kW = 540, kH = 960;

void BM_VillagePurchaseFrame(benchmark::State& state) {
    auto* director = engine::Director::getInstance();
    director->setWinSize(engine::Size(kW, kH));
    auto scene = engine::Scene::create();
    SceneManager::setVillage("Benchmark Bay");
    SceneManager::setDayorNight("day");
    SVBuildingData catalogue;
    catalogue.createBuildingData();
    const std::vector<std::string> names = {"Vast Library",    "Nourriture",  "Pirate Park", "University",
                                            "Mayor's Mansion", "Power Plant", "Dairy Duke",  "Massive Museum",
                                            "Toyj Mahal",      "Trolleys"};
    std::vector<SVSite*> sites;
    const float w = kW, h = kH, scale = 0.25f * w / 400;
    for (int p = 9; p >= 0; --p) {
        auto site = SVSite::create(catalogue.getBuildingByName(names[size_t(p)]), scale, p);
        site->setPosition(0.15f * w + 0.35f * w * float(p % 3), 0.3f * h + 0.25f * h * float(p / 3));
        site->setVisible(p != SVSite::kRoadPlot);
        scene->addChild(site, 4);
        sites.insert(sites.begin(), site.get());
    }
    SVSite::updateBuffs(sites);
    auto panel = SVVillage::create(scale, "Benchmark Bay", sites, catalogue);
    panel->setPosition(0.5f * w, 0.1f * h);
    scene->addChild(panel, 6);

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
        auto details = SVDetails::create(engine::Size(0.28f * w, 0.025f * h), 0.025f * h, sites);
        details->setPosition(0.5f * w, 0.5f * h);
        scene->addChild(details, 20);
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
