// The start-up as a person meets it: from starting the desktop host's process to its first frame that
// shows a screen (the host run with --first-frame prints "first frame" then). Each iteration starts
// the host afresh, in a writable folder of its own, with the environment's video driver (Xvfb's
// display, or SDL's dummy driver); the host beside this build's benchmarks is the one timed.
// BM_StartToFirstFrame/VideoLibrariesAtStart maps the FFmpeg libraries at start-up (LD_PRELOAD), as a
// host linked against them did, to show what loading them on the first video saves.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace {

// Seconds from the spawn to the line; negative when the host failed.
double firstFrame(const std::string& host, const std::string& home, const std::string& preload) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0 && std::string(*e).rfind("LD_PRELOAD=", 0) != 0)
            env.emplace_back(*e);
    env.push_back("XDG_DATA_HOME=" + home);
    if (!preload.empty())
        env.push_back("LD_PRELOAD=" + preload);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = host, flag = "--first-frame";
    char* argv[] = {exe.data(), flag.data(), nullptr};
    int out[2];
    if (pipe(out) != 0)
        return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1.0;
    }
    std::string text;
    double seconds = -1.0;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        text.append(buf, size_t(n));
        if (seconds < 0 && text.find("first frame") != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

void startToFirstFrame(benchmark::State& state, const std::string& preload) {
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    const std::string host = (exe.parent_path().parent_path() / "coinwick_desktop").string();
    if (!std::filesystem::exists(host)) {
        state.SkipWithError("no coinwick_desktop beside the benchmarks");
        return;
    }
    testkit::TempFolder home{"coinwick-bench-start"};
    for (auto _ : state) {
        const double s = firstFrame(host, home.path(), preload);
        if (s < 0) {
            state.SkipWithError("the host did not show a frame");
            return;
        }
        state.SetIterationTime(s);
    }
}
void BM_StartToFirstFrame(benchmark::State& state) {
    startToFirstFrame(state, "");
}
BENCHMARK(BM_StartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(8)
    ->Repetitions(3);

void BM_StartToFirstFrame_VideoLibrariesAtStart(benchmark::State& state) {
    startToFirstFrame(
        state, "libavformat.so.59 libavcodec.so.59 libswscale.so.6 libswresample.so.4 libavutil.so.57");
}
BENCHMARK(BM_StartToFirstFrame_VideoLibrariesAtStart)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(8)
    ->Repetitions(3);

}  // namespace
