// Turns an X window dump (xwd's output, on standard input) into a binary PPM on standard output,
// reading each pixel through the dump's own byte order and red, green and blue masks. Xvfb's 24-bit
// visual stores pixels in 32 bits whose masks a generic converter may take in another order (its teal
// (0,144,170) came out as (144,0,0)); a picture of the window must show the window's colours.
//
//   xwd -silent -id WINDOW | windowshot > window.ppm
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kVersion = 7;
constexpr int kZPixmap = 2;
constexpr int kTrueColor = 4;
constexpr int kDirectColor = 5;
constexpr size_t kHeaderWords = 25;
constexpr size_t kColorBytes = 12;  // one colour map entry
constexpr int64_t kMaxPixels = int64_t(16384) * 16384;

uint32_t word(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | uint32_t(d[at + 3]);
}

// A channel's value by its mask, scaled to eight bits.
uint8_t channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1u)) ++shift;
    const uint32_t top = mask >> shift;
    const uint32_t v = (pixel & mask) >> shift;
    return uint8_t(top == 255 ? v : (v * 255 + top / 2) / top);
}

int fail(const std::string& why) {
    std::fprintf(stderr, "windowshot: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    const std::vector<uint8_t> d((std::istreambuf_iterator<char>(std::cin)),
                                 std::istreambuf_iterator<char>());
    if (d.size() < kHeaderWords * 4)
        return fail("not a window dump (too short)");
    const uint32_t headerSize = word(d, 0), version = word(d, 4), format = word(d, 8);
    const uint32_t width = word(d, 16), height = word(d, 20), byteOrder = word(d, 28);
    const uint32_t bitsPerPixel = word(d, 44), bytesPerLine = word(d, 48), visual = word(d, 52);
    const uint32_t red = word(d, 56), green = word(d, 60), blue = word(d, 64), colours = word(d, 76);
    if (version != kVersion || format != kZPixmap)
        return fail("not a version 7 Z-pixmap window dump");
    if (visual != kTrueColor && visual != kDirectColor)
        return fail("only true-colour visuals are read");
    if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return fail("unsupported pixel size " + std::to_string(bitsPerPixel));
    if (width == 0 || height == 0 || int64_t(width) * height > kMaxPixels ||
        uint64_t(bytesPerLine) < uint64_t(width) * (bitsPerPixel / 8))
        return fail("unreasonable picture size");
    const uint64_t start = uint64_t(headerSize) + uint64_t(colours) * kColorBytes;
    if (start + uint64_t(bytesPerLine) * height > d.size())
        return fail("the dump ends before its pixels do");

    const uint32_t bytes = bitsPerPixel / 8;
    std::vector<uint8_t> out;
    out.reserve(size_t(width) * height * 3);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = d.data() + start + uint64_t(y) * bytesPerLine;
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = row + size_t(x) * bytes;
            uint32_t pixel = 0;
            for (uint32_t b = 0; b < bytes; ++b) {
                // Byte order 0 is least significant first.
                const uint32_t shift = byteOrder == 0 ? 8 * b : 8 * (bytes - 1 - b);
                pixel |= uint32_t(p[b]) << shift;
            }
            out.push_back(channel(pixel, red));
            out.push_back(channel(pixel, green));
            out.push_back(channel(pixel, blue));
        }
    }
    std::printf("P6\n%u %u\n255\n", width, height);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : fail("cannot write the picture");
}
