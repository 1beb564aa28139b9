// The headless host's "wizards" gallery page is drawn: four open transaction panels over the page's
// background.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Image.h"
#include "support/TempFolder.h"

namespace {

TEST(HeadlessGallery, DrawsTheWizardsPage) {
    const std::string host = testkit::binaryDir() + "/coinwick_headless";
    if (!std::filesystem::exists(host))
        GTEST_SKIP() << "coinwick_headless is not built";
    testkit::TempFolder out;
    // Third-party libraries keep a few allocations until exit; leaks are checked in the test binaries.
    const int rc =
        std::system(("ASAN_OPTIONS=detect_leaks=0 " + host +
                     " --gallery wizards --at 0.8 --frames 50 --out " + out.path() + " > /dev/null")
                        .c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(out.path() + "time_0000.800.png"));
    const engine::Color4B page(45, 62, 80, 255);
    EXPECT_EQ(shot.getPixel(2, 950), page);
    // Each panel is open: its background covers the middle of its quarter of the window.
    for (int x : {135, 405}) {
        for (int y : {259, 720}) EXPECT_NE(shot.getPixel(x, y), page) << x << "," << y;
    }
}

}  // namespace
