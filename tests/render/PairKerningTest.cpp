// Letter pairs are kerned from the faces' positioning tables, which the faces the app uses keep
// their kerning in, so "To" and "AV" sit closer than their advances; pairs a face does not kern
// keep their advances.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/PairKerning.h"
#include "engine/render/TextLayout.h"
#include "support/CheckoutDirs.h"
#include "support/FrameDriver.h"

namespace {

class PairKerningTest : public ::testing::Test {
  protected:
    testkit::FrameDriver driver;
};

}  // namespace

TEST_F(PairKerningTest, KernedPairsOfTheAppsFacesSitCloserThanTheirAdvances) {
    const struct {
        const char* font;
        const char* pair;
    } cases[] = {{"Archer-Semibold.otf", "To"},
                 {"Archer-Book-Pro.otf", "AV"},
                 {"Bryant-Bold.ttf", "AV"},
                 {"Roboto-Regular.ttf", "To"},
                 {"Roboto-Bold.ttf", "AV"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " \"" + c.pair + "\"");
        auto font = engine::FontCache::getInstance().getFont(c.font, 40.f);
        ASSERT_TRUE(font);
        EXPECT_LT(font->kerning(uint8_t(c.pair[0]), uint8_t(c.pair[1])), 0);
        engine::TextLayout layout;
        layout.build(*font, c.pair, 0.f, engine::Size(), engine::TextHAlignment::LEFT,
                     engine::TextVAlignment::TOP);
        ASSERT_EQ(layout.letters().size(), 2u);
        EXPECT_LT(layout.letters()[1].x - layout.letters()[0].x, font->glyph(uint8_t(c.pair[0])).advance);
        // A pair the face does not kern, and no previous letter, change nothing.
        EXPECT_EQ(font->kerning(0, 'o'), 0);
        EXPECT_EQ(font->kerning('1', '1'), 0);
    }
}

TEST_F(PairKerningTest, AFileThatIsNoFaceGivesNoKerning) {
    // A file that cannot be read gives no bytes; one that is read but is no face gives no kerning.
    EXPECT_EQ(engine::PairKerning::fromBytes(nullptr), nullptr);
    std::ifstream in(testkit::sourceDir() + "/assets/fonts.json", std::ios::binary);
    auto notAFace = std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                           std::istreambuf_iterator<char>());
    ASSERT_FALSE(notAFace->empty());
    EXPECT_EQ(engine::PairKerning::fromBytes(notAFace), nullptr);
}
