// The splash and the sign-in screen as the headless host draws them, at a phone's two common shapes.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Image.h"
#include "support/TempFolder.h"

namespace {

std::string host() {
    return testkit::binaryDir() + "/coinwick_headless";
}

int run(const std::string& command) {
    int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// How many pixels of the picture's rectangle (x, y from the top-left, in pixels) are within 12 per
// channel of the colour.
int countNear(const engine::Image& image, int x0, int y0, int w, int h, engine::Color4B c) {
    int n = 0;
    const uint8_t* data = image.getData();
    for (int y = y0; y < y0 + h && y < image.getHeight(); ++y)
        for (int x = x0; x < x0 + w && x < image.getWidth(); ++x) {
            const uint8_t* p = data + 4 * (size_t(y) * size_t(image.getWidth()) + size_t(x));
            if (std::abs(p[0] - c.r) <= 12 && std::abs(p[1] - c.g) <= 12 && std::abs(p[2] - c.b) <= 12)
                ++n;
        }
    return n;
}

TEST(StartScreensHeadless, BothScreensAtBothSizes) {
    if (!std::filesystem::exists(host()))
        GTEST_SKIP() << "coinwick_headless is not built";
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{540, 960}, Size{1080, 2340}}) {
        for (const char* title : {"Welcome!", "Unlock"}) {
            SCOPED_TRACE(std::string(title) + " " + std::to_string(size.w) + "x" + std::to_string(size.h));
            testkit::TempFolder home, out;
            const std::string command =
                "env -u COINWICK_DEMO_LOGIN ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME=" + home.path() +
                " COINWICK_API_URL=https://127.0.0.1:9/api/ " + host() + " --screen \"" + title +
                "\" --frames 12 --size " + std::to_string(size.w) + "x" + std::to_string(size.h) + " --out " +
                out.path() + "shots > /dev/null 2>&1";
            ASSERT_EQ(run(command), 0);
            engine::Image shot;
            ASSERT_TRUE(shot.initWithImageFile(out.path() + "shots/frame_000012.png"));
            EXPECT_EQ(shot.getWidth(), size.w);
            EXPECT_EQ(shot.getHeight(), size.h);
            if (std::string(title) == "Unlock") {
                // The e-mail field's dark background stands where the layout puts it (76 % up).
                const int fieldTop = int(size.h * (1 - 0.76f)) - 10;
                EXPECT_GT(countNear(shot, size.w / 4, fieldTop, size.w / 2, 20, {0x3d, 0x5a, 0x66, 255}),
                          size.w / 8);
            } else {
                // The "powered by" logo at 31 % up.
                const int logoRow = int(size.h * (1 - 0.31f)) - 5;
                EXPECT_GT(countNear(shot, size.w / 4, logoRow, size.w / 2, 10, {0x58, 0x59, 0x5b, 255}),
                          size.w / 8);
            }
        }
    }
}

}  // namespace
