// The goal stand and the goal mascot: the body's growth inside the outline from its lower edge, the
// money box's limits, and the blinking that holds still during a screen transition.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "support/WidgetTest.h"
#include "ui/widgets/goals/GoalSnoutly.h"
#include "ui/widgets/goals/GoalStandNode.h"
#include "ui/widgets/text/MoneyEditBox.h"

using namespace engine;

namespace {

class GoalStandTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<GoalSnoutly> pig(float percent) {
        auto node = GoalSnoutly::create(percent);
        EXPECT_TRUE(node);
        node->setContentSize(Size(600, 400));
        node->setPosition(540, 960);
        scene->addChild(node);
        return node;
    }
};

TEST_F(GoalStandTest, TheBodyGrowsFromTheOutlinesLowerEdge) {
    struct Case {
        float percent;
        float fill;  // of the outline's scale
    } cases[] = {{0, 0.01f}, {100, 1.f}, {-20, 0.01f}, {50, 0.01f + 0.99f * 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        auto node = pig(0);
        ASSERT_TRUE(SpriteFrameCache::getInstance().hasSpriteFrame(GoalSnoutly::kBodyFrame));
        node->setPercent(c.percent);
        EXPECT_GE(node->getPercent(), 0.f) << "a negative percent shows as 0";
        Sprite* outline = node->getOutline();
        Sprite* body = node->getBody();
        ASSERT_TRUE(outline && body);
        // The growth starts over from 1 %.
        EXPECT_NEAR(body->getScaleX(), outline->getScaleX() * 0.01f, 1e-4f);
        driver.seconds(0.3);
        EXPECT_NEAR(body->getScaleX(), outline->getScaleX() * c.fill, 1e-4f);
        EXPECT_NEAR(body->getScaleY(), outline->getScaleY() * c.fill, 1e-4f);
        const Rect outlineBox = outline->getBoundingBox(), bodyBox = body->getBoundingBox();
        EXPECT_NEAR(bodyBox.getMinY(), outlineBox.getMinY(), 0.01f) << "stands on the outline's lower edge";
        EXPECT_NEAR(bodyBox.getMidX(), outlineBox.getMidX(), 0.01f);
        if (c.percent == 100) {
            EXPECT_NEAR(bodyBox.size.width, outlineBox.size.width, 0.01f);
            EXPECT_NEAR(bodyBox.size.height, outlineBox.size.height, 0.01f);
        }
        node->removeFromParent();
    }
}

TEST_F(GoalStandTest, EyesAlternateAndHoldDuringATransition) {
    auto node = pig(40);
    node->unscheduleUpdate();  // driven by hand below, to the hundredth of a second
    EXPECT_FALSE(node->getIsBlinking());
    node->update(2.14f);
    EXPECT_FALSE(node->getIsBlinking());
    node->update(0.02f);
    EXPECT_TRUE(node->getIsBlinking()) << "closed after 2.15 s open";
    node->update(0.24f);
    EXPECT_TRUE(node->getIsBlinking());
    node->update(0.02f);
    EXPECT_FALSE(node->getIsBlinking()) << "open after 0.25 s closed";

    node->update(2.0f);
    SceneManager::setIsTransition(true);
    node->update(5.0f);
    EXPECT_FALSE(node->getIsBlinking());
    EXPECT_NEAR(node->getBlinkTimer(), 2.0f, 1e-5f) << "the timer stands still";
    SceneManager::setIsTransition(false);
    node->update(0.2f);
    EXPECT_TRUE(node->getIsBlinking());
}

TEST_F(GoalStandTest, TheMoneyBoxShowsTheGoalWithinItsLimits) {
    auto stand = GoalStandNode::create();
    ASSERT_TRUE(stand);
    stand->setContentSize(Size(900, 1000));
    stand->setPosition(540, 900);
    scene->addChild(stand);
    struct Case {
        float amount;
        const char* shown;
    } cases[] = {{25000, "$10000.00"}, {-3, "$0.00"}, {1234.5f, "$1234.50"}};
    for (const auto& c : cases) {
        stand->setAmount(c.amount);
        ASSERT_TRUE(stand->getMoneyBox());
        EXPECT_EQ(stand->getMoneyBox()->getEditBox()->getText(), c.shown);
    }
    // A new layout makes a new money box, so the amount is set again after the size.
    stand->setContentSize(Size(800, 1000));
    EXPECT_DOUBLE_EQ(stand->getMoneyBox()->getAmount(), 0.0);

    // The money box meets the top of the area, the base plate the bottom, and the pole joins them.
    const Rect box = stand->getMoneyBoxRect();
    EXPECT_NEAR(box.getMaxY(), 500.f, 0.5f);
    EXPECT_NEAR(box.size.width, 640.f, 0.5f);
    EXPECT_NEAR(stand->getBase()->getBoundingBox().getMinY(), -500.f, 0.5f);
    EXPECT_NEAR(stand->getTopOfScale(), 900.f - 500.f + 80.f, 0.5f);
    EXPECT_NEAR(stand->getPole()->getBoundingBox().getMaxY(), box.getMinY(), 0.5f);
}

}  // namespace
