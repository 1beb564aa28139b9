// The first-visit tips of the demo family's screens, each opened as the headless host opens it: every
// bubble stands inside the window beside what it explains, never over it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "DemoScreenFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "host/common/ScreenEntry.h"
#include "ui/overlays/TipManager.h"
#include "ui/overlays/TipPlacement.h"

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
