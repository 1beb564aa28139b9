// The income split: snapping steps, drag limits, typed shares cut back to the income, the empty
// income, the caption's error state, the sway and the drag sound.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/KeyboardInjector.h"
#include "support/WidgetTest.h"
#include "ui/widgets/meters/TopMeterBox.h"
#include "ui/widgets/meters/TopMeterContainer.h"
#include "ui/widgets/sliders/TriSlider.h"
#include "ui/widgets/sliders/TriSliderPart.h"

using engine::Vec2;

namespace {

// On the 1080 x 1920 window the design box is the window: each scale is 162 x 384.
constexpr float kPartHeight = 384;

// Drives the income split the way a player does, through injected touches and typed text, and
// reads back shares in cents, the remainder, the meters and the caption. A drag becomes cents by
// its part of the 384-point scale, is held to what is still unassigned and, except on Spend, may
// then be snapped to a step. Typed shares enter through the meter boxes and must end in the same
// totals. Most expected numbers rest on an income of 1000 cents, where 10 points are worth int(10
// / 384 x 1000) = 26 cents.
class TriSliderTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<TriSlider> make(int64_t cents) {
        auto s = TriSlider::create(cents);
        EXPECT_TRUE(s);
        scene->addChild(s);
        return s;
    }
    // A drag on a scale from its hanging point by `dy` (negative: down), in `steps` moves.
    void drag(TriSlider& slider, const std::string& type, float dy, int steps = 1) {
        // A part's position is in the slider's own space while touches are in world space, so the
        // hanging point is converted first.
        auto* part = slider.getPart(type);
        const Vec2 from = slider.convertToWorldSpace(part->getPosition());
        // An ASSERT in a helper leaves only the helper: if the touch is refused, no moves are sent
        // and the calling test carries on with the shares unchanged.
        ASSERT_TRUE(touch.begin(from));
        // Moves are measured from the start, not from each other, so the last one lands on `dy`
        // whatever the number of steps: -384 in 4 steps goes to -96, -192, -288 and -384.
        for (int i = 1; i <= steps; ++i) touch.move(from + Vec2(0, dy * float(i) / float(steps)));
        touch.end();
    }
    void typeShare(TriSlider& slider, const std::string& type, const std::string& text) {
        auto* box = slider.getMeters()->getBoxByID(type);
        ASSERT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*box->getValueNode())));
        // Typing has meaning only after the tap on the value has opened the keyboard.
        ASSERT_TRUE(keys.isOpen());
        keys.type(text);
        keys.pressReturn();
    }
    // Counts the swipes played since the test began, not since the last call, so tests compare
    // running totals.
    size_t swipes() const {
        const auto files = audio->effectFiles();
        return size_t(std::count(files.begin(), files.end(), "menuswipe.mp3"));
    }

    testkit::KeyboardInjector keys;
};

}  // namespace

// Snapping goes up to the next step, not to the nearest: 26 cents become 50, although 25 is
// closer.
TEST_F(TriSliderTest, SaveAndGiveSnapToTheStepOfTheIncomeAndSpendNever) {
    const struct {
        int64_t total;
        const char* type;
        int64_t expected;  // after a 10-point drag down: int(10 / 384 x total), then snapped
    } cases[] = {
        {1000, "Save", 50},                      // 26 -> 25-cent steps
        {1000, "Spend", 26},                     // never snapped
        {1000, "Give", 50},  {300, "Save", 10},  // 7 -> 5-cent steps
        {700, "Save", 20},                       // 18 -> 10-cent steps
        {3000, "Give", 100},                     // 78 -> 100-cent steps
        {100, "Save", 2},                        // a dollar or less is not snapped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " " + c.type);
        auto slider = make(c.total);
        drag(*slider, c.type, -10);
        EXPECT_EQ(slider->getAssignedCentsByHeader(c.type), c.expected);
        EXPECT_EQ(slider->getRemainingCents(), c.total - c.expected);
        // Taken out so that the next round's touches meet only the new slider, which is made at
        // the same place.
        slider->removeFromParent();
    }
    // The step changes exactly at 2000 cents: 1999 still uses 25, 2000 uses 50, and the 3000 in
    // the table already uses 100.
    EXPECT_EQ(TriSliderPart::stepFor(1999), 25);
    EXPECT_EQ(TriSliderPart::stepFor(2000), 50);
}

TEST_F(TriSliderTest, AFullDragTakesWhatIsUnassignedAndTheMeterShowsIt) {
    auto slider = make(1000);
    // Half the scale is half the income: 192 / 384 x 1000 = 500.
    drag(*slider, "Spend", -kPartHeight / 2);
    EXPECT_EQ(slider->getAssignedCentsByHeader("Spend"), 500);
    EXPECT_EQ(slider->getMeters()->getValueByBoxID("Spend"), "$5.00");
    // The full length asks for 1000 cents, but Spend holds 500, so Give stops at the other 500
    // even when the drag comes in several moves.
    drag(*slider, "Give", -kPartHeight, 4);
    EXPECT_EQ(slider->getAssignedCentsByHeader("Give"), 500);
    EXPECT_EQ(slider->getRemainingCents(), 0);
    EXPECT_EQ(slider->getCaption()->getString(), "New Income Remaining: $0.00");
    // This getter answers in dollars, the one with Cents in its name in whole cents. A header that
    // no scale has gives zero.
    EXPECT_FLOAT_EQ(slider->getAssignedByHeader("Give"), 5.f);
    EXPECT_FLOAT_EQ(slider->getAssignedByHeader("Allowance"), 0.f);
    // Dragging up gives money back, landing on a step from the income.
    drag(*slider, "Give", 10);
    EXPECT_EQ(slider->getAssignedCentsByHeader("Give"), 474);  // nothing was unassigned: no snap
    // Spend goes from 500 to 474 as well, which leaves 1000 - 474 - 474 = 52 cents unassigned, so
    // the next drag of Give is snapped.
    drag(*slider, "Spend", 10);
    EXPECT_EQ(slider->getAssignedCentsByHeader("Spend"), 474);
    drag(*slider, "Give", 10);  // 448, then down to 575 short of the income, a multiple of 25
    EXPECT_EQ(slider->getAssignedCentsByHeader("Give"), 425);
    EXPECT_EQ(slider->getRemainingCents(), 101);
}

// The limit is applied before the snap, so the snap can carry a share past the income. The 2 cents
// dragged fit into the 11 left, but as 25 they make the remainder 11 - 25 = -14.
TEST_F(TriSliderTest, ASnapPastTheIncomeShowsANegativeRemainder) {
    auto slider = make(1000);
    drag(*slider, "Spend", -380);  // 989 cents
    ASSERT_EQ(slider->getRemainingCents(), 11);
    drag(*slider, "Save", -1);  // 2 cents, snapped up to 25
    EXPECT_EQ(slider->getRemainingCents(), -14);
    EXPECT_EQ(slider->getCaption()->getString(), "New Income Remaining: $-0.14");
    EXPECT_FLOAT_EQ(slider->getRemainingBalance(), -0.14f);
}

TEST_F(TriSliderTest, AScaleAtZeroIgnoresUpwardDrags) {
    auto slider = make(1000);
    slider->setErrorMessage();
    // Taken at face value, 50 points up would put the share 130 cents below zero.
    drag(*slider, "Save", 50);
    EXPECT_EQ(slider->getAssignedCentsByHeader("Save"), 0);
    // No callback ran: the caption still shows the error.
    EXPECT_EQ(slider->getCaption()->getString(), "Not Finished Yet! $10.00 Left!");
}

TEST_F(TriSliderTest, TypedSharesAreCutBackToTheIncomeAndNeverNegative) {
    auto slider = make(1000);
    drag(*slider, "Spend", -kPartHeight / 2);
    ASSERT_EQ(slider->getAssignedCentsByHeader("Spend"), 500);
    // Spend already holds 500 of the 1000, so the 800 typed is cut to 500. The box must show the
    // cut amount too, not the text that was typed.
    typeShare(*slider, "Save", "8");
    EXPECT_EQ(slider->getMeters()->getValueByBoxID("Save"), "$5.00");
    EXPECT_EQ(slider->getAssignedCentsByHeader("Save"), 500);
    EXPECT_EQ(slider->getRemainingCents(), 0);
    EXPECT_EQ(slider->getCaption()->getString(), "New Income Remaining: $0.00");

    typeShare(*slider, "Save", "-5");
    EXPECT_EQ(slider->getMeters()->getValueByBoxID("Save"), "$0.00");
    EXPECT_EQ(slider->getAssignedCentsByHeader("Save"), 0);
    EXPECT_EQ(slider->getRemainingCents(), 500);
    // Give cannot take more than came in because of it.
    typeShare(*slider, "Give", "9");
    EXPECT_EQ(slider->getAssignedCentsByHeader("Give"), 500);
    EXPECT_EQ(slider->getRemainingCents(), 0);

    // Set directly on the part, without keyboard or touch: the floor of zero holds there as well.
    slider->getPart("Spend")->setCurrentValue(-40);
    EXPECT_EQ(slider->getAssignedCentsByHeader("Spend"), 0);
}

// Nothing can be a part of a zero income, so the rope keeps a zero length even when a part is told
// to show 50 percent, and a touch on the hanging point is not taken.
TEST_F(TriSliderTest, WithoutIncomeTheScalesStayAtBaseSizeAndTakeNoDrags) {
    auto slider = make(0);
    EXPECT_EQ(slider->getCaption()->getString(), "New Income Remaining: $0.00");
    for (const auto& part : slider->getParts()) {
        EXPECT_FLOAT_EQ(part->getRope()->getScaleY(), 0.f);
        part->adjustToNewPercent(0.5f);
        EXPECT_FLOAT_EQ(part->getRope()->getScaleY(), 0.f);
        EXPECT_FALSE(touch.begin(slider->convertToWorldSpace(part->getPosition())));
        touch.end();
    }
    typeShare(*slider, "Save", "3");
    EXPECT_EQ(slider->getMeters()->getValueByBoxID("Save"), "$0.00");
    EXPECT_EQ(slider->getRemainingCents(), 0);
    driver.frames(2);  // and it draws
}

TEST_F(TriSliderTest, AShareLengthensTheRopeAndGrowsTheScale) {
    auto slider = make(1000);
    auto* part = slider->getPart("Spend");
    // Both scales are read before the drag, because the growth is checked against them: half the
    // income makes figure and plate 1.5 times as large.
    const float baseFigure = part->getFigure()->getScale();
    const float basePlate = part->getPlate()->getScale();
    drag(*slider, "Spend", -kPartHeight / 2);
    // The rope is stretched by its Y scale, so its visible length is the content height times that
    // scale.
    const float ropeLength = part->getRope()->getContentSize().height * part->getRope()->getScaleY();
    EXPECT_NEAR(ropeLength, kPartHeight / 2, 0.01);
    EXPECT_NEAR(part->getFigure()->getScale(), 1.5f * baseFigure, 1e-4);
    EXPECT_NEAR(part->getPlate()->getScale(), 1.5f * basePlate, 1e-4);
    const float plateHeight = part->getPlate()->getContentSize().height * part->getPlate()->getScaleY();
    // The plate hangs from the rope's lower end: its centre lies the rope's 192 points and half
    // its own scaled height below the rope's position.
    EXPECT_NEAR(part->getPlate()->getPositionY(),
                part->getRope()->getPositionY() - kPartHeight / 2 - plateHeight / 2, 0.01);
}

TEST_F(TriSliderTest, TheErrorCaptionIsRedUntilTheNextChange) {
    auto slider = make(1000);
    slider->setErrorMessage();
    EXPECT_EQ(slider->getCaption()->getString(), "Not Finished Yet! $10.00 Left!");
    EXPECT_EQ(slider->getCaption()->getTextColor(), engine::Color4B(224, 32, 39, 255));
    // 10 points are 26 cents, and Spend is not snapped: 1000 - 26 = 974.
    drag(*slider, "Spend", -10);
    EXPECT_EQ(slider->getCaption()->getString(), "New Income Remaining: $9.74");
    EXPECT_EQ(slider->getCaption()->getTextColor(), engine::Color4B::white());
    // Set again so that the typed share has to clear the error by itself, not the drag before it.
    slider->setErrorMessage();
    typeShare(*slider, "Give", "1");
    EXPECT_EQ(slider->getCaption()->getTextColor(), engine::Color4B::white());
}

TEST_F(TriSliderTest, TheScaleSwaysForTwoSecondsAndTheDragSoundPlaysOncePerDrag) {
    auto slider = make(1000);
    auto* part = slider->getPart("Save");
    const Vec2 from = slider->convertToWorldSpace(part->getPosition());
    ASSERT_TRUE(touch.begin(from));
    // Moved by hand instead of with drag(), because the sound is counted while the finger is still
    // down. Five moves must give a single swipe.
    for (int i = 1; i <= 5; ++i) touch.move(from + Vec2(0, -5.f * float(i)));
    EXPECT_EQ(swipes(), 1u);
    touch.end();
    EXPECT_EQ(swipes(), 2u);  // the sway's own
    // One sway takes two seconds: about 7 degrees to one side after 0.5 s, the same to the other
    // side after 1.5 s, and back at rest by 2.1 s with no action left running.
    driver.seconds(0.5);
    EXPECT_NEAR(part->getRotation(), 7.f, 0.2f);
    driver.seconds(1.0);
    EXPECT_NEAR(part->getRotation(), -7.f, 0.2f);
    driver.seconds(0.6);
    EXPECT_FLOAT_EQ(part->getRotation(), 0.f);
    EXPECT_EQ(part->getNumberOfRunningActions(), 0u);
    // A new drag may sound again: one swipe for its three moves and one for the sway after it
    // bring the total from 2 to 4.
    drag(*slider, "Save", -10, 3);
    EXPECT_EQ(swipes(), 4u);
}
