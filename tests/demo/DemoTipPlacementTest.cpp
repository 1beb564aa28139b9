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
#include "ui/overlays/TipManager.h"
#include "ui/overlays/TipPlacement.h"
#include "ui/widgets/meters/TopMeterContainer.h"

namespace {

struct TipCase {
    const char* title;
    TipKey key;
};

class DemoTips : public demotest::DemoScreenFixture, public testing::WithParamInterface<TipCase> {};

TEST_P(DemoTips, TheBubbleStandsBesideItsControlInsideTheWindow) {
    const TipCase& c = GetParam();
    SCOPED_TRACE(c.title);
    const auto& parent = demo::DemoSeed::parentLogin();
    auto settled = [this] { return settle(30.0); };
    ASSERT_EQ(ScreenEntry::signIn(parent.email, parent.password, settled), "");
    ASSERT_TRUE(ScreenEntry::enter(c.title, settled));
    ASSERT_TRUE(showTitle(c.title, 10.0));
    driver.seconds(1.0);

    auto* bubble = TipManager::getInstance()->getChildByTag<TipPopUpBox>(c.key);
    ASSERT_NE(bubble, nullptr) << "the first visit shows the tip";
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Rect body = TipPlacement::windowBox(*bubble->getBackground());
    const engine::Rect target = bubble->getTargetBox();
    EXPECT_GT(target.size.width, 0.f);
    EXPECT_GT(target.size.height, 0.f);
    EXPECT_FALSE(body.intersectsRect(target)) << "the bubble covers what it explains";
    EXPECT_GE(body.getMinX(), -0.5f);
    EXPECT_GE(body.getMinY(), -0.5f);
    EXPECT_LE(body.getMaxX(), win.width + 0.5f);
    EXPECT_LE(body.getMaxY(), win.height + 0.5f);

    // The screen's other controls and meters: all but the target, what it holds and what holds it.
    const auto tips = TipManager::getInstance();
    std::vector<engine::Rect> others;
    for (const engine::Rect& box : TipPlacement::controlsUnder(*running(), nullptr, tips.get())) {
        const bool held = target.containsPoint({box.getMinX() + 0.5f, box.getMinY() + 0.5f}) &&
                          target.containsPoint({box.getMaxX() - 0.5f, box.getMaxY() - 0.5f});
        const bool holds = box.containsPoint({target.getMinX() + 0.5f, target.getMinY() + 0.5f}) &&
                           box.containsPoint({target.getMaxX() - 0.5f, target.getMaxY() - 0.5f});
        if (!held && !holds)
            others.push_back(box);
    }
    EXPECT_FALSE(others.empty()) << "the screen shows other controls";
    if (auto* chores = dynamic_cast<ParentChoresManagementScene*>(shownScreen())) {
        ASSERT_NE(chores->getYtdMeter(), nullptr);
        others.push_back(TipPlacement::windowBox(*chores->getYtdMeter()));
    }
    for (const engine::Rect& other : others) {
        const float w = std::min(body.getMaxX(), other.getMaxX()) - std::max(body.getMinX(), other.getMinX());
        const float h = std::min(body.getMaxY(), other.getMaxY()) - std::max(body.getMinY(), other.getMinY());
        EXPECT_FALSE(w > 0.5f && h > 0.5f)
            << "the bubble covers a control at " << other.getMinX() << "," << other.getMinY() << " "
            << other.size.width << "x" << other.size.height;
    }
}

INSTANTIATE_TEST_SUITE_P(FirstVisits, DemoTips,
                         testing::Values(TipCase{"Parent Home", TK_ParentHome},
                                         TipCase{"Parent Chores Management", TK_ParentChores},
                                         TipCase{"Resources", TK_ParentResources},
                                         TipCase{"Chores", TK_PlayerChores},
                                         TipCase{"Reconcile", TK_Reconcile}),
                         [](const testing::TestParamInfo<TipCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

}  // namespace
