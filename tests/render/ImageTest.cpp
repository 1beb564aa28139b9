#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/base/Random.h"
#include "engine/platform/Image.h"
#include "engine/platform/TextureCache.h"
#include "support/TempFolder.h"

using engine::Color4B;
using engine::Image;

namespace {

Image checker(int w, int h) {
    Image img;
    img.initWithColor(w, h, Color4B::transparent());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, Color4B(uint8_t(x * 40), uint8_t(y * 30), uint8_t((x + y) * 7), uint8_t((x * 13 + y * 17) % 256)));
    return img;
}

// Rewrites the CRC of the PNG chunk whose type starts at `at` and whose data is `len` bytes.
void setChunkCrc(std::vector<uint8_t>& png, size_t at, size_t len) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = at; i < at + 4 + len; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    size_t p = at + 4 + len;
    png[p] = uint8_t(crc >> 24), png[p + 1] = uint8_t(crc >> 16), png[p + 2] = uint8_t(crc >> 8), png[p + 3] = uint8_t(crc);
}

}  // namespace

TEST(Image, PngRoundTripKeepsEveryPixelAndAlpha) {
    testkit::TempFolder dir;
    Image src = checker(6, 5);
    std::string path = dir.path() + "round.png";
    ASSERT_TRUE(src.saveToFile(path));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getFormat(), Image::Format::PNG);
    ASSERT_EQ(back.getWidth(), 6);
    ASSERT_EQ(back.getHeight(), 5);
    EXPECT_TRUE(back.hasTransparency());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(back.getPixel(x, y), src.getPixel(x, y)) << x << "," << y;

    auto bytes = src.encodePNG();
    Image fromMemory;
    ASSERT_TRUE(fromMemory.initWithImageData(bytes));
    EXPECT_EQ(fromMemory.getPixel(3, 2), src.getPixel(3, 2));
}

TEST(Image, JpegIsDetectedFromTheDataNotTheName) {
    testkit::TempFolder dir;
    Image src;
    src.initWithColor(16, 8, Color4B(200, 40, 40, 255));
    // A JPEG under a .png name: the data decides.
    ASSERT_TRUE(src.saveToFile(dir.path() + "photo.jpg"));
    std::ifstream in(dir.path() + "photo.jpg", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(Image::detectFormat(bytes.data(), bytes.size()), Image::Format::JPEG);
    std::ofstream(dir.path() + "photo.png", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                   std::streamsize(bytes.size()));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(dir.path() + "photo.png"));
    EXPECT_EQ(back.getFormat(), Image::Format::JPEG);
    EXPECT_EQ(back.getWidth(), 16);
    EXPECT_EQ(back.getHeight(), 8);
    Color4B c = back.getPixel(8, 4);
    EXPECT_NEAR(c.r, 200, 12);
    EXPECT_NEAR(c.g, 40, 12);
    EXPECT_EQ(c.a, 255);
    EXPECT_FALSE(back.hasTransparency());
}

TEST(Image, MalformedTruncatedAndRandomBytesFailCleanly) {
    Image src = checker(32, 32);
    auto png = src.encodePNG();
    ASSERT_GT(png.size(), 60u);
    Image jpegSrc;
    jpegSrc.initWithColor(32, 32, Color4B(10, 200, 30, 255));
    testkit::TempFolder dir;
    ASSERT_TRUE(jpegSrc.saveToFile(dir.path() + "a.jpg"));
    std::ifstream in(dir.path() + "a.jpg", std::ios::binary);
    std::vector<uint8_t> jpg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png cut in the header", std::vector<uint8_t>(png.begin(), png.begin() + 20)},
        {"png cut in the data", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"jpeg markers only", {0xFF, 0xD8, 0xFF, 0xE0}},
        {"jpeg cut in half", std::vector<uint8_t>(jpg.begin(), jpg.begin() + jpg.size() / 2)},
    };
    // A JPEG start followed by another format's text must not reach that format's parser.
    const std::string svg = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x08\x00\x08", 11) + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                            "<rect width=\"8\" height=\"8\" fill=\"red\"/></svg>";
    cases.push_back({"jpeg marker then svg", std::vector<uint8_t>(svg.begin(), svg.end())});
    // Headers that announce enormous pictures are refused before anything is decoded, also when
    // the size is one a decoder would accept (20000 x 20000 would take 1.6 GB).
    auto huge = png;
    huge[16] = 0x7F;
    huge[20] = 0x7F;
    cases.push_back({"png with a huge size", huge});
    auto big = png;
    big[16] = 0, big[17] = 0, big[18] = 0x4E, big[19] = 0x20;
    big[20] = 0, big[21] = 0, big[22] = 0x4E, big[23] = 0x20;
    setChunkCrc(big, 12, 13);  // a valid header, so only the size guard can refuse it
    cases.push_back({"png of 20000 x 20000", big});
    auto bigJpeg = jpg;
    for (size_t i = 2; i + 9 < bigJpeg.size(); ++i) {
        if (bigJpeg[i] == 0xFF && bigJpeg[i + 1] == 0xC0) {
            bigJpeg[i + 5] = 0x4E, bigJpeg[i + 6] = 0x20, bigJpeg[i + 7] = 0x4E, bigJpeg[i + 8] = 0x20;
            break;
        }
    }
    cases.push_back({"jpeg of 20000 x 20000", bigJpeg});
    engine::Random rnd(7);
    for (int i = 0; i < 20; ++i) {
        std::vector<uint8_t> r(size_t(rnd.nextInt(1, 600)));
        for (auto& b : r) b = uint8_t(rnd.nextInt(0, 255));
        if (i % 2 == 0 && r.size() >= 8) std::copy(png.begin(), png.begin() + 8, r.begin());
        cases.push_back({"random", r});
    }
    // Flipped bytes in the middle of a good PNG.
    for (int i = 0; i < 10; ++i) {
        auto bad = png;
        bad[size_t(rnd.nextInt(33, int(png.size()) - 1))] ^= 0x5A;
        bad[size_t(rnd.nextInt(33, int(png.size()) - 1))] ^= 0xA5;
        Image img;
        if (img.initWithImageData(bad)) {
            EXPECT_EQ(img.getDataLen(), size_t(img.getWidth()) * img.getHeight() * 4);
        }
    }
    for (const auto& c : cases) {
        Image img;
        EXPECT_FALSE(img.initWithImageData(c.bytes)) << c.what;
        EXPECT_TRUE(img.empty()) << c.what;
    }
    Image none;
    EXPECT_FALSE(none.initWithImageFile(dir.path() + "missing.png"));
    EXPECT_FALSE(none.saveToFile(dir.path() + "empty.png"));
}

TEST(TextureCache, KeyedByTextAndSafeToFillFromAWorker) {
    auto& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    Image img = checker(4, 4);
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) cache.addImage(img, "https://pictures.example/a" + std::to_string(i % 20) + ".png");
        stop = true;
    });
    size_t seen = 0;
    while (!stop) {
        if (cache.getTextureForKey("https://pictures.example/a3.png")) ++seen;
        cache.removeUnusedTextures();
    }
    worker.join();
    for (int i = 0; i < 200; ++i) cache.addImage(img, "https://pictures.example/a" + std::to_string(i % 20) + ".png");
    EXPECT_EQ(cache.size(), 20u);
    auto t = cache.getTextureForKey("https://pictures.example/a3.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 4);
    EXPECT_EQ(t->getImage().getPixel(1, 2), img.getPixel(1, 2));
    EXPECT_FALSE(cache.getTextureForKey("https://pictures.example/other.png"));
    EXPECT_FALSE(cache.addImage("no-such-picture.png"));
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.size(), 1u);  // only the texture this test still holds
    cache.removeAllTextures();
}
