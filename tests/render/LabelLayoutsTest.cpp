// Labels showing a text already laid out take its layout from the table of known layouts: letter by
// letter what laying it out again gives, only ever with the very font it was built with, and the table
// stays within its bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelLayouts.h"
#include "support/FrameDriver.h"

using engine::FontCache;
using engine::Label;
using engine::LabelLayouts;
using engine::Size;
using engine::TextHAlignment;
using engine::TextLayout;
using engine::TextVAlignment;

namespace {

// LabelLayouts is one table for the whole process, so it is emptied before and after each test:
// entries left by one test would otherwise count in another's keptBytes. gtest builds the fixture
// before SetUp and destroys it after TearDown, so the driver is alive for both clears.
class LabelLayoutsTest : public ::testing::Test {
  protected:
    void SetUp() override { LabelLayouts::getInstance().clear(); }
    void TearDown() override { LabelLayouts::getInstance().clear(); }
    testkit::FrameDriver driver;
};

// Fonts are compared by pointer, so an equal face at an equal size in another Font object still
// fails. The function returns void because ASSERT_EQ leaves it with a plain return; such a failure
// ends this helper, not the test that called it.
void expectSameLayout(const TextLayout& got, const TextLayout& want) {
    EXPECT_EQ(got.getFont(), want.getFont());
    EXPECT_EQ(got.getWidth(), want.getWidth());
    EXPECT_EQ(got.getHeight(), want.getHeight());
    EXPECT_EQ(got.getTextHeight(), want.getTextHeight());
    EXPECT_EQ(got.getLineCount(), want.getLineCount());
    // Must stop here on a mismatch, since the loop indexes both vectors by the length of the
    // first.
    ASSERT_EQ(got.letters().size(), want.letters().size());
    for (size_t i = 0; i < got.letters().size(); ++i) {
        const auto &a = got.letters()[i], &b = want.letters()[i];
        // Positions and sizes are compared with ==, without tolerance: the same build from the
        // same inputs has to give the same values, so a layout that was rounded or shifted on its
        // way through the table shows up.
        EXPECT_TRUE(a.codepoint == b.codepoint && a.x == b.x && a.y == b.y && a.width == b.width &&
                    a.height == b.height && a.advance == b.advance && a.line == b.line && a.glyph == b.glyph)
            << "letter " << i;
    }
}

// Two labels are made from identical settings, the second when the first has already laid the text
// out, and both are held against a layout built directly with TextLayout, which involves no label.
// The cases vary wrapping, a forced line break, alignment and box, and end with an empty text.
TEST_F(LabelLayoutsTest, ALabelOfAKnownTextHasTheLayoutLayingItOutAgainGives) {
    const struct {
        const char* text;
        const char* font;
        float size;
        Size box;
        TextHAlignment h;
        TextVAlignment v;
    } cases[] = {
        {"100", "Archer-Semibold.otf", 18.f, Size::zero(), TextHAlignment::LEFT, TextVAlignment::TOP},
        {"Young Savers Account", "Archer-Bold-Pro.otf", 28.8f, Size(300, 0), TextHAlignment::LEFT,
         TextVAlignment::TOP},
        {"A printable worksheet to plan the family's month.", "Archer-Book-Pro.otf", 22.f, Size(180, 0),
         TextHAlignment::LEFT, TextVAlignment::TOP},
        {"Make your bed\nevery morning", "Archer-Semibold.otf", 20.f, Size(160, 90), TextHAlignment::CENTER,
         TextVAlignment::CENTER},
        {"$12.50", "DigitalICG.ttf", 30.f, Size(120, 40), TextHAlignment::RIGHT, TextVAlignment::BOTTOM},
        {"", "Archer-Semibold.otf", 12.f, Size::zero(), TextHAlignment::LEFT, TextVAlignment::TOP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto first = Label::createWithTTF(c.text, c.font, c.size, c.box, c.h, c.v);
        auto second = Label::createWithTTF(c.text, c.font, c.size, c.box, c.h, c.v);
        ASSERT_TRUE(first && second);
        auto font = FontCache::getInstance().getFont(c.font, c.size);
        ASSERT_TRUE(font);
        TextLayout own;
        // The box's width is passed twice, as the width to wrap at and as part of the box, to
        // match what the label is expected to do with its dimensions.
        own.build(*font, c.text, c.box.width, c.box, c.h, c.v);
        expectSameLayout(first->getLayout(), own);
        expectSameLayout(second->getLayout(), own);
        EXPECT_EQ(second->getContentSize(), first->getContentSize());
        // One setting apart is another layout.
        auto wider =
            Label::createWithTTF(c.text, c.font, c.size, Size(c.box.width + 40, c.box.height), c.h, c.v);
        // Only the width differs, by 40: the 300 wide case becomes 340 and the zero box becomes 40
        // wide. A table that ignored the box when looking a text up would hand back the first
        // layout here.
        TextLayout widerOwn;
        widerOwn.build(*font, c.text, c.box.width + 40, Size(c.box.width + 40, c.box.height), c.h, c.v);
        expectSameLayout(wider->getLayout(), widerOwn);
    }
}

// The same text, face name and size are used on both sides of the font reset, and the test does
// not clear LabelLayouts in between, so an entry matched by name and size alone would bring back
// the old font's layout.
TEST_F(LabelLayoutsTest, AFontOpenedAgainLaysTheTextOutWithItsOwnGlyphs) {
    auto before = Label::createWithTTF("Chores", "Archer-Semibold.otf", 24.f);
    ASSERT_TRUE(before);
    // The fonts are forgotten and opened anew (the old ones go with the label that held them).
    before.reset();
    FontCache::getInstance().reset();
    auto after = Label::createWithTTF("Chores", "Archer-Semibold.otf", 24.f);
    ASSERT_TRUE(after);
    // Asking the cache again gives the font the new label was laid out with, which the pointer
    // comparison below relies on.
    auto font = FontCache::getInstance().getFont("Archer-Semibold.otf", 24.f);
    EXPECT_EQ(after->getLayout().getFont(), font.get());
    TextLayout own;
    // The label was created without box or alignment, so these arguments spell out the defaults it
    // must have used.
    own.build(*font, "Chores", 0.f, Size::zero(), TextHAlignment::LEFT, TextVAlignment::TOP);
    expectSameLayout(after->getLayout(), own);
}

TEST_F(LabelLayoutsTest, TheTableStaysWithinItsBytesAfterTenThousandTexts) {
    auto label = Label::createWithTTF("", "Archer-Semibold.otf", 16.f);
    ASSERT_TRUE(label);
    for (int i = 0; i < 10000; ++i) {
        // The number makes every text new, from $0.00 to $9999.00, so no lookup can reuse an
        // earlier entry. The limit is checked after each one, which catches a table that
        // overshoots for a while and shrinks later.
        label->setString("Balance $" + std::to_string(i) + ".00 after the weekly allowance");
        ASSERT_LE(LabelLayouts::getInstance().keptBytes(), LabelLayouts::kKeptBytes);
    }
    // Without this a table that kept nothing at all would pass.
    EXPECT_GT(LabelLayouts::getInstance().keptBytes(), 0u);
}

}  // namespace
