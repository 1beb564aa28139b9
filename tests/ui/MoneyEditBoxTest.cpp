// The money box: typed amounts read and clamped, the empty entry, the lasting small font, the
// limits, quick amounts, the caption and the slider's snapping.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Slider.h"
#include "support/MoneyBoxTest.h"
#include "ui/widgets/text/MoneyEditBox.h"

using engine::Vec2;

namespace {

using MoneyEditBoxTest = testkit::MoneyBoxTest<MoneyEditBox>;

}  // namespace

TEST_F(MoneyEditBoxTest, TypedTextIsReadAsMoneyAndClamped) {
    const struct {
        double min, max;
        const char* typed;
        const char* shown;
        double amount;
    } cases[] = {
        {0, 1000, "12,50", "$12.00", 12.0},  // the comma ends the number
        {0, 1000, "$7.5", "$7.50", 7.5},
        {3, 1000, "abc", "$3.00", 3.0},  // no number reads as 0, then the minimum
        {0, 50, "75", "$50.00", 50.0},
        {0, 1000, "-4", "$0.00", 0.0},
        {3, 1000, "", "$3.00", 3.0},  // nothing typed: the amount stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setMinAndMax(c.min, c.max);
        type(c.typed);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_DOUBLE_EQ(box->getAmount(), c.amount);
    }
}

// Typed as a person does, without deleting first: what is typed replaces what the box showed, and
// leaving it without typing keeps the amount.
TEST_F(MoneyEditBoxTest, TypingReplacesTheAmountShownAndNothingTypedKeepsIt) {
    const struct {
        const char* what;
        double amount;      // set before editing
        bool emptied;       // the box shows nothing
        const char* typed;  // then Return
        const char* shown;
        double after;
    } cases[] = {
        {"empty", 0, true, "1.50", "$1.50", 1.5},     {"zero", 0, false, "1.50", "$1.50", 1.5},
        {"non-zero", 5, false, "1.50", "$1.50", 1.5}, {"empty, left", 0, true, "", "$0.00", 0},
        {"zero, left", 0, false, "", "$0.00", 0},     {"non-zero, left", 5, false, "", "$5.00", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box->setAmount(c.amount);
        if (c.emptied)
            box->getEditBox()->setText("");
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box->getEditBox())));
        ASSERT_TRUE(keys.isOpen());
        keys.type(c.typed);
        keys.pressReturn();
        driver.seconds(0.05);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_DOUBLE_EQ(box->getAmount(), c.after);
    }
    // Closed without Return (the back key, a touch elsewhere), the amount stays too.
    box->setAmount(5);
    ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box->getEditBox())));
    keys.close();
    driver.seconds(0.05);
    EXPECT_EQ(shown(), "$5.00");
    EXPECT_DOUBLE_EQ(box->getAmount(), 5);
}

TEST_F(MoneyEditBoxTest, NineteenBytesShrinkTheFontForGood) {
    const float big = box->getEditBox()->getFontSize();
    EXPECT_EQ(big, 60.f);
    type("123456789012345678");  // 18 bytes: unchanged
    EXPECT_EQ(box->getEditBox()->getFontSize(), big);
    type("1234567890123456789");
    EXPECT_EQ(shown(), "$1000.00");
    EXPECT_EQ(box->getEditBox()->getFontSize(), 30.f);
    type("5");
    EXPECT_EQ(box->getEditBox()->getFontSize(), 30.f);
}

TEST_F(MoneyEditBoxTest, LimitsAreSwappedAndClampTheAmount) {
    box->setMinAndMax(10, 5);
    EXPECT_EQ(box->getMin(), 5);
    EXPECT_EQ(box->getMax(), 10);
    EXPECT_EQ(box->getAmount(), 5);
    EXPECT_EQ(shown(), "$5.00");
    EXPECT_EQ(box->getCaption()->getString(), "Maximum Value: $10.00");
    EXPECT_EQ(box->getMaxLabel()->getString(), "$10.00");
    EXPECT_EQ(box->getMinLabel()->getString(), "$5.00");
    box->setAmount(12);
    EXPECT_EQ(box->getAmount(), 10);
    box->setAmount(1);
    EXPECT_EQ(box->getAmount(), 5);
}

TEST_F(MoneyEditBoxTest, QuickAmountsAddAndStopAtTheMaximum) {
    auto tapItem = [&](int dollars) {
        auto* item = box->getQuickMenu()->getChildByTag(dollars);
        ASSERT_NE(item, nullptr);
        touch.tap(testkit::TouchInjector::centreOf(*item));
    };
    box->setMinAndMax(0, 30);
    box->setAmount(15);
    tapItem(20);
    EXPECT_EQ(box->getAmount(), 30);
    EXPECT_EQ(shown(), "$30.00");

    box->setMinAndMax(10, 100);
    box->setAmount(10);
    tapItem(1);
    EXPECT_EQ(box->getAmount(), 11);
    tapItem(5);
    EXPECT_EQ(shown(), "$16.00");
}

TEST_F(MoneyEditBoxTest, CaptionShowsZeroUntilSetAndIgnoresTheSamePrefix) {
    EXPECT_EQ(box->getMax(), 1000);
    EXPECT_EQ(box->getCaption()->getString(), "Maximum Value: $0.00");
    box->setAvailableText("Maximum Value");
    EXPECT_EQ(box->getCaption()->getString(), "Maximum Value: $0.00");
    box->setAvailableText("Available");
    EXPECT_EQ(box->getCaption()->getString(), "Available: $1000.00");
}

TEST_F(MoneyEditBoxTest, ModesSwapTheQuickRowAndTheSlider) {
    EXPECT_TRUE(box->isButtonsEnabled());
    EXPECT_TRUE(box->getQuickMenu()->isVisible());
    EXPECT_FALSE(box->getSlider()->isVisible());
    box->enableSlider(0, 100);
    EXPECT_TRUE(box->isSliderEnabled());
    EXPECT_FALSE(box->isButtonsEnabled());
    EXPECT_FALSE(box->getQuickMenu()->isVisible());
    EXPECT_TRUE(box->getSlider()->isVisible());
    EXPECT_TRUE(box->getMaxLabel()->isVisible());
    type("25");
    EXPECT_EQ(box->getSlider()->getPercent(), 25);
    box->enableButtons();
    EXPECT_FALSE(box->getSlider()->isVisible());
    EXPECT_TRUE(box->getQuickMenu()->isVisible());
}

TEST_F(MoneyEditBoxTest, SliderSnapsUpOneStepAndStaysInsideTheRange) {
    auto slideTo = [&](int percent) {
        box->getSlider()->setPercent(percent);
        box->sliderCallback(box->getSlider(), engine::Slider::EventType::ON_PERCENTAGE_CHANGED);
        return shown();
    };
    box->enableSlider(0, 100);
    EXPECT_EQ(slideTo(0), "$0.00");
    EXPECT_EQ(slideTo(50), "$50.05");  // already on a step: one step more
    EXPECT_EQ(slideTo(100), "$100.00");
    EXPECT_EQ(slideTo(33), "$33.05");
    // Other events leave the amount alone.
    box->getSlider()->setPercent(10);
    box->sliderCallback(box->getSlider(), engine::Slider::EventType::ON_SLIDEBALL_UP);
    EXPECT_EQ(shown(), "$33.05");

    // A snap that would pass a maximum off the step stops at the maximum.
    box->enableSlider(0, 0.07);
    EXPECT_EQ(slideTo(99), "$0.07");
    EXPECT_LE(box->getAmount(), box->getMax());
    // Steps grow with the maximum: 10 cents below $500, 25 from there.
    box->enableSlider(0, 400);
    EXPECT_EQ(slideTo(10), "$40.10");
    box->enableSlider(0, 1000);
    EXPECT_EQ(slideTo(10), "$100.25");
}
