#include <gtest/gtest.h>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/scene/Node.h"
#include "support/FrameDriver.h"

TEST(UITools, WindowMetrics) {
    testkit::FrameDriver driver;
    struct Case {
        float w, h;
        bool tall;
        float boxW, boxH, topBar, top;
    } cases[] = {
        {1080, 1920, false, 1080, 1920, 158.4f, 1920},
        {1080, 2340, true, 1080, 1920, 280.8f, 2252.25f},
        {1536, 2048, false, 1152, 2048, 168.96f, 2048},
        {2048, 1536, false, 864, 1536, 126.72f, 1536},
    };
    for (const Case& c : cases) {
        driver.director().setWinSize({c.w, c.h});
        EXPECT_EQ(UITools::getIsTall(), c.tall) << c.w << "x" << c.h;
        engine::Size box = UITools::getScaleScreen();
        EXPECT_NEAR(box.width, c.boxW, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(box.height, c.boxH, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(UITools::getTopBarHeight(), c.topBar, 0.01f);
        EXPECT_NEAR(UITools::getRegularBarHeight(), 0.0825f * c.h, 0.01f);
        EXPECT_NEAR(UITools::getTopOfScreen(), c.top, 0.01f);
    }
}

TEST(NodeTools, VisibleOnlyWhenEveryAncestorIs) {
    auto root = engine::Node::create(), mid = engine::Node::create(), leaf = engine::Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(NodeTools::isVisible(leaf.get()));
    root->setVisible(false);
    EXPECT_FALSE(NodeTools::isVisible(leaf.get()));
    EXPECT_FALSE(NodeTools::isVisible(root.get()));
    root->setVisible(true);
    leaf->setVisible(false);
    EXPECT_FALSE(NodeTools::isVisible(leaf.get()));
    EXPECT_TRUE(NodeTools::isVisible(mid.get()));
    EXPECT_FALSE(NodeTools::isVisible(nullptr));
}
