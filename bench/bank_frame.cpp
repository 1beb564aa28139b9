// The steady frames of the screens that show the spending pie, and (BM_SteadyFrame) of every other
// screen a person meets, signed in to the demo family over loopback TLS, once the screen's data has
// arrived: each iteration is one tick (a frame drawn). The counters give the median and the 99th
// percentile of the ticks, by the wall clock and by the engine thread's processor time. 540x960
// unless COINWICK_BENCH_SIZE="WxH" says otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/EngineThread.h"
#include "engine/base/WorkerPool.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "support/DemoStage.h"
#include "ui/widgets/bank/PigPieChart.h"

namespace {

bench::DemoFamily& family() {
    static bench::DemoFamily f;
    return f;
}

void BM_PieScreenFrame(benchmark::State& state, const std::string& title) {
    auto& f = family();
    bench::DemoStage stage(f.service->apiUrl(), f.service->caDer());
    if (!stage.signedIn()) {
        state.SkipWithError("sign-in failed");
        return;
    }
    stage.enter(title);
    stage.dataArrival();
    std::vector<double> ticks, cpus;
    for (auto _ : state) {
        double cpu = 0.0;
        const double t = stage.timedTick(&cpu);
        state.SetIterationTime(t);
        ticks.push_back(t * 1e3);
        cpus.push_back(cpu * 1e3);
    }
    auto at = [](std::vector<double>& v, size_t percent) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, v.size() * percent / 100)];
    };
    state.counters["p50_ms"] = at(ticks, 50);
    state.counters["p99_ms"] = at(ticks, 99);
    // The engine thread's own processor time per frame, which a busy machine does not inflate.
    state.counters["cpu_p50_ms"] = at(cpus, 50);
    state.counters["cpu_p99_ms"] = at(cpus, 99);
}

// The pie alone over a table of eight categories, drawn as its one picture or, as before, each slice
// its own fan of triangles: the render of a frame, at the stage's size.
void pieRender(benchmark::State& state, bool oneByOne) {
    testkit::TestEnvironment env;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    env.files()->addSearchPath((exe.parent_path().parent_path() / "assets").string() + "/");
    const engine::Size size = bench::stageSize();
    engine::Director::getInstance()->setWinSize(size);
    std::vector<PigPieItem> items;
    for (int i = 0; i < 8; ++i)
        items.push_back({"c" + std::to_string(i),
                         {},
                         12.5f,
                         engine::Color3B(uint8_t(30 * i), uint8_t(200 - 20 * i), 90)});
    auto chart = PigPieChart::create(items);
    // Its picture comes from a worker through the engine thread's queue.
    engine::WorkerPool::shared().waitUntilIdle();
    engine::drainEngineThreadQueue();
    auto scene = engine::Scene::create();
    auto holder = engine::Node::create();
    holder->setPosition(size.width / 2, size.height / 2);
    scene->addChild(holder);
    if (oneByOne) {
        for (const auto& slice : chart->getSlices()) holder->addChild(slice, slice->getLocalZOrder());
    } else {
        holder->addChild(chart);
    }
    engine::Renderer renderer(int(size.width), int(size.height));
    for (auto _ : state) {
        renderer.render(*scene);  // finishes every draw of the frame
        benchmark::ClobberMemory();
    }
    for (const auto& slice : chart->getSlices()) slice->removeFromParent();
    engine::Director::getInstance()->reset();
}
void BM_PieOnePicture(benchmark::State& state) {
    pieRender(state, false);
}
void BM_PieSlicesOneByOne(benchmark::State& state) {
    pieRender(state, true);
}
BENCHMARK(BM_PieOnePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PieSlicesOneByOne)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    for (const char* title : {"Bank", "PFM"})
        benchmark::RegisterBenchmark(("BM_PieScreenFrame/" + std::string(title)).c_str(),
                                     [title](benchmark::State& s) { BM_PieScreenFrame(s, title); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(600);
    // Every other screen's steady frames the same way, for the worst frame a person meets on each.
    for (const char* title : {"Home", "Player Home", "Games", "Closet", "Closet Store", "Candy Factory",
                              "CF Jelly", "CF Grab", "Dig Intro", "Dig Select", "Dig", "Memory Setup",
                              "Memory Singleplayer", "Dash Intro", "Dash", "Village Selector", "Village"})
        benchmark::RegisterBenchmark(("BM_SteadyFrame/" + std::string(title)).c_str(),
                                     [title](benchmark::State& s) { BM_PieScreenFrame(s, title); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(600);
    return true;
}();

}  // namespace
