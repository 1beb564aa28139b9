// The headless host's "pickers" gallery page: the list panel open at 1 s, the date panel at 2 s.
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

TEST(HeadlessGallery, DrawsThePickersPageWithEachPanelOpen) {
    const std::string host = testkit::binaryDir() + "/coinwick_headless";
    if (!std::filesystem::exists(host))
        GTEST_SKIP() << "coinwick_headless is not built";
    testkit::TempFolder out;
    // Third-party libraries keep a few allocations until exit; leaks are checked in the test binaries.
    ASSERT_EQ(run("ASAN_OPTIONS=detect_leaks=0 " + host + " --gallery pickers --seconds 2.5 --at 1,2 --out " +
                  out.path() + " > /dev/null"),
              0);
    engine::Image list, date;
    ASSERT_TRUE(list.initWithImageFile(out.path() + "time_0001.000.png"));
    ASSERT_TRUE(date.initWithImageFile(out.path() + "time_0002.000.png"));
    // 540 by 960: the panels' slate sheet along the bottom, the bar in the field's colour on top of it.
    EXPECT_EQ(list.getPixel(2, 958), engine::Color4B(59, 79, 99, 255));
    EXPECT_EQ(list.getPixel(2, 530), engine::Color4B(0, 120, 70, 255));
    EXPECT_EQ(date.getPixel(2, 958), engine::Color4B(59, 79, 99, 255));
    EXPECT_EQ(date.getPixel(2, 530), engine::Color4B(246, 146, 30, 255));
    // The dark layer over the page's sky colour.
    EXPECT_NE(date.getPixel(2, 2), engine::Color4B(0, 144, 170, 255));
}

}  // namespace
