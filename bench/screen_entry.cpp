// The entry frame of each game screen at 540x960: the worst engine-thread frame from the screen's run
// operation to the first tick that draws it (a screen whose pictures are not loaded yet has them
// decoded on the workers first, the frames in between drawing the screen it leaves, and is built at
// the tick after they are ready: that tick is its entry frame). Before every iteration a plain screen is
// opened, whose switch drops the pictures nobody holds (as every switch does), and the text pictures are
// forgotten, so each screen pays for its own pictures and texts as when it opens for the first time,
// while what the app keeps for good (the loading bar's sheet) stays loaded. It must fit a frame.
// The "peak_rss_mb" counter is the process's peak resident memory after the screen's runs (run one
// screen per process, with --benchmark_filter, for a screen's own peak).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/platform/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelArtCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "host/common/ScreenCatalogue.h"
#include "shell/SceneManager.h"
#include "shell/frame/AppDelegate.h"
#include "shell/frame/PlaceholderScreen.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kW = 540, kH = 960;
constexpr float kDt = 1.f / 60.f;

void BM_ScreenEntryFrame(benchmark::State& state, const std::string& title) {
    testkit::TestEnvironment env;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    env.files()->addSearchPath((exe.parent_path().parent_path() / "assets").string() + "/");
    auto* director = engine::Director::getInstance();
    director->setWinSize(engine::Size(kW, kH));
    engine::Renderer renderer(kW, kH);
    renderer.attachTo(*director);
    AppDelegate app(registerScreens);
    app.prepare();
    SceneManager::setScreenBuilder("Welcome!", [] { return PlaceholderScreen::scene("Welcome!"); });
    SceneManager::runWelcome();
    for (int i = 0; i < 30; ++i) director->tick(kDt);
    const auto run = SceneManager::getAllScenes().at(title);
    long waited = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Back on a plain screen, its switch having dropped the pictures nobody holds.
        SceneManager::runWelcome();
        for (int i = 0; i < 40; ++i) director->tick(kDt);
        engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
        engine::TextureCache::getInstance().removeUnusedTextures();
        engine::LabelArtCache::getInstance().clear();
        state.ResumeTiming();
        using clock = std::chrono::steady_clock;
        auto start = clock::now();
        run();
        director->tick(kDt);
        double worst = std::chrono::duration<double>(clock::now() - start).count();
        while (SceneManager::isWaitingForPictures()) {
            start = clock::now();
            director->tick(kDt);
            worst = std::max(worst, std::chrono::duration<double>(clock::now() - start).count());
            ++waited;
        }
        state.SetIterationTime(worst);
        benchmark::ClobberMemory();
    }
    state.counters["frames_waiting"] = benchmark::Counter(double(waited), benchmark::Counter::kAvgIterations);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
    renderer.detach();
    director->reset();
}

const bool registered = [] {
    for (const char* title : {"Games", "Closet", "Closet Store", "Candy Factory", "CF Jelly", "CF Grab",
                              "Dig Intro", "Dig Select", "Dig", "Memory Setup", "Memory Singleplayer",
                              "Dash Intro", "Dash", "Village Selector", "Village"}) {
        benchmark::RegisterBenchmark(("BM_ScreenEntryFrame/" + std::string(title)).c_str(),
                                     [title](benchmark::State& s) { BM_ScreenEntryFrame(s, title); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(6);
    }
    return true;
}();

}  // namespace
