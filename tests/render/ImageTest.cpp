#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "engine/base/Random.h"
#include "engine/platform/Image.h"
#include "engine/render/TextureCache.h"
#include "support/TempFolder.h"

using engine::Color4B;
using engine::Image;

namespace {

Image checker(int w, int h) {
    Image img;
    img.initWithColor(w, h, Color4B::transparent());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         Color4B(uint8_t(x * 40), uint8_t(y * 30), uint8_t((x + y) * 7),
                                 uint8_t((x * 13 + y * 17) % 256)));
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
    png[p] = uint8_t(crc >> 24), png[p + 1] = uint8_t(crc >> 16), png[p + 2] = uint8_t(crc >> 8),
    png[p + 3] = uint8_t(crc);
}

void putBe32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24)), out.push_back(uint8_t(v >> 16)), out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// Appends one PNG chunk with its CRC; `declared` overrides the length field (a lying chunk).
void addChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data,
              int64_t declared = -1) {
    putBe32(png, declared < 0 ? uint32_t(data.size()) : uint32_t(declared));
    const size_t at = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    png.resize(png.size() + 4);
    setChunkCrc(png, at, data.size());
}

// A PNG signature and an 8-bit RGBA header of the given size.
std::vector<uint8_t> pngHead(uint32_t w, uint32_t h) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    putBe32(ihdr, w);
    putBe32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    addChunk(png, "IHDR", ihdr);
    return png;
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
    std::ofstream(dir.path() + "photo.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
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
    const std::string svg = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x08\x00\x08", 11) +
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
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
        if (i % 2 == 0 && r.size() >= 8)
            std::copy(png.begin(), png.begin() + 8, r.begin());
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

// Every hostile picture is refused by the checks in front of the decoder, so the decoder never gets to
// allocate the picture the header announces.
TEST(Image, HostilePicturesAreRefusedBeforeTheDecoderAllocates) {
    ASSERT_EQ(Image::maxPixels(), Image::kDefaultMaxPixels);
    const std::vector<uint8_t> fewKb(3000, 0x55);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* refusal;  // a part of the reason given
    };
    std::vector<Case> cases;
    {
        auto png = pngHead(8, 8);
        addChunk(png, "IDAT", fewKb, 1000000000);
        cases.push_back({"a chunk claiming a billion bytes", png, "runs past the data"});
    }
    {
        auto png = pngHead(16384, 16384);
        addChunk(png, "IDAT", fewKb);
        addChunk(png, "IEND", {});
        cases.push_back({"16384 x 16384 in a few KB", png, "pixels"});
    }
    {
        // 4000 x 4000 is under the pixel limit: only the missing rest can refuse it.
        auto png = pngHead(4000, 4000);
        cases.push_back({"a header alone announcing 4000 x 4000", png, "no end chunk"});
        addChunk(png, "IDAT", fewKb);
        png.resize(png.size() - 100);
        cases.push_back({"4000 x 4000 cut in its data", png, "runs past the data"});
    }
    {
        auto png = pngHead(4000, 4000);
        addChunk(png, "IDAT", fewKb);
        addChunk(png, "IEND", {});
        cases.push_back({"4000 x 4000 whole but with 3 KB of data", png, "cannot hold"});
    }
    {
        auto png = pngHead(1u << 31, 1);
        cases.push_back({"a side of 2^31", png, "a side larger"});
    }
    {
        // A baseline JPEG frame of 4000 x 4000 and a scan of a few bytes.
        std::vector<uint8_t> jpg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x0F, 0xA0, 0x0F,
                                    0xA0, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xDA, 0x00, 0x08, 0x01,
                                    0x01, 0x00, 0x00, 0x3F, 0x00, 0x12, 0x34, 0x56, 0x78};
        cases.push_back({"a JPEG of 4000 x 4000 cut after its scan starts", jpg, "cannot hold"});
        jpg.resize(15);
        cases.push_back({"a JPEG frame header alone", jpg, "cut short"});
    }
    engine::Random rnd(11);
    for (int i = 0; i < 30; ++i) {
        std::vector<uint8_t> r(size_t(rnd.nextInt(8, 4000)));
        for (auto& b : r) b = uint8_t(rnd.nextInt(0, 255));
        if (i % 3 == 0) {
            auto head = pngHead(uint32_t(rnd.nextInt(1, 20000)), uint32_t(rnd.nextInt(1, 20000)));
            std::copy(head.begin(), head.end(), r.begin());
        }
        cases.push_back({"random bytes", r, ""});
    }
    for (const auto& c : cases) {
        Image img;
        EXPECT_FALSE(img.initWithImageData(c.bytes)) << c.what;
        const Image::DecodeReport report = Image::lastDecode();
        EXPECT_EQ(report.decoderBytes, 0u) << c.what << ": " << report.refusal;
        EXPECT_NE(report.refusal.find(c.refusal), std::string::npos) << c.what << ": " << report.refusal;
        EXPECT_TRUE(img.empty()) << c.what;
    }

    // A good picture still decodes, and the decoder was let allocate exactly its pixels.
    auto good = checker(40, 30).encodePNG();
    Image img;
    ASSERT_TRUE(img.initWithImageData(good));
    EXPECT_EQ(Image::lastDecode().decoderBytes, 40u * 30 * 4);
    EXPECT_EQ(Image::lastDecode().refusal, "");
}

TEST(Image, ThePixelLimitIsASetting) {
    auto png = checker(64, 64).encodePNG();
    Image::setMaxPixels(64 * 63);
    Image img;
    EXPECT_FALSE(img.initWithImageData(png));
    EXPECT_NE(Image::lastDecode().refusal.find("more than 4032 pixels"), std::string::npos);
    Image::setMaxPixels(Image::kDefaultMaxPixels);
    EXPECT_TRUE(img.initWithImageData(png));
}

TEST(TextureCache, KeyedByTextAndSafeToFillFromAWorker) {
    auto& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    Image img = checker(4, 4);
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i)
            cache.addImage(img, "https://pictures.example/a" + std::to_string(i % 20) + ".png");
        stop = true;
    });
    size_t seen = 0;
    while (!stop) {
        if (cache.getTextureForKey("https://pictures.example/a3.png"))
            ++seen;
        cache.removeUnusedTextures();
    }
    worker.join();
    for (int i = 0; i < 200; ++i)
        cache.addImage(img, "https://pictures.example/a" + std::to_string(i % 20) + ".png");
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

// A picture kept under two keys (a downloaded one: its address and its file's path) is one set of
// pixels: its bytes count once, stay while either key holds it, and go with the last key.
TEST(TextureCache, CountsATextureUnderSeveralKeysOnce) {
    auto& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    Image small;
    ASSERT_TRUE(small.initWithColor(8, 4, engine::Color4B(1, 2, 3, 255)));
    const size_t each = 4u * 8 * 4;
    auto picture = engine::Texture::create(small);
    auto other = engine::Texture::create(small);
    struct Step {
        const char* what;
        std::function<void()> act;
        size_t bytes;
    };
    const Step steps[] = {
        {"under its address", [&] { cache.addTexture(picture, "https://pictures.example/a.png"); }, each},
        {"and its file", [&] { cache.addTexture(picture, "/data/a.png"); }, each},
        {"kept again under its file", [&] { cache.addTexture(picture, "/data/a.png"); }, each},
        {"another under a third key", [&] { cache.addTexture(other, "b.png"); }, 2 * each},
        {"its file's key replaced by the other", [&] { cache.addTexture(other, "/data/a.png"); }, 2 * each},
        {"its address gone", [&] { cache.removeTextureForKey("https://pictures.example/a.png"); }, each},
        {"one key of the other gone", [&] { cache.removeTextureForKey("b.png"); }, each},
        {"its last key gone", [&] { cache.removeTextureForKey("/data/a.png"); }, 0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(cache.bytes(), step.bytes) << step.what;
    }
    cache.addTexture(picture, "x.png");
    cache.addTexture(picture, "y.png");
    cache.removeAllTextures();
    EXPECT_EQ(cache.bytes(), 0u);
    cache.addTexture(picture, "x.png");
    EXPECT_EQ(cache.bytes(), each) << "counted afresh after everything went";
    cache.removeAllTextures();
}

// Pictures nobody draws any more are kept only within the byte budget, the longest kept going first;
// one in use stays whatever it weighs, and so does the one just added.
TEST(TextureCache, KeepsWhatNobodyHoldsWithinItsByteBudget) {
    auto& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    Image big;
    ASSERT_TRUE(big.initWithColor(1024, 1024, engine::Color4B(10, 20, 30, 255)));  // 4 MB of pixels
    const size_t each = 4u * 1024 * 1024;
    auto held = cache.addImage(big, "held.png");
    // Replacing a key counts its bytes once.
    held = cache.addImage(big, "held.png");
    EXPECT_EQ(cache.bytes(), each);
    const size_t count = 2 * engine::TextureCache::kBudgetBytes / each;
    // The held picture is in use, so it is not counted against the budget, nor is the newest, which its
    // caller was holding while it was kept.
    for (size_t i = 0; i < count; ++i) {
        cache.addImage(big, "picture" + std::to_string(i) + ".png");
        ASSERT_LE(cache.bytes() - 2 * each, engine::TextureCache::kBudgetBytes) << "after " << i + 1;
    }
    EXPECT_GE(cache.bytes() - each, engine::TextureCache::kBudgetBytes - each)
        << "the budget is used, not emptied";
    EXPECT_TRUE(cache.getTextureForKey("held.png")) << "in use, so kept";
    EXPECT_TRUE(cache.getTextureForKey("picture" + std::to_string(count - 1) + ".png")) << "the newest";
    EXPECT_FALSE(cache.getTextureForKey("picture0.png")) << "the longest kept went first";
    held.reset();
    cache.removeAllTextures();
    EXPECT_EQ(cache.bytes(), 0u);
}
