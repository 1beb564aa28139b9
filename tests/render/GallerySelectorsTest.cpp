// The headless host's "selectors" gallery page is drawn and written.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Image.h"
#include "support/TempFolder.h"

namespace {

TEST(HeadlessGallery, DrawsTheSelectorsPage) {
    const std::string host = testkit::binaryDir() + "/coinwick_headless";
    if (!std::filesystem::exists(host))
        GTEST_SKIP() << "coinwick_headless is not built";
    testkit::TempFolder out;
    // Third-party libraries keep a few allocations until exit; leaks are checked in the test binaries.
    const int rc = std::system(
        ("ASAN_OPTIONS=detect_leaks=0 " + host + " --gallery selectors --out " + out.path() + " > /dev/null")
            .c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    ASSERT_EQ(WEXITSTATUS(rc), 0);
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(out.path() + "frame_000060.png"));
    EXPECT_EQ(shot.getWidth(), 540);
    EXPECT_EQ(shot.getPixel(2, 2), engine::Color4B(0, 144, 170, 255));
    // The avatar row's bar crosses the window near the top.
    EXPECT_NE(shot.getPixel(270, 960 - 816), engine::Color4B(0, 144, 170, 255));
}

}  // namespace
