// The headless host's "panels" gallery page is drawn: three open panels over the page's background.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Image.h"
#include "support/TempFolder.h"

namespace {

TEST(HeadlessGallery, DrawsThePanelsPage) {
    const std::string host = testkit::binaryDir() + "/coinwick_headless";
    if (!std::filesystem::exists(host))
        GTEST_SKIP() << "coinwick_headless is not built";
    testkit::TempFolder out;
    // Third-party libraries keep a few allocations until exit; leaks are checked in the test binaries.
    const int rc = std::system(("ASAN_OPTIONS=detect_leaks=0 " + host +
                                " --gallery panels --at 0.7 --frames 45 --out " + out.path() + " > /dev/null")
                                   .c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(out.path() + "time_0000.700.png"));
    const engine::Color4B page(45, 62, 80, 255);
    EXPECT_EQ(shot.getPixel(2, 950), page);
    // Each panel is open: its background covers the middle of its third of the window.
    for (int y : {163, 480, 797}) {
        EXPECT_NE(shot.getPixel(270, y), page) << y;
    }
}

}  // namespace
