/*
 * Runs the two host programs as child processes through the shell and judges them from outside.
 * Both tests build a command line, pass it to one helper and compare the exit status; the headless
 * test also reads back the PNG files the program wrote. A host that is not built skips its test
 * instead of failing it.
 */
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Image.h"
#include "engine/scene/DemoScene.h"
#include "support/TempFolder.h"

namespace {

std::string binary(const char* name) {
    return testkit::binaryDir() + "/" + name;
}

// The wait status holds an exit code only after a normal exit, so a shell killed by a signal, or
// one that could not be started, gives -1, which matches no status expected here.
int run(const std::string& command) {
    int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace

TEST(HeadlessHost, WritesAPngOfAKnownScene) {
    const std::string host = binary("coinwick_headless");
    if (!std::filesystem::exists(host))
        GTEST_SKIP() << "coinwick_headless is not built";
    testkit::TempFolder out;
    // Third-party libraries keep a few allocations until exit; leaks are checked in the test binaries.
    ASSERT_EQ(run("ASAN_OPTIONS=detect_leaks=0 " + host + " --frames 5 --every 5 --demo --out " + out.path() +
                  " > /dev/null"),
              0);
    engine::Image shot;
    // With five frames and a picture every five, frame 5 is the one read. The name is appended
    // directly, so the folder's path must end in a separator.
    ASSERT_TRUE(shot.initWithImageFile(out.path() + "frame_000005.png"));
    EXPECT_EQ(shot.getWidth(), 540);
    EXPECT_EQ(shot.getHeight(), 960);
    EXPECT_EQ(shot.getPixel(5, 955), engine::DemoScene::kCorner);
    EXPECT_EQ(shot.getPixel(525, 480), engine::DemoScene::kBackground);
    // Screenshots at given times, at another size.
    ASSERT_EQ(run("ASAN_OPTIONS=detect_leaks=0 " + host +
                  " --seconds 0.5 --at 0.1,0.25 --size 90x160 --out " + out.path() + "t > /dev/null"),
              0);
    engine::Image early;
    ASSERT_TRUE(early.initWithImageFile(out.path() + "t/time_0000.100.png"));
    EXPECT_EQ(early.getWidth(), 90);
    EXPECT_TRUE(std::filesystem::exists(out.path() + "t/time_0000.250.png"));
    // Exactly 2 is wanted, so a shell's 127 for a missing command does not pass as a refusal.
    EXPECT_EQ(run(host + " --size nonsense > /dev/null 2>&1"), 2);
}

TEST(DesktopHost, StartsAndEndsUnderXvfb) {
    const std::string host = binary("coinwick_desktop");
    if (!std::filesystem::exists(host))
        GTEST_SKIP() << "coinwick_desktop is not built";
    if (run("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    // The test run selects SDL's dummy driver; the desktop host must use the X server here.
    EXPECT_EQ(
        run("env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x1024x24' " +
            host + " --frames 20 --demo > /dev/null 2>&1"),
        0);
}
