// The first-visit tips of the demo family's screens, each opened as the headless host opens it: every
// bubble stands inside the window beside what it explains, never over it nor over the screen's other
// controls, meters and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "DemoScreenFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/common/ScreenEntry.h"
#include "screens/chores/ParentChoresManagementScene.h"
#include "screens/chores/ParentChoresOverlayBox.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/TipPlacement.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/meters/TopMeterContainer.h"

namespace {

// The title is what the screen is entered and awaited by; the key is the tag its bubble is found
// under.
struct TipCase {
    const char* title;
    TipKey key;
};

// The bubble stands inside the window, off its target and off every other control and text of `screen`
// (and the `extra` boxes).
void expectBubbleClear(TipPopUpBox& bubble, const engine::Node& screen,
                       const std::vector<engine::Rect>& extra) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The bubble's background and its target are both taken as window boxes, so they can be
    // compared directly, whatever nodes they hang under.
    const engine::Rect body = TipPlacement::windowBox(*bubble.getBackground());
    const engine::Rect target = bubble.getTargetBox();
    // A target without a size could pass the overlap check below without proving anything.
    EXPECT_GT(target.size.width, 0.f);
    EXPECT_GT(target.size.height, 0.f);
    EXPECT_FALSE(body.intersectsRect(target)) << "the bubble covers what it explains";
    // Half a unit of slack on every side, so that float rounding at the window's edge does not
    // fail the test.
    EXPECT_GE(body.getMinX(), -0.5f);
    EXPECT_GE(body.getMinY(), -0.5f);
    EXPECT_LE(body.getMaxX(), win.width + 0.5f);
    EXPECT_LE(body.getMaxY(), win.height + 0.5f);

    // The screen's other controls and meters: all but the target, what it holds and what holds it.
    const auto tips = TipManager::getInstance();
    std::vector<engine::Rect> others;
    for (const engine::Rect& box : TipPlacement::controlsUnder(screen, nullptr, tips.get())) {
        // A box counts as held when two opposite corners, drawn in by half a unit, lie in the
        // target. This also drops the target itself: with both spanning x 100 to 140, the corners
        // tested are at 100.5 and 139.5.
        const bool held = target.containsPoint({box.getMinX() + 0.5f, box.getMinY() + 0.5f}) &&
                          target.containsPoint({box.getMaxX() - 0.5f, box.getMaxY() - 0.5f});
        // The same test the other way round, for panels and rows that contain the target. A bubble
        // beside its target may well lie over those.
        const bool holds = box.containsPoint({target.getMinX() + 0.5f, target.getMinY() + 0.5f}) &&
                           box.containsPoint({target.getMaxX() - 0.5f, target.getMaxY() - 0.5f});
        if (!held && !holds)
            others.push_back(box);
    }
    // Checked before the extra boxes are added, so they cannot hide an empty list, with which the
    // loop below would prove little or nothing.
    EXPECT_FALSE(others.empty()) << "the screen shows other controls";
    others.insert(others.end(), extra.begin(), extra.end());
    for (const engine::Rect& other : others) {
        // Width and height of the shared area, negative where the boxes lie apart. Both must pass
        // half a unit to count as covering: a body ending at x 200 beside a control starting at
        // 199.8 shares only 0.2 and merely touches it.
        const float w = std::min(body.getMaxX(), other.getMaxX()) - std::max(body.getMinX(), other.getMinX());
        const float h = std::min(body.getMaxY(), other.getMaxY()) - std::max(body.getMinY(), other.getMinY());
        EXPECT_FALSE(w > 0.5f && h > 0.5f)
            << "the bubble covers a control at " << other.getMinX() << "," << other.getMinY() << " "
            << other.size.width << "x" << other.size.height;
    }
}

// WithParamInterface adds the parameter to a fixture that is already a test of its own.
class DemoTips : public demotest::DemoScreenFixture, public testing::WithParamInterface<TipCase> {};

TEST_P(DemoTips, TheBubbleStandsBesideItsControlInsideTheWindow) {
    const TipCase& c = GetParam();
    SCOPED_TRACE(c.title);
    const auto& parent = demo::DemoSeed::parentLogin();
    auto settled = [this] { return settle(30.0); };
    // An empty text means success; any other is printed by the failed assertion.
    ASSERT_EQ(ScreenEntry::signIn(parent.email, parent.password, settled), "");
    ASSERT_TRUE(ScreenEntry::enter(c.title, settled));
    ASSERT_TRUE(showTitle(c.title, 10.0));
    driver.seconds(1.0);

    // Null when no bubble with this tag is open, so it is asserted before use.
    auto* bubble = TipManager::getInstance()->getChildByTag<TipPopUpBox>(c.key);
    ASSERT_NE(bubble, nullptr) << "the first visit shows the tip";
    std::vector<engine::Rect> extra;
    // Only the chores management screen has this meter. It is passed in by hand so that it is
    // checked whether or not controlsUnder lists it; for the other screens extra stays empty.
    if (auto* chores = dynamic_cast<ParentChoresManagementScene*>(shownScreen())) {
        ASSERT_NE(chores->getYtdMeter(), nullptr);
        extra.push_back(TipPlacement::windowBox(*chores->getYtdMeter()));
    }
    expectBubbleClear(*bubble, *running(), extra);
}

INSTANTIATE_TEST_SUITE_P(FirstVisits, DemoTips,
                         testing::Values(TipCase{"Parent Home", TK_ParentHome},
                                         TipCase{"Parent Chores Management", TK_ParentChores},
                                         TipCase{"Resources", TK_ParentResources},
                                         TipCase{"Chores", TK_PlayerChores},
                                         TipCase{"Reconcile", TK_Reconcile}),
                         [](const testing::TestParamInfo<TipCase>& info) {
                             // Test names may not hold spaces, so only letters and digits are
                             // kept: "Parent Home" becomes ParentHome. Two titles differing only
                             // in other characters would clash.
                             std::string name;
                             for (const char* p = info.param.title; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

// The recurrence toggle's tip on the chore assignment panel, in the usual window and a taller one.
class DemoAssignPanelTip : public demotest::DemoScreenFixture, public testing::WithParamInterface<float> {};

TEST_P(DemoAssignPanelTip, TheRecurrenceTipStandsBesideTheToggle) {
    // Set before the sign-in, so that the screens are built for this height from the start.
    driver.director().setWinSize({540, GetParam()});
    const auto& parent = demo::DemoSeed::parentLogin();
    auto settled = [this] { return settle(30.0); };
    ASSERT_EQ(ScreenEntry::signIn(parent.email, parent.password, settled), "");
    ASSERT_TRUE(ScreenEntry::enter("Parent Chores Management", settled));
    ASSERT_TRUE(showTitle("Parent Chores Management", 10.0));
    driver.seconds(1.0);
    auto* office = dynamic_cast<ParentChoresManagementScene*>(shownScreen());
    ASSERT_NE(office, nullptr);
    // The screen's own first-visit tip is open by now, as the tests above show. It is closed so
    // that the panel's tip is met on its own.
    for (const auto& tip : TipManager::getInstance()->getShownTips()) tip->handleTouchClose();
    driver.seconds(1.0);

    bool tapped = false;
    // Stays false when no visible button has this label as well as when the tap itself reports
    // false. The tap goes to the button's own origin, converted to world coordinates.
    for (const auto& b : office->getBotButtons())
        if (b->getLabelText() == "Assign" && b->isVisible())
            tapped = touch.tap(b->convertToWorldSpace({0, 0}));
    ASSERT_TRUE(tapped) << "Assign is shown";
    driver.seconds(1.5);
    // The boxes compared below are only meaningful once the slide is over, hence the wait before
    // this.
    ASSERT_TRUE(office->getAssignPanel()->getIsOut());

    auto* bubble = TipManager::getInstance()->getChildByTag<TipPopUpBox>(TK_ParentChoresRecurring);
    ASSERT_NE(bubble, nullptr) << "the panel's first opening shows the tip";
    // It points at the toggle where the panel's slide leaves it.
    const engine::Rect toggle = TipPlacement::windowBox(*office->getAssignPanel()->getRecurringToggle());
    EXPECT_NEAR(bubble->getTargetBox().getMinY(), toggle.getMinY(), 0.5f);
    EXPECT_NEAR(bubble->getTargetBox().getMinX(), toggle.getMinX(), 0.5f);
    // The meter the panel covers is hidden, so no bubble keeps clear of it; it is back once the panel
    // closes.
    ASSERT_NE(office->getYtdMeter(), nullptr);
    EXPECT_FALSE(office->getYtdMeter()->isVisible());
    expectBubbleClear(*bubble, *running(), {});

    bubble->handleTouchClose();
    // The meter is checked only after the panel has had time to slide away again.
    office->getAssignPanel()->slideIn();
    driver.seconds(1.5);
    EXPECT_TRUE(office->getYtdMeter()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Windows, DemoAssignPanelTip, testing::Values(960.f, 1170.f),
                         [](const testing::TestParamInfo<float>& info) {
                             // The cast drops the decimals, since the dot in "960.000000" is not
                             // allowed in a test name; 960 gives Height960.
                             return "Height" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
