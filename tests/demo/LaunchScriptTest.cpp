// The launch step of the run command, on the test build under Xvfb: it starts the demo service and the
// app pointed at it, and stops the service when the app ends, whether the app closes, fails or the
// script itself is told to stop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include "support/CheckoutDirs.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace {

class LaunchScript : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
    }

    // Starts launch.sh with the arguments; its standard output comes through out_.
    void start(const std::vector<std::string>& appArgs, const std::vector<std::string>& extraEnv = {}) {
        std::vector<std::string> args = {"/bin/bash", testkit::sourceDir() + "/scripts/launch.sh",
                                         testkit::binaryDir()};
        args.insert(args.end(), appArgs.begin(), appArgs.end());
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            for (const char* drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_DATA_HOME=",
                                     "COINWICK_API_URL=", "COINWICK_DEMO_DATA=", "ASAN_OPTIONS="}) {
                if (entry.rfind(drop, 0) == 0)
                    entry.clear();
            }
            if (!entry.empty())
                env.push_back(entry);
        }
        env.push_back("XDG_DATA_HOME=" + home.path());
        env.push_back("SDL_AUDIODRIVER=dummy");
        // The window system's libraries keep memory to the end; leaks are the unit tests' business.
        env.push_back("ASAN_OPTIONS=detect_leaks=0");
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        ASSERT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    // Reads the script's output until the text shows up, the output ends or three minutes have passed
    // (a hung script, not a timing).
    bool readUntil(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        char chunk[4096];
        while (output.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd fd{out_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&fd, 1, int(left.count())) <= 0)
                return false;
            ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) {
                ended = n == 0;  // every process that held the output has gone
                return false;
            }
            output.append(chunk, size_t(n));
        }
        return true;
    }
    // Reads the output to its end and returns the script's exit code; a script still running after those
    // three minutes is killed and counts as a failure (-1), so the test cannot hang.
    int finish() {
        readUntil(std::string(1, '\0'));  // no such text: reads to the end of the output
        ::close(out_);
        int status = 0;
        // The output has ended; the exit itself (a sanitizer's leak check) may take a while on a busy
        // machine.
        for (int i = 0; i < 1200 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i) ::usleep(50 * 1000);
        if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // True when no demo service holds the data folder any more.
    bool serviceGone() const {
        int fd = ::open((home.path() + "coinwick/demo/service.lock").c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return free;
    }

    testkit::TempFolder home{"coinwick-launch"};
    std::string output;
    bool ended = false;
    pid_t pid_ = 0;
    int out_ = -1;
};

}  // namespace

TEST_F(LaunchScript, StartsTheServiceAndTheAppAndStopsTheServiceWhenTheAppCloses) {
    start({"--frames", "5"});  // the window closes after its fifth frame
    ASSERT_TRUE(readUntil("Demo service: https://127.0.0.1:"));
    EXPECT_EQ(finish(), 0) << output;
    EXPECT_NE(output.find("Sign in with demo.parent@example.com"), std::string::npos);
    EXPECT_NE(output.find("Coinwick demo service stopped"), std::string::npos) << output;
    EXPECT_TRUE(serviceGone());
}

TEST_F(LaunchScript, StopsTheServiceWhenTheAppFails) {
    start({"--size", "nonsense"});
    EXPECT_EQ(finish(), 2) << output;
    EXPECT_NE(output.find("Coinwick demo service stopped"), std::string::npos) << output;
    EXPECT_TRUE(serviceGone());
}

TEST_F(LaunchScript, StopsTheServiceAndTheAppWhenItIsToldToStop) {
    start({});  // the window would stay open
    ASSERT_TRUE(readUntil("running under Xvfb"));
    ::kill(pid_, SIGTERM);
    EXPECT_EQ(finish(), 143) << output;
    EXPECT_TRUE(ended) << "the app or its display outlived the script";
    EXPECT_NE(output.find("Coinwick demo service stopped"), std::string::npos) << output;
    EXPECT_TRUE(serviceGone());
}

TEST_F(LaunchScript, StartsNoServiceWhenToldOrGivenAnAddress) {
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> runs = {
        {{"--no-demo", "--frames", "2"}, {}},
        {{"--frames", "2"}, {"COINWICK_API_URL=https://127.0.0.1:9/api/"}},
    };
    for (const auto& [args, env] : runs) {
        SCOPED_TRACE(args.front());
        output.clear();
        start(args, env);
        EXPECT_EQ(finish(), 0) << output;
        EXPECT_EQ(output.find("Demo service:"), std::string::npos) << output;
        EXPECT_FALSE(std::filesystem::exists(home.path() + "coinwick/demo"));
    }
}
