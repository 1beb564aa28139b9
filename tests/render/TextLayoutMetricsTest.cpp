// A text's box against its font's metrics, for every font the screens name: a box as tall as the font
// size (shorter than a line) grows to the whole line, so descenders below the baseline are kept, and
// a box that already holds the line keeps the text where it was.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "support/CheckoutDirs.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Label.h"
#include "support/FontNames.h"
#include "support/FrameDriver.h"

using engine::Size;
using engine::TextHAlignment;
using engine::TextLayout;
using engine::TextVAlignment;

namespace {

struct Ink {
    long total = 0;     // summed coverage
    int belowBase = 0;  // rows with ink under the baseline
};

Ink inkOf(const TextLayout& layout, int baseline) {
    Ink ink;
    const engine::Image image = layout.render();
    for (int y = 0; y < image.getHeight(); ++y) {
        long row = 0;
        for (int x = 0; x < image.getWidth(); ++x)
            row += image.getData()[(size_t(y) * image.getWidth() + x) * 4 + 3];
        ink.total += row;
        if (row > 0 && y >= baseline)
            ++ink.belowBase;
    }
    return ink;
}

class TextLayoutMetricsTest : public ::testing::Test {
  protected:
    testkit::FrameDriver driver;
};

}  // namespace

TEST_F(TextLayoutMetricsTest, BoxAsTallAsTheFontSizeKeepsEveryGlyphWhole) {
    const auto fonts = testkit::fontNamesOnePerFile();
    ASSERT_GE(fonts.size(), 8u);
    const TextVAlignment aligns[] = {TextVAlignment::TOP, TextVAlignment::CENTER, TextVAlignment::BOTTOM};
    size_t tallerThanTheirSize = 0;
    for (const std::string& name : fonts) {
        for (int size : {13, 20, 37}) {
            SCOPED_TRACE(name + " at " + std::to_string(size));
            auto font = engine::FontCache::getInstance().getFont(name, float(size));
            ASSERT_TRUE(font);
            // A line taller than the font size is the box that used to cut descenders. The display
            // face opens smaller than its size and sits on the baseline: its box is the roomier one.
            if (font->getHeight() > size)
                ++tallerThanTheirSize;
            for (const std::string text : {"gypq", "Tovs Savings\nGiving Weekly"}) {
                TextLayout free;
                free.build(*font, text, 0.f, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
                const Ink whole = inkOf(free, font->getAscent());
                if (font->getHeight() > font->getAscent()) {
                    ASSERT_GT(whole.belowBase, 0) << "a face with descenders draws below its baseline";
                }
                for (TextVAlignment v : aligns) {
                    SCOPED_TRACE(text + " aligned " + std::to_string(int(v)));
                    TextLayout boxed;
                    boxed.build(*font, text, 0.f, Size(0.f, float(size)), TextHAlignment::LEFT, v);
                    EXPECT_GE(boxed.getHeight(), free.getHeight());
                    // A centred box grows evenly, so its middle stays on the same pixel.
                    if (v == TextVAlignment::CENTER) {
                        EXPECT_EQ((boxed.getHeight() - size) % 2, 0);
                    }
                    const Ink ink = inkOf(boxed, boxed.letters().front().y + font->getAscent());
                    EXPECT_EQ(ink.total, whole.total);
                    EXPECT_EQ(ink.belowBase, whole.belowBase);
                }
            }
            // A label given that box is a whole line tall too.
            auto label = engine::Label::createWithTTF("gypq", name, float(size), Size(0.f, float(size)),
                                                      TextHAlignment::LEFT, TextVAlignment::CENTER);
            ASSERT_TRUE(label);
            EXPECT_GE(label->getContentSize().height, float(font->getHeight()));
        }
    }
    // All faces but the display face have the line that used to cut descenders, at every size.
    EXPECT_GE(tallerThanTheirSize, 3 * (fonts.size() - 1));
}

TEST_F(TextLayoutMetricsTest, BoxThatHoldsTheLineKeepsItsSizeAndTheTextsPlace) {
    for (const std::string& name : testkit::fontNamesOnePerFile()) {
        SCOPED_TRACE(name);
        auto font = engine::FontCache::getInstance().getFont(name, 20.f);
        ASSERT_TRUE(font);
        const int line = font->getHeight(), box = line + 9;
        const struct {
            TextVAlignment v;
            int top;
        } cases[] = {{TextVAlignment::TOP, 0}, {TextVAlignment::CENTER, 9 / 2}, {TextVAlignment::BOTTOM, 9}};
        for (const auto& c : cases) {
            TextLayout layout;
            layout.build(*font, "gypq", 0.f, Size(0.f, float(box)), TextHAlignment::LEFT, c.v);
            EXPECT_EQ(layout.getHeight(), box);
            EXPECT_EQ(layout.letters().front().y, c.top);
        }
    }
}

// A glyph that reaches past its advance (a "J" leaning left, a tail right) stays whole inside its
// text's box, whether the box follows the text or is exactly as wide as the text's advances.
TEST_F(TextLayoutMetricsTest, GlyphsReachingPastTheirAdvanceStayInsideTheBox) {
    for (const std::string& name : testkit::fontNamesOnePerFile()) {
        auto font = engine::FontCache::getInstance().getFont(name, 24.f);
        ASSERT_TRUE(font);
        for (const std::string text : {"Jordan", "jy fly", "Weekly allowance"}) {
            TextLayout free;
            free.build(*font, text, 0.f, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
            int advances = 0;
            for (const auto& L : free.letters()) advances += L.advance;
            for (float width : {0.f, float(advances)}) {
                for (TextHAlignment h :
                     {TextHAlignment::LEFT, TextHAlignment::CENTER, TextHAlignment::RIGHT}) {
                    SCOPED_TRACE(name + " \"" + text + "\" in " + std::to_string(int(width)) + " aligned " +
                                 std::to_string(int(h)));
                    TextLayout layout;
                    layout.build(*font, text, 0.f, Size(width, 0.f), h, TextVAlignment::TOP);
                    for (const auto& L : layout.letters()) {
                        if (!L.drawn())
                            continue;
                        EXPECT_GE(L.x, 0);
                        EXPECT_LE(L.x + L.width, layout.getWidth());
                        EXPECT_LE(L.y + L.height, layout.getHeight());
                    }
                }
            }
        }
    }
}
