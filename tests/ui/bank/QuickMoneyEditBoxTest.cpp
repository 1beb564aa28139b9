// The quick money box: typed amounts with the late redisplay, limits, the push-button quick amounts,
// the quarter steppers, the slider's snap and the caption.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Slider.h"
#include "support/MoneyBoxTest.h"
#include "ui/widgets/bank/QuickMoneyEditBox.h"
#include "ui/widgets/buttons/QuickButton.h"
#include "ui/widgets/buttons/RepeaterButton.h"

namespace {

// Drives a money box through typed keys, injected touches and direct callback calls, then compares
// the stored amount with the text on show. The two are checked separately because the amount can
// hold more precision than the text, and because the text is rewritten a moment after the amount
// has been read. Limits come first in most tests, since typed text, quick amounts, steppers and
// slider are all held to them. The slider and the button row are alternative modes, and enabling
// one hides the other.
class QuickMoneyEditBoxTest : public testkit::MoneyBoxTest<QuickMoneyEditBox> {
  protected:
    // The bank screens load the sheet of the quick-amount frames before they build the box.
    void prepare() override {
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("BankSpriteSheet.plist"));
    }
    // Finds the button by its tag, which is its dollar amount, and taps the centre of its sprite,
    // so the touch path is tested too. ASSERT_TRUE and FAIL leave only this helper; the calling
    // test goes on to its own expectations.
    void tapQuick(int dollars) {
        for (auto& b : box->getQuickButtons())
            if (b->getTag() == dollars) {
                ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*b->getButtonSprite())));
                return;
            }
        FAIL() << "no +$" << dollars;
    }
    // Setting the percentage and reporting the change are two steps here: the callback is called
    // by hand with the event a drag would send, and the text it leaves in the box is returned.
    std::string slideTo(int percent) {
        box->getSlider()->setPercent(percent);
        box->sliderCallback(box->getSlider(), engine::Slider::EventType::ON_PERCENTAGE_CHANGED);
        return shown();
    }
};

}  // namespace

TEST_F(QuickMoneyEditBoxTest, BuildsTheQuickRowAndHiddenSteppers) {
    EXPECT_EQ(shown(), "$0.00");
    EXPECT_EQ(box->getCaption()->getString(), "Maximum Value: $0.00");
    EXPECT_EQ(box->getQuickMenu(), nullptr);
    const auto& buttons = box->getQuickButtons();
    ASSERT_EQ(buttons.size(), 4u);
    const int tags[] = {1, 5, 10, 20};
    const char* labels[] = {"+$1", "+$5", "+$10", "+$20"};
    // The distance between button centres is 1.2 * 115 = 138. Four buttons centred on zero
    // therefore sit at -207, -69, 69 and 207.
    const float s = 1.2f * 115.f;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->getTag(), tags[i]);
        EXPECT_EQ(buttons[i]->getLabelText(), labels[i]);
        EXPECT_TRUE(buttons[i]->isVisible());
        EXPECT_FLOAT_EQ(buttons[i]->getContentSize().width, 115.f);
        EXPECT_NEAR(buttons[i]->getPositionX(), (i - 1.5f) * s, 1e-3);
    }
    ASSERT_NE(box->getPlusButton(), nullptr);
    EXPECT_EQ(box->getPlusButton()->getName(), "plusButton");
    EXPECT_EQ(box->getMinusButton()->getName(), "minusButton");
    EXPECT_FALSE(box->getPlusButton()->isVisible());
    EXPECT_FALSE(box->getMinusButton()->isVisible());
    EXPECT_FALSE(box->getSlider()->isVisible());
    // The expected size works out at 480 + 115 = 595 wide and 100 + 40 + 115 = 255 high.
    EXPECT_FLOAT_EQ(box->getContentSize().width, 1.2f * 400 + 115.f);
    EXPECT_FLOAT_EQ(box->getContentSize().height, 100 + 40 + 115.f);
}

TEST_F(QuickMoneyEditBoxTest, TypedTextIsReadClampedAndRedisplayedLater) {
    // The rows share one box and run in order. The last one depends on this: its empty text keeps
    // the 50 left by the row before, which also lies within its own limits of 3 and 50. A lone "$"
    // is different from empty text, as it counts as input and reads as zero.
    const struct {
        double min, max;
        const char* typed;
        const char* shown;
        double amount;
    } cases[] = {
        {0, 1000, "$12.349", "$12.35", 12.349},  // the amount keeps its precision
        {0, 50, "$", "$0.00", 0.0},
        {0, 50, "75", "$50.00", 50.0},
        {3, 50, "", "$50.00", 50.0},  // nothing typed: the amount stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setMinAndMax(c.min, c.max);
        type(c.typed);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_DOUBLE_EQ(box->getAmount(), c.amount);
    }

    // Not rewritten inside the notification: only once the 0.01 s have passed.
    box->setMinAndMax(0, 1000);
    ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box->getEditBox())));
    // The keys are sent one by one here so that the text can be looked at between Return and the
    // redisplay. Forty backspaces are more than enough to clear the formatted amount.
    keys.backspace(40);
    keys.type("7.5");
    keys.pressReturn();
    EXPECT_DOUBLE_EQ(box->getAmount(), 7.5);
    // The amount is already updated while the box still shows the raw text; the formatted text
    // appears only after time has been advanced past the delay.
    EXPECT_EQ(shown(), "7.5");
    driver.seconds(0.05);
    EXPECT_EQ(shown(), "$7.50");
}

TEST_F(QuickMoneyEditBoxTest, NineteenCharactersShrinkTheFontForGood) {
    const float big = box->getEditBox()->getFontSize();
    // Eighteen characters leave the font alone and the nineteenth sets it to 30. The short text
    // afterwards shows that the size does not grow back.
    type("123456789012345678");
    EXPECT_EQ(box->getEditBox()->getFontSize(), big);
    type("1234567890123456789");
    EXPECT_EQ(box->getEditBox()->getFontSize(), 30.f);
    type("5");
    EXPECT_EQ(box->getEditBox()->getFontSize(), 30.f);
}

TEST_F(QuickMoneyEditBoxTest, LimitsAreSwappedAndClampTheAmount) {
    box->setAmount(30);
    // The limits are given in reverse, so they become 5 and 20, and the earlier amount of 30 is
    // cut to 20. The text, the caption and both limit labels have to follow in the same call.
    box->setMinAndMax(20, 5);
    EXPECT_EQ(box->getMin(), 5);
    EXPECT_EQ(box->getMax(), 20);
    EXPECT_EQ(box->getAmount(), 20);
    EXPECT_EQ(shown(), "$20.00");
    EXPECT_EQ(box->getCaption()->getString(), "Maximum Value: $20.00");
    EXPECT_EQ(box->getMaxLabel()->getString(), "$20.00");
    EXPECT_EQ(box->getMinLabel()->getString(), "$5.00");
}

TEST_F(QuickMoneyEditBoxTest, QuickAmountsAddDollarsAndStopAtTheMaximum) {
    box->setMinAndMax(0, 12);
    box->setAmount(10);
    // 10 + 5 would be 15, so the sum is cut to the maximum of 12 instead of the tap being refused.
    tapQuick(5);
    EXPECT_EQ(box->getAmount(), 12);
    EXPECT_EQ(shown(), "$12.00");

    box->setMinAndMax(0, 100);
    box->setAmount(0);
    // Taps add to the current amount: three times 1 gives 3, and the 20 after that gives 23.
    for (int i = 0; i < 3; ++i) tapQuick(1);
    EXPECT_EQ(box->getAmount(), 3);
    tapQuick(20);
    EXPECT_EQ(shown(), "$23.00");
}

TEST_F(QuickMoneyEditBoxTest, QuickRowHidesAndDisablesWhenTurnedOff) {
    box->setMinAndMax(0, 100);
    box->setQDEnabled(false);
    for (auto& b : box->getQuickButtons()) {
        EXPECT_FALSE(b->isVisible());
        EXPECT_FALSE(b->isEnabled());
    }
    // Showing the button by hand leaves the disabled state as the thing that can stop the tap.
    box->getQuickButtons()[0]->setVisible(true);  // still disabled: a tap adds nothing
    touch.tap(testkit::TouchInjector::centreOf(*box->getQuickButtons()[0]->getButtonSprite()));
    EXPECT_EQ(box->getAmount(), 0);
    box->setQDEnabled(true);
    for (auto& b : box->getQuickButtons()) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(b->isEnabled());
    }
    tapQuick(10);
    EXPECT_EQ(box->getAmount(), 10);
}

TEST_F(QuickMoneyEditBoxTest, SteppersMoveByQuartersWithinTheLimits) {
    // A step moves by a quarter and then rounds on to a quarter in the same direction. From 1.10,
    // plus gives 1.35 and then 1.50, while minus gives 0.85 and then 0.75. The limits apply last:
    // 9.90 would go past 10 and stops there, and 0.10 stops at 0.
    const struct {
        double from;
        bool plus;
        double to;
    } cases[] = {
        {1.00, true, 1.25},  {1.10, true, 1.50},  {1.10, false, 0.75},
        {0.10, false, 0.00}, {0.00, false, 0.00}, {9.90, true, 10.00},  // limits 0 and 10
    };
    box->setMinAndMax(0, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        box->setAmount(c.from);
        // The callback tells plus from minus by the sender it is given, so the steppers can stay
        // hidden while it is called directly.
        box->controlButtonCallback(c.plus ? box->getPlusButton() : box->getMinusButton());
        EXPECT_DOUBLE_EQ(box->getAmount(), c.to);
    }
    box->setAmount(2);
    box->controlButtonCallback(box.get());  // not a stepper: nothing
    EXPECT_EQ(box->getAmount(), 2);

    // A held plus button repeats.
    box->getPlusButton()->setVisible(true);
    box->setAmount(0);
    touch.hold(testkit::TouchInjector::centreOf(*box->getPlusButton()->getButtonSprite()), driver, 0.5);
    // At least 0.5 means at least two quarter steps, so one press without a repeat fails. The
    // exact repeat rate is left open.
    EXPECT_GE(box->getAmount(), 0.5);
    EXPECT_EQ(shown(), box->getMoneyFormattedWithNum(box->getAmount()));
}

TEST_F(QuickMoneyEditBoxTest, SliderSnapsUpAndIsClampedToTheMaximum) {
    box->enableSlider(0, 250);
    EXPECT_TRUE(box->isSliderEnabled());
    EXPECT_FALSE(box->isButtonsEnabled());
    EXPECT_TRUE(box->getSlider()->isVisible());
    EXPECT_TRUE(box->getMaxLabel()->isVisible());
    for (auto& b : box->getQuickButtons()) EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(box->getPlusButton()->isVisible());
    // 37 % of 250 is 92.50, and the box ends on 92.55, one 0.05 step above the plain share.
    EXPECT_EQ(slideTo(37), "$92.55");
    EXPECT_DOUBLE_EQ(box->getAmount(), 92.55);

    box->enableSlider(0, 1000);
    EXPECT_EQ(slideTo(100), "$1000.00");
    EXPECT_EQ(box->getAmount(), 1000);

    box->enableSlider(0, 1.02);
    // 99 % of 1.02 is 1.0098. The upward snap carries it as far as the maximum, which is not a
    // multiple of 0.05, and the amount stops at exactly 1.02.
    EXPECT_EQ(slideTo(99), "$1.02");
    EXPECT_DOUBLE_EQ(box->getAmount(), 1.02);

    // Typing moves the slider; equal limits read as 0 %.
    box->enableSlider(0, 100);
    type("40");
    EXPECT_EQ(box->getSlider()->getPercent(), 40);
    // With equal limits the range is zero, so a percentage cannot be had by dividing by it; the
    // result has to be a plain 0.
    box->setMinAndMax(5, 5);
    EXPECT_EQ(box->getCurrentPercent(), 0);

    box->enableButtons();
    EXPECT_FALSE(box->getSlider()->isVisible());
    for (auto& b : box->getQuickButtons()) EXPECT_TRUE(b->isVisible());
}

TEST_F(QuickMoneyEditBoxTest, CaptionNamesTheLimitAndIgnoresTheSamePrefix) {
    box->setMinAndMax(0, 12.5);
    box->setAvailableText("Available Balance");
    EXPECT_EQ(box->getCaption()->getString(), "Available Balance: $12.50");
    box->setMinAndMax(0, 40);
    EXPECT_EQ(box->getCaption()->getString(), "Available Balance: $40.00");
    // Overwriting the caption makes a rebuild visible: had the second call with the same prefix
    // built the text again, "Available Balance: $40.00" would be back.
    box->getCaption()->setString("other");
    box->setAvailableText("Available Balance");  // same prefix: untouched
    EXPECT_EQ(box->getCaption()->getString(), "other");
    box->setAvailableTextVisible(false);
    EXPECT_FALSE(box->getCaption()->isVisible());
}

// Text is read by passing over leading dollar signs and stopping at the first character that does
// not belong to the number. So "$$3.5x" gives 3.50, "1,250" ends at the comma and gives 1.00, and
// text with no number gives zero.
TEST(QuickMoneyEditBoxFormat, FormatsNumbersAndText) {
    EXPECT_EQ(QuickMoneyEditBox::getMoneyFormattedWithNum(12.349), "$12.35");
    EXPECT_EQ(QuickMoneyEditBox::getMoneyFormattedWithString("$$3.5x"), "$3.50");
    EXPECT_EQ(QuickMoneyEditBox::getMoneyFormattedWithString("abc"), "$0.00");
    EXPECT_EQ(QuickMoneyEditBox::getMoneyFormattedWithString("1,250"), "$1.00");
}
