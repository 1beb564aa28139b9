// The font cache opens every size of a face from one copy of its file and keeps the glyph pictures:
// what it hands out after many other sizes and faces were opened must be what a fresh open draws.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "support/CheckoutDirs.h"
#include "support/FontNames.h"
#include "support/FrameDriver.h"

namespace {

// A glyph as plain values, so it outlives the font that drew it.
struct DrawnGlyph {
    int advance = 0, offsetX = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels;
    bool operator==(const DrawnGlyph&) const = default;
};

struct DrawnFace {
    int ascent = 0, height = 0, lineSkip = 0;
    std::vector<DrawnGlyph> glyphs;
    std::vector<int> kerning;
    bool operator==(const DrawnFace&) const = default;
};

const char* const kText = "Wavy Jelly $12.50, gift & quiz!";

DrawnFace draw(engine::Font& font) {
    DrawnFace face{font.getAscent(), font.getHeight(), font.getLineSkip(), {}, {}};
    uint32_t previous = 0;
    for (const char* p = kText; *p; ++p) {
        const uint32_t cp = uint8_t(*p);
        const engine::Glyph& g = font.glyph(cp);
        DrawnGlyph d{g.advance, g.offsetX, 0, 0, {}};
        if (g.image) {
            d.width = g.image->getWidth();
            d.height = g.image->getHeight();
            d.pixels.assign(g.image->getData(), g.image->getData() + size_t(d.width) * d.height * 4);
        }
        face.glyphs.push_back(std::move(d));
        face.kerning.push_back(font.kerning(previous, cp));
        previous = cp;
    }
    return face;
}

class FontCacheTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::FontCache::getInstance().reset(); }
    testkit::FrameDriver driver;
};

}  // namespace

TEST_F(FontCacheTest, KeptGlyphsMatchAFreshOpenOfEveryFaceAndSize) {
    auto& cache = engine::FontCache::getInstance();
    const auto faces = testkit::fontNamesOnePerFile();
    ASSERT_GE(faces.size(), 8u);
    const int sizes[] = {9, 14, 23, 40};
    // Every face at every size through one cache, each drawn after all the others were opened, so
    // the shared file bytes and the kept glyphs are what is tested.
    std::map<std::string, std::shared_ptr<engine::Font>> kept;
    for (const auto& name : faces)
        for (int size : sizes) kept[name + "#" + std::to_string(size)] = cache.getFont(name, float(size));
    std::map<std::string, DrawnFace> cached;
    // A face may open at its own share of the size asked (fonts.json's metrics): compared as opened.
    std::map<std::string, int> opened;
    for (const auto& name : faces)
        for (int size : sizes) {
            const std::string key = name + "#" + std::to_string(size);
            auto again = cache.getFont(name, float(size));
            ASSERT_TRUE(again) << key;
            EXPECT_EQ(again, kept[key]) << key << " was opened again instead of kept";
            draw(*again);  // the glyphs cached, then read again below
            cached[key] = draw(*again);
            opened[key] = again->getSize();
        }
    kept.clear();
    for (const auto& name : faces)
        for (int size : sizes) {
            const std::string key = name + "#" + std::to_string(size);
            cache.reset();  // forgets the files and the open sizes: the next open reads the file anew
            auto fresh = cache.getFont(name, float(size));
            ASSERT_TRUE(fresh) << key;
            EXPECT_EQ(fresh->getSize(), opened[key]);
            EXPECT_TRUE(draw(*fresh) == cached[key]) << key << " draws other glyphs from the cache";
        }
}

TEST_F(FontCacheTest, MetricWidthOfALineMatchesItsAdvances) {
    auto font = engine::FontCache::getInstance().getFont("Archer-Semibold.otf", 18.f);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->measureWidth(""), 0);
    int pen = 0;
    uint32_t previous = 0;
    for (const char* p = "Football Helmet"; *p; ++p) {
        pen += font->kerning(previous, uint8_t(*p)) + font->glyph(uint8_t(*p)).advance;
        previous = uint8_t(*p);
    }
    EXPECT_NEAR(font->measureWidth("Football Helmet"), pen, 2);
    EXPECT_GT(font->measureWidth("Football Helmet"), font->measureWidth("Top Hat"));
}

// A layout places letters by the size a glyph's picture will have before the picture is drawn: the
// size measured must be the size drawn, for every face, at sizes the screens use, for the letters
// they show (and a code point the face lacks).
TEST_F(FontCacheTest, MeasuredPictureSizeIsTheDrawnOne) {
    auto& cache = engine::FontCache::getInstance();
    std::vector<uint32_t> cps;
    for (uint32_t cp = 0x20; cp < 0x7F; ++cp) cps.push_back(cp);
    for (uint32_t cp : {0xA0u, 0xE9u, 0xF1u, 0x2026u, 0x2019u, 0x1F600u}) cps.push_back(cp);
    for (const auto& name : testkit::fontNamesOnePerFile())
        for (int size : {9, 13, 18, 27, 44}) {
            auto measured = cache.getFont(name, float(size));
            ASSERT_TRUE(measured) << name;
            std::vector<engine::Glyph> before;
            for (uint32_t cp : cps) before.push_back(measured->measure(cp));
            measured->drawPictures(cps);
            for (size_t i = 0; i < cps.size(); ++i) {
                SCOPED_TRACE(name + " #" + std::to_string(size) + " U+" + std::to_string(cps[i]));
                const auto picture = measured->image(cps[i]);
                EXPECT_EQ(before[i].ink, picture != nullptr);
                if (picture) {
                    EXPECT_EQ(before[i].width, picture->getWidth());
                    EXPECT_EQ(before[i].height, picture->getHeight());
                }
            }
        }
}

// The picture is the renderer's one-glyph line cut to the glyph's measured width: the columns left out
// (the surface runs on to the advance) hold no ink, and the rest is the renderer's own pixels.
TEST_F(FontCacheTest, APictureCutToItsMeasureKeepsEveryInkedColumnOfTheRenderersGlyph) {
    auto& cache = engine::FontCache::getInstance();
    ASSERT_EQ(TTF_WasInit() > 0 || TTF_Init() == 0, true);
    for (const auto& name : testkit::fontNamesOnePerFile())
        for (int size : {9, 18, 44}) {
            auto font = cache.getFont(name, float(size));
            ASSERT_TRUE(font) << name;
            TTF_Font* own = TTF_OpenFont(font->getPath().c_str(), font->getSize());
            ASSERT_NE(own, nullptr) << font->getPath();
            TTF_SetFontHinting(own, TTF_HINTING_LIGHT);
            for (uint32_t cp : {uint32_t('A'), uint32_t('j'), uint32_t('f'), uint32_t('.'), uint32_t('W'),
                                uint32_t('T'), uint32_t('"'), 0xE9u, 0x2026u}) {
                SCOPED_TRACE(name + " #" + std::to_string(size) + " U+" + std::to_string(cp));
                const auto picture = font->image(cp);
                SDL_Surface* drawn = TTF_RenderGlyph32_Blended(own, cp, SDL_Color{255, 255, 255, 255});
                ASSERT_EQ(picture != nullptr, drawn != nullptr);
                if (!drawn)
                    continue;
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(drawn);
                ASSERT_NE(rgba, nullptr);
                const int w = picture->getWidth(), h = picture->getHeight(), crop = rgba->h - h;
                ASSERT_LE(w, rgba->w);
                ASSERT_GE(crop, 0);
                int differing = 0, inkLeftOut = 0;
                for (int y = 0; y < h; ++y) {
                    const auto* row =
                        static_cast<const uint8_t*>(rgba->pixels) + size_t(y + crop) * rgba->pitch;
                    differing += std::memcmp(row, picture->getData() + size_t(y) * w * 4, size_t(w) * 4) != 0;
                    for (int x = w; x < rgba->w; ++x) inkLeftOut += row[x * 4 + 3] != 0;
                }
                EXPECT_EQ(differing, 0) << "rows unlike the renderer's";
                EXPECT_EQ(inkLeftOut, 0) << "inked pixels cut off at the right";
                SDL_FreeSurface(rgba);
            }
            TTF_CloseFont(own);
        }
}

// A label stepping through sizes or a text of many scripts draws glyph after glyph: the pictures
// kept, by every font including one no longer open but still held, stay within the byte budget, and
// a picture dropped is drawn again as it was.
TEST_F(FontCacheTest, GlyphPicturesStayUnderTheByteBudgetAndOneDroppedIsDrawnAgainAlike) {
    auto& cache = engine::FontCache::getInstance();
    const auto faces = testkit::fontNamesOnePerFile();
    ASSERT_FALSE(faces.empty());
    auto held = cache.getFont(faces[0], 40.f);
    ASSERT_TRUE(held);
    const engine::Glyph first = held->glyph('W');
    ASSERT_TRUE(first.image);
    cache.reset();  // `held` is no longer among the open sizes: a label still holds it

    const int sizes[] = {12, 24, 48, 72};
    size_t drawnBytes = 0, most = 0;
    for (uint32_t i = 0; i < 10000; ++i) {
        auto font = cache.getFont(faces[i % faces.size()], float(sizes[(i / faces.size()) % 4]));
        ASSERT_TRUE(font);
        if (const auto picture = font->image(0x21 + i))
            drawnBytes += size_t(picture->getWidth()) * picture->getHeight() * 4;
        most = std::max(most, engine::FontCache::glyphBytes());
    }
    EXPECT_GT(drawnBytes, 4 * engine::FontCache::kGlyphBytes) << "too few pictures to test the budget";
    EXPECT_LE(most, engine::FontCache::kGlyphBytes);
    EXPECT_GT(most, engine::FontCache::kGlyphBytes / 2) << "the budget was not used";

    EXPECT_EQ(held->undrawn({'W'}), std::vector<uint32_t>{'W'}) << "the oldest picture was kept";
    const auto again = held->image('W');
    ASSERT_TRUE(again);
    ASSERT_EQ(again->getWidth(), first.image->getWidth());
    ASSERT_EQ(again->getHeight(), first.image->getHeight());
    EXPECT_EQ(0, std::memcmp(again->getData(), first.image->getData(),
                             size_t(again->getWidth()) * again->getHeight() * 4));
}
