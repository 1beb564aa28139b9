// The fold-out sheet: its timeline at two speeds, the frame steps, the flight rules, which releases
// close it, the accumulating flap tints and the touches it keeps from what lies beneath.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "support/WidgetTest.h"
#include "ui/overlays/sheets/FoldOutOverlay.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {

const Size kSheet{1026, 1440};  // 0.95 by 0.75 of the 1080 by 1920 design box
// With its centre here the open paper covers 27 to 1053 across and 240 to 1680 in height. The tap
// points in these tests are chosen from those edges.
const Vec2 kCentre{540, 960};

class FoldOutOverlayTest : public testkit::WidgetTest {
  protected:
    // The speed is set before any flight, and the sheet waits one full height below the window's
    // bottom edge.
    std::shared_ptr<FoldOutOverlay> addSheet(float speed = 1.f) {
        auto sheet = FoldOutOverlay::create(kSheet, "ScoreCard", "ScoreCardPaperClip.png");
        EXPECT_NE(sheet, nullptr);
        sheet->setOpenSpeed(speed);
        sheet->setPosition(540, -kSheet.height);
        scene->addChild(sheet, 15);
        return sheet;
    }
    // The height of the clipping view, which is the part of the paper unfolded so far: H / 3 when
    // folded, H when open.
    float clipHeight(const FoldOutOverlay& sheet) const {
        return sheet.getMainView()->getContentSize().height;
    }
    // Runs frames until the predicate holds; returns the engine time that took.
    template <class Pred>
    double timeUntil(Pred done) {
        double start = driver.now();
        EXPECT_TRUE(driver.until(done, 10.0));
        return driver.now() - start;
    }
    void openFully(FoldOutOverlay& sheet) {
        sheet.flyToPoint(kCentre);
        ASSERT_TRUE(driver.until([&] { return sheet.getState() == Open; }, 5.0));
        driver.seconds(0.3);  // the tab reaches its open place
    }
    // Taps below the paper, so the sheet must be open. The state becomes Away when the flight out
    // begins, not when it ends; the extra half second lets the sheet get out of view.
    void closeFully(FoldOutOverlay& sheet) {
        touch.tap({540, 100});
        ASSERT_TRUE(driver.until([&] { return sheet.getState() == Away; }, 5.0));
        driver.seconds(0.5);
    }
    Vec2 tabPoint(const FoldOutOverlay& sheet, float dx = 0, float dy = 0) const {
        const auto* tab = sheet.getTabIcon();
        return sheet.convertToWorldSpace(tab->getPosition() + Vec2{dx, dy});
    }
};

// Follows one whole visit for each speed and measures every stage from the end of the one before.
// A larger speed value makes everything slower.
TEST_F(FoldOutOverlayTest, TimelineAtTwoSpeeds) {
    const float H = kSheet.height;
    const double frame = 1.0 / 60;
    for (float k : {1.f, 2.f}) {
        SCOPED_TRACE(k);
        auto sheet = addSheet(k);
        // A fold step runs its first half at rate 4 / k and its second at 3 / k. For k = 1 that is
        // 0.125 + 0.167, about 0.292 seconds, and t is 0.25; for k = 2 both double.
        const double t = 0.25 * k, s = 0.5 * k / 4 + 0.5 * k / 3;
        EXPECT_EQ(sheet->getState(), Away);
        EXPECT_FALSE(SceneManager::getOverlayOpen());

        sheet->flyToPoint(kCentre);
        EXPECT_EQ(sheet->getState(), FlyingIn);
        EXPECT_TRUE(SceneManager::getOverlayOpen());
        double elapsed = timeUntil([&] { return sheet->getState() == Opening; });
        EXPECT_NEAR(elapsed, 1.5 * t, 2 * frame);
        EXPECT_NEAR(sheet->getPositionY(), kCentre.y, 0.5);
        EXPECT_FLOAT_EQ(sheet->getRotation(), 0.f);
        EXPECT_FLOAT_EQ(clipHeight(*sheet), H / 3);

        // Upper third, then lower third, each one frame step long.
        double topStart = timeUntil([&] { return clipHeight(*sheet) > H / 3 + 0.5f; });
        EXPECT_NEAR(topStart, t, 2 * frame);
        // A negative progress means that the step is over, as a finished step sets it to -1.
        double topTime = timeUntil([&] { return sheet->getTopProgress() < 0; });
        EXPECT_NEAR(topTime, s, 2 * frame);
        EXPECT_FLOAT_EQ(clipHeight(*sheet), 2 * H / 3);
        // The view's y is its lower edge. While the upper third unfolds this edge stays at -H / 6,
        // and 2H / 3 above it is the top of the paper at H / 2. The lower third then moves the
        // edge down to -H / 2.
        EXPECT_FLOAT_EQ(sheet->getMainView()->getPositionY(), -H / 6);
        double botTime = timeUntil([&] { return sheet->getBotProgress() < 0; });
        EXPECT_NEAR(botTime, s, 2 * frame);
        EXPECT_FLOAT_EQ(clipHeight(*sheet), H);
        EXPECT_FLOAT_EQ(sheet->getMainView()->getPositionY(), -H / 2);
        // The picture stays at the sheet's origin whatever the frame does.
        EXPECT_FLOAT_EQ(sheet->getMainBG()->getPositionY(), H / 2);
        EXPECT_FALSE(sheet->getTopFold()->isVisible());
        EXPECT_FALSE(sheet->getBotFold()->isVisible());

        double openAt = timeUntil([&] { return sheet->getState() == Open; });
        // The flight time stands on both sides and cancels out. What is checked is that the rest,
        // the two folds and the final wait together take k seconds.
        EXPECT_NEAR(1.5 * t + topStart + topTime + botTime + openAt, 1.5 * t + k, 3 * frame);
        EXPECT_TRUE(sheet->getDimLayer()->isVisible());
        EXPECT_TRUE(SceneManager::getOverlayOpen());

        // Folding shut: lower third first, then upper; the flag drops only with the flight out.
        touch.tap({540, 100});
        EXPECT_EQ(sheet->getState(), Closing);
        EXPECT_FALSE(sheet->getDimLayer()->isVisible());
        double closeBot = timeUntil([&] { return sheet->getBotProgress() < 0; });
        EXPECT_NEAR(closeBot, s, 2 * frame);
        EXPECT_FLOAT_EQ(clipHeight(*sheet), 2 * H / 3);
        double closeTop = timeUntil([&] { return sheet->getTopProgress() < 0; });
        EXPECT_NEAR(closeTop, s, 2 * frame);
        EXPECT_FLOAT_EQ(clipHeight(*sheet), H / 3);
        EXPECT_TRUE(SceneManager::getOverlayOpen());
        double closed = timeUntil([&] { return sheet->getState() == Closed; });
        EXPECT_NEAR(closeBot + closeTop + closed, k, 3 * frame);
        double away = timeUntil([&] { return sheet->getState() == Away; });
        EXPECT_NEAR(away, t, 2 * frame);
        EXPECT_FALSE(SceneManager::getOverlayOpen());
        // The flight out only began when the state became Away, so the end position can be checked
        // only after this wait.
        driver.seconds(2 * t);
        EXPECT_NEAR(sheet->getPositionY(), -H, 0.5);
        EXPECT_FLOAT_EQ(sheet->getRotation(), 0.f);
        sheet->removeFromParent();
    }
}

// Calls the steps by hand and runs no frames, so the progress comes from these ticks alone.
TEST_F(FoldOutOverlayTest, ALongTickEndsAFrameStepAtOne) {
    auto sheet = addSheet();
    const float H = kSheet.height;
    sheet->openViewTop();
    // At the fast rate 0.1 seconds give 0.4, so the view is 480 + 192 = 672 high. The tick of 5
    // seconds below would go far past the end; it stops at the full 2H / 3 and then marks the step
    // finished.
    sheet->openingViewTop(0.1f);
    EXPECT_FLOAT_EQ(sheet->getTopProgress(), 0.4f);
    EXPECT_FLOAT_EQ(clipHeight(*sheet), H / 3 + 0.4f * H / 3);
    sheet->openingViewTop(5.f);
    EXPECT_FLOAT_EQ(sheet->getTopProgress(), -1.f);
    EXPECT_FLOAT_EQ(clipHeight(*sheet), 2 * H / 3);
    EXPECT_FALSE(sheet->isScheduled("openingViewTop"));
    EXPECT_TRUE(sheet->isScheduled("openingViewBot")) << "the upper third's end starts the lower";
    sheet->openingViewTop(0.1f);  // a finished step ignores late ticks
    EXPECT_FLOAT_EQ(clipHeight(*sheet), 2 * H / 3);
    // Past half way the slow rate applies.
    sheet->openingViewBot(0.125f);
    sheet->openingViewBot(0.1f);
    EXPECT_FLOAT_EQ(sheet->getBotProgress(), 0.5f + 0.3f);
}

TEST_F(FoldOutOverlayTest, FlyToPointOnlyFromAwayAndItStopsAFlightOut) {
    auto sheet = addSheet();
    sheet->flyToPoint(kCentre);
    driver.seconds(0.1);
    // Ignored, since the sheet is already flying in; it still arrives at the first target. The
    // same call on the open sheet changes nothing either.
    sheet->flyToPoint({100, 100});
    ASSERT_TRUE(driver.until([&] { return sheet->getState() == Open; }));
    EXPECT_NEAR(sheet->getPositionX(), kCentre.x, 0.5);
    sheet->flyToPoint({100, 100});
    EXPECT_EQ(sheet->getState(), Open);

    touch.tap({540, 100});
    ASSERT_TRUE(driver.until([&] { return sheet->getState() == Away; }));
    driver.seconds(0.1);  // flying out
    EXPECT_LT(sheet->getPositionY(), kCentre.y);
    // The state is already Away while the sheet is still moving down, so this call is accepted.
    // The old movement has to be stopped, or two movements would set the position at once.
    sheet->flyToPoint(kCentre);
    EXPECT_EQ(sheet->getState(), FlyingIn);
    driver.seconds(0.6);
    EXPECT_NEAR(sheet->getPositionY(), kCentre.y, 0.5) << "the flight out no longer pulls it down";
}

TEST_F(FoldOutOverlayTest, WhichReleasesClose) {
    auto sheet = addSheet();
    openFully(*sheet);
    // On the paper, away from the tab: stays open.
    EXPECT_TRUE(touch.tap({700, 900}));
    driver.frame();
    EXPECT_EQ(sheet->getState(), Open);
    // On the tab where it sticks out above the paper.
    const float tabH = sheet->getTabIcon()->getBoundingBox().size.height;
    // Aims near the tab's upper end. The assertion makes sure that the point is really above the
    // paper's top edge at 1680; otherwise the tap would not test the tab's part outside the paper.
    Vec2 above = tabPoint(*sheet, 0, 0.45f * tabH);
    ASSERT_GT(above.y, kCentre.y + kSheet.height / 2);
    EXPECT_TRUE(touch.tap(above));
    EXPECT_EQ(sheet->getState(), Closing);
    ASSERT_TRUE(driver.until([&] { return sheet->getState() == Away; }));
    driver.seconds(0.5);

    // Beside the paper; a press beside that slides onto the paper stays open.
    openFully(*sheet);
    // The release decides, not the press: this touch begins below the paper but ends on it, so the
    // sheet stays open. The tap after it is released above the paper's top edge and closes it.
    touch.begin({540, 100});
    touch.move({700, 900});
    touch.end({700, 900});
    EXPECT_EQ(sheet->getState(), Open);
    EXPECT_TRUE(touch.tap({1050, 1850}));
    EXPECT_EQ(sheet->getState(), Closing);
}

// The flaps are tinted by adding to their present colour and are not set back between visits.
// Closing lifts the upper flap by 20, from 230 to 250, and the next opening takes 25 away, to 225.
// So it ends 5 darker with each visit, and the lower flap goes from 235 to 210 in the second
// opening.
TEST_F(FoldOutOverlayTest, FlapTintsAccumulateOverVisits) {
    auto sheet = addSheet();
    openFully(*sheet);
    EXPECT_EQ(sheet->getTopFold()->getColor(), (Color3B{230, 230, 230}));
    closeFully(*sheet);
    EXPECT_EQ(sheet->getTopFold()->getColor(), (Color3B{250, 250, 250}));
    EXPECT_EQ(sheet->getBotFold()->getColor(), (Color3B{235, 235, 235}));
    EXPECT_TRUE(sheet->getTopFold()->isVisible());
    openFully(*sheet);
    EXPECT_EQ(sheet->getTopFold()->getColor(), (Color3B{225, 225, 225}));
    EXPECT_EQ(sheet->getBotFold()->getColor(), (Color3B{210, 210, 210}));
}

TEST_F(FoldOutOverlayTest, NothingBeneathReactsWhileTheSheetIsShown) {
    int presses = 0;
    auto button = GenericButton::create("Under", {0, 120, 70}, [&](Node*) { ++presses; });
    button->setButtonSize({300, 120});
    button->setPosition(kCentre);
    scene->addChild(button, 1);
    auto sheet = addSheet();

    EXPECT_TRUE(touch.tap(kCentre));
    EXPECT_EQ(presses, 1) << "an away sheet takes nothing";

    sheet->flyToPoint(kCentre);
    ASSERT_TRUE(driver.until([&] { return sheet->getState() == Opening; }));
    // While it unfolds the paper takes the tap but doesn't act on it: the button gets nothing and
    // the state stays Opening.
    EXPECT_TRUE(touch.tap(kCentre));
    EXPECT_EQ(sheet->getState(), Opening);
    ASSERT_TRUE(driver.until([&] { return sheet->getState() == Open; }));
    EXPECT_TRUE(touch.tap(kCentre));
    touch.tap({540, 100});
    ASSERT_EQ(sheet->getState(), Closing);
    EXPECT_TRUE(touch.tap(kCentre));
    // Once the sheet is closing, only the paper itself takes touches. The same point closed the
    // open sheet a moment ago.
    EXPECT_FALSE(touch.tap({540, 100})) << "folding, the sheet leaves the rest of the window alone";
    EXPECT_EQ(presses, 1);

    ASSERT_TRUE(driver.until([&] { return sheet->getState() == Away; }));
    // The sheet must be clear of the centre before the button can be reached again.
    driver.seconds(0.5);
    EXPECT_TRUE(touch.tap(kCentre));
    EXPECT_EQ(presses, 2);
}

TEST_F(FoldOutOverlayTest, ASheetAddedAgainAfterACleanUpStillTakesTouches) {
    auto sheet = addSheet();
    // The local pointer keeps the sheet alive while it has no parent. Cleaning up must not cost it
    // its touch handling for good, so being added again has to bring that back.
    sheet->removeFromParentAndCleanup(true);
    scene->addChild(sheet, 15);
    openFully(*sheet);
    EXPECT_TRUE(touch.tap({540, 100}));
    EXPECT_EQ(sheet->getState(), Closing);
}

// Each call has one missing picture and one that exists, so either of them alone is enough to make
// create() return null.
TEST_F(FoldOutOverlayTest, AMissingPictureFailsInit) {
    EXPECT_EQ(FoldOutOverlay::create(kSheet, "NoSuchPaper", "ScoreCardPaperClip.png"), nullptr);
    EXPECT_EQ(FoldOutOverlay::create(kSheet, "ScoreCard", "NoSuchClip.png"), nullptr);
}

}  // namespace
