// The layout audit measures each kind of control on the area its touches land on: a tap just inside
// the box it reports is taken by the control, a tap just outside is not. A box measured elsewhere
// would name a control past the window's edge that is not, or miss one that is.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/widgets/Slider.h"
#include "support/LayoutAudit.h"
#include "support/WidgetTest.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Each case builds one kind of control, and the parameterised test puts it in a scene, takes the
// box the audit reports and taps just inside and just outside its four edges. The test parameter
// is an index into the table of cases, used by both the test body and the test names. Controls are
// built through a function so that this happens inside the running test, not while the table is
// initialised.
struct ControlCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::function<std::shared_ptr<engine::Node>()> make;
};

const ControlCase kControls[] = {
    {"SingleTouchButton",
     [] {
         auto b = SingleTouchButton::create("resetArrow.png", "resetArrow.png", [](engine::Node*) {});
         b->setButtonSize(Size(120, 120));
         return std::shared_ptr<engine::Node>(b);
     }},
    {"LabeledButton",
     [] {
         auto b = LabeledButton::create("Buy it!", "ClosetStoreBuyButtonUnselected.png",
                                        "ClosetStoreBuyButtonSelected.png", [](engine::Node*) {});
         b->setButtonSize(Size(200, 200));
         return std::shared_ptr<engine::Node>(b);
     }},
    {"Slider",
     [] {
         auto s = engine::Slider::create();
         s->loadBarTexture("SMsliderBG.png");
         s->loadSlidBallTextures("SMsliderbtn.png", "SMsliderbtnfade.png", "");
         s->loadProgressBarTexture("SMsliderFG.png");
         s->setTouchEnabled(true);
         // The scale makes the slider's area on screen differ from its own unscaled size, so a box
         // that ignored scaling would fail the probes.
         s->setScale(2.f);
         return std::shared_ptr<engine::Node>(s);
     }},
    {"DoubleAreaButton",
     [] {
         auto b = DoubleAreaButton::create("menubtn.png", "menubtn.png", [](engine::Node*) {});
         b->setButtonSize(Size(100, 100));
         // The touch area is larger than the button on purpose. If the two share a centre, it
         // reaches 25 units further on each side, so a box measured on the button would have its
         // outside taps taken.
         b->setTouchAreaSize(Size(150, 150));
         return std::shared_ptr<engine::Node>(b);
     }},
    {"GenericButton",
     [] {
         auto b = GenericButton::create("Go", engine::Color3B(0, 120, 70), [](engine::Node*) {});
         b->setButtonSize(Size(300, 120));
         return std::shared_ptr<engine::Node>(b);
     }},
};

class LayoutAuditControlBox : public testkit::WidgetTest, public testing::WithParamInterface<size_t> {};

}  // namespace

TEST_P(LayoutAuditControlBox, TheReportedBoxIsWhereTouchesLand) {
    const ControlCase& c = kControls[GetParam()];
    auto control = c.make();
    ASSERT_TRUE(control);
    control->setPosition(540, 960);
    scene->addChild(control);
    driver.frames(1);

    // Every control is smaller than this finger, so each reports the box it was measured on.
    testkit::LayoutAudit audit(*scene, driver.director().getWinSize(), 1e5f);
    // Exactly one fault means the control is reported once, without separate entries for its inner
    // parts, and it makes reading the first entry below valid.
    ASSERT_EQ(audit.faults().size(), 1u);
    const Rect box = audit.faults()[0].box;
    // With probes 3 units in from each edge, a box over 10 units wide keeps the left and right
    // inside probes more than 4 apart, and likewise for the height.
    ASSERT_GT(box.size.width, 10.f);
    ASSERT_GT(box.size.height, 10.f);

    // For a box from x = 480 to 600, the left edge is probed at 483 and 477, the right at 597 and
    // 603.
    const float in = 3.f, out = 3.f;
    const struct {
        const char* edge;
        // Each pair varies one coordinate and keeps the other at the box's middle, so a failure
        // points to a single edge. The lower y is the bottom edge.
        Vec2 inside, outside;
    } probes[] = {
        {"left", {box.getMinX() + in, box.getMidY()}, {box.getMinX() - out, box.getMidY()}},
        {"right", {box.getMaxX() - in, box.getMidY()}, {box.getMaxX() + out, box.getMidY()}},
        {"bottom", {box.getMidX(), box.getMinY() + in}, {box.getMidX(), box.getMinY() - out}},
        {"top", {box.getMidX(), box.getMaxY() - in}, {box.getMidX(), box.getMaxY() + out}},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.edge);
        // The result of tap() tells whether a control took the touch, which is all that is
        // checked; the callbacks do nothing.
        EXPECT_TRUE(touch.tap(p.inside)) << "a tap inside the reported box is refused";
        driver.frames(1);
        EXPECT_FALSE(touch.tap(p.outside)) << "a tap outside the reported box is taken";
        driver.frames(1);
    }
}

// The range excludes its end, so five cases give indices 0 to 4, and a case added to the table is
// tested without a change here.
INSTANTIATE_TEST_SUITE_P(EveryKind, LayoutAuditControlBox, testing::Range(size_t(0), std::size(kControls)),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return kControls[info.param].name;
                         });
