// The entry frame of each screen, signed in to the demo family over loopback TLS: the worst
// engine-thread frame from the screen's run operation to the first tick that draws it (a screen whose
// pictures are not loaded yet has them decoded on the workers first, the frames in between drawing the
// screen it leaves, and is built at the tick after they are ready: that tick is its entry frame).
//
// BM_FirstEntry: what a person meets, the first entry in a fresh process (each iteration starts this
// program again as a child that signs in, enters the screen once and reports). Its counters: the worst
// frame while the screen's own data arrives afterwards ("data_frame_ms"), the engine thread's processor
// time in the entry frame ("entry_cpu_ms": on a busy machine the wall time also holds the waits for a
// processor), the most of it in one frame while the data arrives ("data_cpu_ms") and the child's peak
// resident memory ("peak_rss_mb").
// BM_ScreenEntryFrame: the warm mean, six entries in this process; before each a plain screen is
// opened, whose switch drops the pictures nobody holds, and the text pictures are forgotten, while what
// the app keeps for good (the loading bar's sheet, the open fonts) stays loaded.
//
// Every row of the screen table is entered; "Village by day" and "Village at night" are the village
// entered at 12:00 and 21:00 (first entry only).
// 540x960 unless COINWICK_BENCH_SIZE="WxH" says otherwise.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelArtCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/AppScreens.h"
#include "shell/ScreenTableHost.h"
#include "support/DemoStage.h"

extern char** environ;

namespace {

// Every row of the screen table that opens a screen by its run operation, then the village at two
// times of day (first entry only).
const std::vector<std::string>& titles() {
    static const std::vector<std::string> list = [] {
        if (!ScreenTableHost::isInstalled())
            ScreenTableHost::install(appScreenRows());
        std::vector<std::string> out;
        for (const auto& row : ScreenTableHost::rows())
            if (row.runByTitle && !row.opensNothing)
                out.push_back(row.title);
        out.push_back("Village by day");
        out.push_back("Village at night");
        return out;
    }();
    return list;
}

// "<title> at night" and "<title> by day" enter the screen with the local clock moved on to 21:00 or
// 12:00 (the village's night or day sheets); the clock then runs on as it does.
struct TimeOfDay {
    std::string_view suffix;
    int hour;
};
constexpr TimeOfDay kTimesOfDay[] = {{" at night", 21}, {" by day", 12}};

const TimeOfDay* timeOfDay(const std::string& title) {
    for (const auto& t : kTimesOfDay)
        if (title.size() > t.suffix.size() &&
            title.compare(title.size() - t.suffix.size(), t.suffix.size(), t.suffix) == 0)
            return &t;
    return nullptr;
}

// The screen's own title, the clock moved on first for an entry at a time of day.
std::string screenOf(const std::string& title) {
    const TimeOfDay* when = timeOfDay(title);
    if (!when)
        return title;
    const std::tm local = engine::Clock::localTime(std::chrono::system_clock::now());
    const auto shift = std::chrono::hours(when->hour - local.tm_hour);
    engine::Clock::setWallSource([shift] { return std::chrono::system_clock::now() + shift; });
    return title.substr(0, title.size() - when->suffix.size());
}

bench::DemoFamily& family() {
    static bench::DemoFamily f;
    return f;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The child: signs in, enters the screen once, prints "ENTRY <ms> <data ms> <peak MB> <cpu ms> <data cpu
// ms>" and leaves without running the process's destructors (the service's threads are the parent's).
int firstEntryChild(const std::string& title, const std::string& url, const std::string& caFile) {
    double entry = -1.0, cpu = 0.0, data = -1.0, dataCpu = 0.0;
    {
        bench::DemoStage stage(url, readFile(caFile));
        if (stage.signedIn()) {
            // Under `perf record --control fifo:<path> -D -1`, COINWICK_PERF_FIFO=<path> records only the
            // entry frame and the two after it.
            const char* fifo = std::getenv("COINWICK_PERF_FIFO");
            std::ofstream perf;
            if (fifo && *fifo)
                perf.open(fifo);
            if (perf.is_open())
                perf << "enable" << std::endl;
            entry = stage.enter(screenOf(title), &cpu);
            if (perf.is_open()) {
                for (int i = 0; i < 2; ++i) stage.director().tick(bench::DemoStage::kDt);
                perf << "disable" << std::endl;
            }
            data = stage.dataArrival(20.0, &dataCpu);
        }
    }
    std::printf("ENTRY %.4f %.4f %.1f %.4f %.4f\n", entry * 1e3, data * 1e3, bench::peakRssMb(), cpu * 1e3,
                dataCpu * 1e3);
    std::fflush(stdout);
    std::_Exit(entry < 0 ? 1 : 0);
}

struct ChildReport {
    bool ok = false;
    double entryMs = 0, dataMs = 0, peakMb = 0, cpuMs = 0, dataCpuMs = 0;
};

ChildReport runChild(const std::string& title) {
    auto& f = family();
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string ca = f.caFile();
    const std::string url = f.service->apiUrl();
    std::vector<std::string> args{exe, "--first-entry", title, url, ca};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    ChildReport report;
    if (pipe(out) != 0)
        return report;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return report;
    }
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const auto at = text.find("ENTRY ");
    if (at != std::string::npos &&
        std::sscanf(text.c_str() + at, "ENTRY %lf %lf %lf %lf %lf", &report.entryMs, &report.dataMs,
                    &report.peakMb, &report.cpuMs, &report.dataCpuMs) == 5)
        report.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return report;
}

// One fresh process an iteration; run with repetitions, whose median is the figure.
void BM_FirstEntry(benchmark::State& state, const std::string& title) {
    for (auto _ : state) {
        const ChildReport r = runChild(title);
        if (!r.ok) {
            state.SkipWithError("the child did not sign in or enter");
            return;
        }
        state.SetIterationTime(r.entryMs / 1e3);
        state.counters["entry_cpu_ms"] = r.cpuMs;
        state.counters["data_frame_ms"] = r.dataMs;
        state.counters["data_cpu_ms"] = r.dataCpuMs;
        state.counters["peak_rss_mb"] = r.peakMb;
    }
}

void BM_ScreenEntryFrame(benchmark::State& state, const std::string& title) {
    auto& f = family();
    // Every entry logs a visit, and the service refuses more than its rate of visits a minute, which
    // leaves the data manager with a problem to show: twenty rows of seven entries pass it within a
    // minute, and the next row could not sign in. No person moves that fast; the bench's own family
    // forgets its visits before each row.
    f.service->database().run("DELETE FROM owner_log");
    bench::DemoStage stage(f.service->apiUrl(), f.service->caDer());
    if (!stage.signedIn()) {
        state.SkipWithError(("sign-in failed: " + stage.signInError()).c_str());
        return;
    }
    // As in the fresh process: under `perf record --control fifo:<path> -D -1`, COINWICK_PERF_FIFO=<path>
    // records only each entry frame and the one after it.
    std::ofstream perf;
    if (const char* fifo = std::getenv("COINWICK_PERF_FIFO"); fifo && *fifo)
        perf.open(fifo);
    double cpuTotal = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // Back on a plain screen, its switch having dropped the pictures nobody holds. It is a stand-in
        // with the frame, not the splash: the splash starts the app's start-up, whose answer runs Home,
        // which replaced a screen still waiting for its pictures (the runner's rows, which keep the
        // screen before, measured Home's entry).
        SceneManager::runWelcome(PlaceholderScreen::scene("Welcome!"));
        for (int i = 0; i < 40; ++i) stage.director().tick(bench::DemoStage::kDt);
        engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
        engine::TextureCache::getInstance().removeUnusedTextures();
        engine::LabelArtCache::getInstance().clear();
        state.ResumeTiming();
        double cpu = 0.0;
        state.SetIterationTime(stage.enter(title, &cpu, [&perf] {
            if (perf.is_open())
                perf << "enable" << std::endl;
        }));
        cpuTotal += cpu;
        benchmark::ClobberMemory();
        // The screen's own requests are answered before it is left.
        state.PauseTiming();
        if (perf.is_open()) {
            stage.director().tick(bench::DemoStage::kDt);
            perf << "disable" << std::endl;
        }
        stage.settle();
        state.ResumeTiming();
    }
    state.counters["entry_cpu_ms"] = benchmark::Counter(cpuTotal * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_mb"] = bench::peakRssMb();
}

void registerAll() {
    for (const std::string& title : titles()) {
        benchmark::RegisterBenchmark(("BM_FirstEntry/" + title).c_str(),
                                     [title](benchmark::State& s) { BM_FirstEntry(s, title); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    for (const std::string& title : titles()) {
        if (timeOfDay(title))
            continue;  // the warm mean is at the clock's own time
        benchmark::RegisterBenchmark(("BM_ScreenEntryFrame/" + title).c_str(),
                                     [title](benchmark::State& s) { BM_ScreenEntryFrame(s, title); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(6);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--first-entry") == 0)
        return firstEntryChild(argv[2], argv[3], argv[4]);
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
