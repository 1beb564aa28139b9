// The side slide-out box: the tab, the slides and their timing, and the touches it keeps from the
// screen beneath.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "support/WidgetTest.h"
#include "ui/overlays/notices/TipSlideoutBox.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {

// Taps the box's tab and steps the clock through its 0.5 s slide and the short delay of 0.01 s
// that ends it. The out flag changes when a slide starts, the sliding flag clears only after that
// delay, and the dim layer is visible just while the box rests out. Checks are therefore tied to
// the time steps before them, and settle() is the step that carries a slide past its end.
const Size kBox{600, 800};

class TipSlideoutBoxTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<TipSlideoutBox> place(const std::string& side, const Vec2& at) {
        auto box = TipSlideoutBox::create("Daily Did Ya Know", "helicopter.png", side, kBox);
        EXPECT_NE(box, nullptr);
        box->setPosition(at);
        scene->addChild(box, 5);
        return box;
    }
    // The icon's bounds are in the box's own space, so they are converted to a window point. The
    // icon travels with the box, so the point has to be worked out anew for each tap.
    Vec2 tab(const TipSlideoutBox& box) const {
        const Rect r = box.getIcon()->getBoundingBox();
        return box.convertToWorldSpace({r.getMidX(), r.getMidY()});
    }
    // Covers the 0.5 s slide and the 0.01 s after it, with a few hundredths to spare.
    void settle() { driver.seconds(0.55); }
};

TEST_F(TipSlideoutBoxTest, OpenFlagsLeaveATapUnclaimed) {
    auto box = place("left", {-600, 300});
    // Raises one flag at a time, the overlay's and then the picker's, to show that either alone is
    // enough to block the tab.
    for (int which = 0; which < 2; ++which) {
        SceneManager::setOverlayOpen(which == 0);
        SceneManager::setPickerOpen(which == 1);
        EXPECT_FALSE(touch.tap(tab(*box)));
        EXPECT_FALSE(box->getIsOut());
    }
    EXPECT_TRUE(audio->effectFiles().empty());
}

TEST_F(TipSlideoutBoxTest, SlidesOutAndInWithTheirFlags) {
    auto box = place("left", {-600, 300});
    EXPECT_TRUE(touch.tap(tab(*box)));
    EXPECT_TRUE(box->getIsOut()) << "out from the start of the slide";
    EXPECT_TRUE(box->getIsSliding());
    EXPECT_EQ(audio->effectFiles().size(), 1u);
    driver.seconds(0.25);
    EXPECT_TRUE(touch.tap(tab(*box))) << "a tap mid-slide is taken";
    EXPECT_TRUE(box->getIsOut());
    EXPECT_EQ(audio->effectFiles().size(), 1u) << "and ignored";
    EXPECT_FALSE(box->getDimLayer()->isVisible());
    // Now 0.5 s in: the movement is done, but the sliding flag holds until 0.51 s. The next step,
    // to 0.52 s, clears it.
    driver.seconds(0.25);
    EXPECT_TRUE(box->getIsSliding()) << "the end comes 0.01 s after the slide";
    driver.seconds(0.02);
    EXPECT_FALSE(box->getIsSliding());
    EXPECT_NEAR(box->getPositionX(), 0.f, 0.01f);
    EXPECT_NEAR(box->getPositionY(), 300.f, 0.01f);
    EXPECT_TRUE(box->getDimLayer()->isVisible());
    // The layer is a child of the box, which now rests at (0, 300), so it has to be offset to
    // start at the window's corner.
    EXPECT_EQ(box->getDimLayer()->convertToWorldSpace({0, 0}), Vec2(0, 0));

    EXPECT_TRUE(touch.tap(tab(*box)));
    EXPECT_FALSE(box->getIsOut()) << "in from the start of the slide";
    EXPECT_FALSE(box->getDimLayer()->isVisible());
    settle();
    EXPECT_NEAR(box->getPositionX(), -600.f, 0.01f);
    EXPECT_FALSE(box->getDimLayer()->isVisible());
    box->slideIn();  // not out: ignored, silently
    // One sound for the way out and one for the way in; the ignored tap and the ignored slideIn
    // added none.
    EXPECT_EQ(audio->effectFiles().size(), 2u);
}

TEST_F(TipSlideoutBoxTest, ANegativeHeightReturns) {
    // A box placed below the window's bottom edge is lifted to y 0 while out, and its own height
    // of -100 has to be remembered for the way back.
    auto box = place("left", {-600, -100});
    box->slideOut();
    settle();
    EXPECT_NEAR(box->getPositionY(), 0.f, 0.01f);
    box->slideIn();
    settle();
    EXPECT_NEAR(box->getPositionY(), -100.f, 0.01f);
    EXPECT_NEAR(box->getPositionX(), -600.f, 0.01f);
}

TEST_F(TipSlideoutBoxTest, OnlyExactlyRightIsTheRightSide) {
    struct Case {
        std::string side;
        float start, out;
    };
    // On the right the box moves in by its width, 1080 - 600 = 480. A capital letter or a trailing
    // space makes it a left box, which goes from -600 to 0.
    for (const auto& c : {Case{"right", 1080, 480}, Case{"Right", -600, 0}, Case{"right ", -600, 0}}) {
        SCOPED_TRACE("[" + c.side + "]");
        auto box = place(c.side, {c.start, 300});
        EXPECT_TRUE(touch.tap(tab(*box)));
        settle();
        EXPECT_NEAR(box->getPositionX(), c.out, 0.01f);
        // The box is still out with its dim layer up, and would take the next case's tap if it
        // stayed.
        box->removeFromParent();
    }
}

TEST_F(TipSlideoutBoxTest, TheBoxKeepsTouchesFromTheScreenWhileShown) {
    // One button adds 1 and the other 10, so the total tells which was pressed: 11 is one press of
    // each, and 21 is a second press of "Beside" alone.
    int presses = 0;
    auto button = GenericButton::create("Under", {0, 120, 70}, [&](Node*) { ++presses; });
    button->setButtonSize({200, 100});
    button->setPosition(300, 700);  // under the box once it is out
    scene->addChild(button, 1);
    auto other = GenericButton::create("Beside", {0, 120, 70}, [&](Node*) { presses += 10; });
    other->setButtonSize({200, 100});
    // The open box reaches from x 0 to 600, so at x 900 only the dim layer can come between a tap
    // and this button.
    other->setPosition(900, 1700);  // beside the box, under the dim layer
    scene->addChild(other, 1);
    auto box = place("left", {-600, 300});

    EXPECT_TRUE(touch.tap({300, 700}));
    EXPECT_TRUE(touch.tap({900, 1700}));
    EXPECT_EQ(presses, 11) << "a box at rest off the screen takes nothing";

    box->slideOut();
    // Well inside the 0.5 s slide: the body already claims touches while the dim layer does not
    // yet exist for them.
    driver.seconds(0.2);
    EXPECT_TRUE(touch.tap({300, 700})) << "the sliding body";
    EXPECT_TRUE(touch.tap({900, 1700}));
    EXPECT_EQ(presses, 21) << "no dim layer while sliding";
    settle();
    EXPECT_TRUE(touch.tap({300, 700}));
    EXPECT_TRUE(touch.tap({900, 1700})) << "the dim layer";
    EXPECT_EQ(presses, 21);
    EXPECT_TRUE(box->getIsOut());
}

TEST_F(TipSlideoutBoxTest, EachGlowAddsAPulsingMark) {
    auto box = place("left", {-600, 300});
    const size_t before = box->getChildrenCount();
    // The same colour twice, to show that a second glow is added and not merged with the first.
    box->addGlowEffect({10, 20, 30});
    box->addGlowEffect({10, 20, 30});
    ASSERT_EQ(box->getChildrenCount(), before + 2);
    int marks = 0;
    for (const auto& child : box->getChildren()) {
        auto* s = dynamic_cast<Sprite*>(child.get());
        if (s && s->getBlendMode() == BlendMode::Additive) {
            ++marks;
            EXPECT_EQ(s->getColor(), (Color3B{10, 20, 30}));
            EXPECT_NEAR(s->getBoundingBox().size.width, box->getIcon()->getBoundingBox().size.width / 3,
                        0.5f);
            // The single running action is the pulse.
            EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
        }
    }
    EXPECT_EQ(marks, 2);
}

}  // namespace
