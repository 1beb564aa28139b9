// The window picture reader: an X window dump read through its own byte order and masks, so the
// window's colours come out as drawn, and a dump it cannot read refused with a message.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/CheckoutDirs.h"
#include "support/TempFolder.h"

namespace {

struct Dump {
    uint32_t byteOrder = 0;  // 0: least significant byte first
    uint32_t bitsPerPixel = 32;
    uint32_t red = 0xff0000, green = 0xff00, blue = 0xff;
    uint32_t visual = 4;           // true colour
    std::vector<uint32_t> pixels;  // a row of them
};

void put(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out.push_back(uint8_t(v >> shift));
}

// The dump as xwd writes it: a big-endian header, the window's name, no colour map, then the pixels.
std::vector<uint8_t> encode(const Dump& d) {
    const std::string name = "Coinwick";
    const uint32_t width = uint32_t(d.pixels.size()), bytes = d.bitsPerPixel / 8;
    const uint32_t header = 100 + uint32_t(name.size()) + 1;
    const uint32_t fields[25] = {header,
                                 7,
                                 2,
                                 24,
                                 width,
                                 1,
                                 0,
                                 d.byteOrder,
                                 32,
                                 d.byteOrder,
                                 32,
                                 d.bitsPerPixel,
                                 width * bytes,
                                 d.visual,
                                 d.red,
                                 d.green,
                                 d.blue,
                                 8,
                                 256,
                                 0,
                                 width,
                                 1,
                                 0,
                                 0,
                                 0};
    std::vector<uint8_t> out;
    for (uint32_t f : fields) put(out, f);
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    for (uint32_t p : d.pixels)
        for (uint32_t b = 0; b < bytes; ++b)
            out.push_back(uint8_t(p >> (d.byteOrder == 0 ? 8 * b : 8 * (bytes - 1 - b))));
    return out;
}

class WindowShot : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(tool()))
            GTEST_SKIP() << "windowshot is not built";
    }
    static std::string tool() { return testkit::binaryDir() + "/windowshot"; }
    // Runs the reader on `bytes`; the exit status, with the picture's pixels (RGB) in `rgb`.
    int read(const std::vector<uint8_t>& bytes) {
        {
            std::ofstream f(home.path() + "in.xwd", std::ios::binary);
            f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        const std::string command = tool() + " < " + home.path() + "in.xwd > " + home.path() + "out.ppm 2> " +
                                    home.path() + "err.txt";
        const int rc = std::system(command.c_str());
        std::ifstream in(home.path() + "out.ppm", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rgb.clear();
        const size_t body = text.find("255\n");
        if (text.rfind("P6\n", 0) == 0 && body != std::string::npos)
            rgb.assign(text.begin() + long(body + 4), text.end());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    testkit::TempFolder home;
    std::vector<uint8_t> rgb;
};

TEST_F(WindowShot, ReadsEachPixelThroughTheDumpsByteOrderAndMasks) {
    // The app's sky teal and a white, as Xvfb's 24-bit visual holds them in 32 bits, and as other
    // visuals might.
    const std::vector<uint8_t> want = {0, 144, 170, 255, 255, 255};
    Dump xvfb;
    xvfb.pixels = {0x0090aa, 0xffffff};
    Dump msb = xvfb;
    msb.byteOrder = 1;
    Dump bgr = xvfb;
    bgr.red = 0xff;
    bgr.blue = 0xff0000;
    bgr.pixels = {0xaa9000, 0xffffff};
    Dump packed = xvfb;
    packed.bitsPerPixel = 24;
    for (const Dump* d : {&xvfb, &msb, &bgr, &packed}) {
        SCOPED_TRACE(std::to_string(d->bitsPerPixel) + " bits, byte order " + std::to_string(d->byteOrder));
        ASSERT_EQ(read(encode(*d)), 0);
        EXPECT_EQ(rgb, want);
    }
    // Five bits of red, six of green, five of blue, scaled to eight.
    Dump rgb565;
    rgb565.bitsPerPixel = 16;
    rgb565.red = 0xf800;
    rgb565.green = 0x07e0;
    rgb565.blue = 0x001f;
    rgb565.pixels = {0xffff, 0x0000, 0x07e0};
    ASSERT_EQ(read(encode(rgb565)), 0);
    EXPECT_EQ(rgb, (std::vector<uint8_t>{255, 255, 255, 0, 0, 0, 0, 255, 0}));
}

TEST_F(WindowShot, ADumpItCannotReadIsRefused) {
    Dump palette;
    palette.visual = 3;  // pseudo colour
    palette.pixels = {1};
    Dump whole;
    whole.pixels = {0x0090aa, 0xffffff};
    const std::vector<uint8_t> full = encode(whole);
    const std::vector<uint8_t> cut(full.begin(), full.end() - 3);
    for (const auto& bytes : {encode(palette), cut, std::vector<uint8_t>(20, 0)}) {
        EXPECT_EQ(read(bytes), 1);
        EXPECT_TRUE(rgb.empty());
    }
}

}  // namespace
