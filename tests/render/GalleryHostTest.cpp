// The headless host's widget gallery: a page by name is drawn and written; an unknown one is refused.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Image.h"
#include "support/TempFolder.h"

namespace {

int run(const std::string& command) {
    int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(HeadlessGallery, DrawsTheButtonsPage) {
    const std::string host = testkit::binaryDir() + "/coinwick_headless";
    if (!std::filesystem::exists(host))
        GTEST_SKIP() << "coinwick_headless is not built";
    testkit::TempFolder out;
    // Third-party libraries keep a few allocations until exit; leaks are checked in the test binaries.
    ASSERT_EQ(run("ASAN_OPTIONS=detect_leaks=0 " + host + " --gallery buttons --frames 3 --out " +
                  out.path() + " > /dev/null"),
              0);
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(out.path() + "frame_000003.png"));
    EXPECT_EQ(shot.getWidth(), 540);
    // The page's sky-coloured background shows in a corner; the buttons draw over the middle.
    EXPECT_EQ(shot.getPixel(2, 2), engine::Color4B(0, 144, 170, 255));
    EXPECT_NE(shot.getPixel(270, 864), engine::Color4B(0, 144, 170, 255));
    EXPECT_EQ(run(host + " --gallery nothing-here --frames 1 --out " + out.path() + " > /dev/null 2>&1"), 2);
}

}  // namespace
