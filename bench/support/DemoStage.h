#pragma once
// The app as a person meets it, for the benchmarks of screens: a release build drawing every tick into
// a headless renderer (540x960, or COINWICK_BENCH_SIZE="WxH"), signed in to the demo family over
// loopback TLS. The demo service runs in this process, or in another one whose address and CA file a
// parent benchmark passes on (so a fresh process pays only for its own start).
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "bench/support/StageSize.h"
#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "host/common/ScreenCatalogue.h"
#include "host/common/ScreenEntry.h"
#include "shell/SceneManager.h"
#include "shell/frame/AppDelegate.h"
#include "shell/frame/PlaceholderScreen.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "support/TestScreens.h"
#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"

namespace bench {

inline engine::Size stageSize() {
    return engine::Size(float(kStageW), float(kStageH));
}

inline double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The demo family service on loopback, seeded in a folder of its own.
struct DemoFamily {
    testkit::TempFolder folder{"coinwick-bench-demo"};
    std::unique_ptr<demo::DemoService> service;
    DemoFamily() {
        demo::DemoOptions options;
        options.dataDir = folder.path();
        service = std::make_unique<demo::DemoService>(options);
    }
    // The CA written to a file, for a child process.
    std::string caFile() const {
        const std::string path = folder.path() + "bench-ca.der";
        std::ofstream(path, std::ios::binary) << service->caDer();
        return path;
    }
};

class DemoStage {
  public:
    static constexpr float kDt = 1.f / 60.f;

    // Signs in to the service at `apiUrl` trusting the CA in `caDer`.
    DemoStage(const std::string& apiUrl, const std::string& caDer)
        : size_(stageSize()), renderer_(int(size_.width), int(size_.height)) {
        engine::setLogSink([](const std::string&) {});
        const auto exe = std::filesystem::read_symlink("/proc/self/exe");
        env_.files()->addSearchPath((exe.parent_path().parent_path() / "assets").string() + "/");
        env_.writeAsset("cacert.der", caDer);
        GlobalConfigs::API_URL = apiUrl;
        director_ = engine::Director::getInstance();
        director_->setWinSize(size_);
        renderer_.attachTo(*director_);
        app_ = std::make_unique<AppDelegate>(screenCatalogue(), linkAchievements);
        app_->prepare();
        // The test kit installed the table first, without builders.
        testkit::useAppScreens();
        SceneManager::runWelcome(PlaceholderScreen::scene("Welcome!"));
        for (int i = 0; i < 30; ++i) director_->tick(kDt);
        const auto& login = demo::DemoSeed::parentLogin();
        signInError_ = ScreenEntry::signIn(login.email, login.password, [this] { return settle(); });
        if (!signInError_.empty()) {
            // What the data manager was left doing, for the bench's report.
            auto manager = DataManager::getInstance();
            signInError_ += " (state " + std::to_string(manager->getManagerState()) + ", " +
                            std::to_string(manager->getActionQueue().size()) + " queued" +
                            (manager->isWorkerBusy() ? ", worker busy" : "") + ", last error \"" +
                            manager->getLastError() + "\")";
        }
    }
    ~DemoStage() {
        auto manager = DataManager::getInstance();
        manager->getWorkerLauncher().joinAll();
        // The data manager outlives the stage: the next one starts as a fresh app does, with no error
        // left for a screen to show and nothing queued.
        manager->clearActionQueue();
        manager->clearError();
        renderer_.detach();
        director_->reset();
    }
    DemoStage(const DemoStage&) = delete;
    DemoStage& operator=(const DemoStage&) = delete;

    bool signedIn() const { return signInError_.empty(); }
    // Why the sign-in failed ("" once signed in).
    const std::string& signInError() const { return signInError_; }
    engine::Director& director() { return *director_; }

    // Ticks (the data manager's worker running beside) until its queue is empty.
    bool settle(double limitSeconds = 30.0) {
        auto manager = DataManager::getInstance();
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (std::chrono::steady_clock::now() < end) {
            director_->tick(kDt);
            if (manager->getActionQueueEmpty() && manager->getManagerState() == DataManager::kReady &&
                !manager->isWorkerBusy())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // One tick, its wall time in seconds (and the engine thread's processor time in it).
    double timedTick(double* cpuSeconds = nullptr) {
        const double cpuStart = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        director_->tick(kDt);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (cpuSeconds)
            *cpuSeconds = threadCpuSeconds() - cpuStart;
        return wall;
    }

    // Runs the screen and returns its entry frame: the worst tick from its run operation to the first
    // that draws it (ticks that wait for its pictures on the workers draw the screen before). The most
    // processor time the engine thread spent in one of those ticks goes to `cpuSeconds` (on a busy
    // machine the wall time also holds the waits for a processor, and the worst wall tick can be one
    // that only waited). `atRun` is called just before the run operation, once the way in is settled
    // (a profiler's window opens there).
    double enter(const std::string& title, double* cpuSeconds = nullptr,
                 const std::function<void()>& atRun = {}) {
        ScreenEntry::enter(title, [this] { return settle(); });
        const auto run = SceneManager::getAllScenes().at(title);
        if (atRun)
            atRun();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuSeconds();
        run();
        director_->tick(kDt);
        double worst = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double worstCpu = threadCpuSeconds() - cpuStart;
        while (SceneManager::isWaitingForPictures()) {
            double cpu = 0.0;
            worst = std::max(worst, timedTick(&cpu));
            worstCpu = std::max(worstCpu, cpu);
        }
        if (cpuSeconds)
            *cpuSeconds = worstCpu;
        return worst;
    }

    static double threadCpuSeconds() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    }

    // The worst tick while the screen's data arrives (its requests on the worker, the screen taking
    // the answers), until the data manager is idle and a further second has been drawn. The most
    // processor time the engine thread spent in one of those ticks goes to `cpuSeconds`.
    double dataArrival(double limitSeconds = 20.0, double* cpuSeconds = nullptr) {
        auto manager = DataManager::getInstance();
        double worst = 0.0, worstCpu = 0.0;
        std::chrono::steady_clock::time_point worstStart{}, worstEnd{};
        int quiet = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (quiet < 60 && std::chrono::steady_clock::now() < end) {
            double cpu = 0.0;
            const auto start = std::chrono::steady_clock::now();
            const double wall = timedTick(&cpu);
            worst = std::max(worst, wall);
            if (cpu > worstCpu) {
                worstCpu = cpu;
                worstStart = start;
                worstEnd = std::chrono::steady_clock::now();
            }
            const bool idle = manager->getActionQueueEmpty() &&
                              manager->getManagerState() == DataManager::kReady && !manager->isWorkerBusy();
            quiet = idle ? quiet + 1 : 0;
            if (!idle)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (cpuSeconds)
            *cpuSeconds = worstCpu;
        // The engine thread and the span of its costliest tick on the monotonic clock, so a profile recorded
        // with `perf record -k CLOCK_MONOTONIC` can be cut to it (`perf report --time START,END`).
        if (std::getenv("COINWICK_BENCH_DATA_SPAN")) {
            auto seconds = [](std::chrono::steady_clock::time_point t) {
                return std::chrono::duration<double>(t.time_since_epoch()).count();
            };
            std::fprintf(stderr, "DATA_SPAN %d %.6f,%.6f\n", int(getpid()), seconds(worstStart),
                         seconds(worstEnd));
        }
        return worst;
    }

  private:
    testkit::TestEnvironment env_;
    engine::Size size_;
    engine::Director* director_ = nullptr;
    engine::Renderer renderer_;
    std::unique_ptr<AppDelegate> app_;
    std::string signInError_ = "not tried";
};

}  // namespace bench
