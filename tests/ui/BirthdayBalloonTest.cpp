// A birthday balloon: its shuffled colour cycle, its size, and its pop under a touch.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <algorithm>
#include <set>

#include "engine/input/EventListener.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/FrameDriver.h"
#include "support/TestEnvironment.h"
#include "support/TouchInjector.h"
#include "ui/widgets/birthday/BirthdayBalloon.h"

namespace {

// Fixture for the balloon tests. The order in SetUp matters: the asset folder is on the search
// path before a test creates a balloon, and the window is 540 by 960 before the scene starts.
// Members are destroyed in reverse order, so the scene goes first and env last.
class BalloonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
        driver.director().setWinSize({540, 960});
        scene = driver.runEmptyScene();
    }
    testkit::TestEnvironment env;
    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    std::shared_ptr<engine::Scene> scene;
};

}  // namespace

TEST_F(BalloonTest, EachColourOrderIsAPermutationOfTheSix) {
    // Collects the distinct orders. If 720 orders are equally likely, 60 draws give about 57
    // different ones, so the bound of 30 below leaves wide room for chance.
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 60; ++i) {
        auto balloon = BirthdayBalloon::create(96);
        ASSERT_TRUE(balloon);
        std::vector<int> order = balloon->getColourOrder();
        // Sorting a copy keeps the drawn order for the set. The copy equals 0 to 5 only when no
        // colour is missing or repeated.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        orders.insert(order);
    }
    // 60 draws from 720 orders: repeats are rare, a single order would mean no shuffle at all.
    EXPECT_GT(orders.size(), 30u);
}

TEST_F(BalloonTest, TheSpriteIsAsHighAsAskedAndCyclesItsColours) {
    auto balloon = BirthdayBalloon::create(50);
    scene->addChild(balloon);
    auto* sprite = balloon->getSprite();
    EXPECT_NEAR(sprite->getBoundingBox().size.height, 50, 0.01);
    auto& frames = engine::SpriteFrameCache::getInstance();
    auto frameOf = [&](int colour) {
        return frames.getSpriteFrameByName("Balloon" + std::to_string(colour) + ".png");
    };
    const auto& order = balloon->getColourOrder();
    driver.frame();
    EXPECT_TRUE(sprite->isFrameDisplayed(frameOf(order[0])));
    // Each colour shows for 0.45 s, so 1.35 s moves the cycle on by three places, from order[0] to
    // order[3].
    driver.seconds(0.45 * 3);
    EXPECT_TRUE(sprite->isFrameDisplayed(frameOf(order[3])));
    driver.seconds(0.45 * 3);  // a full cycle is 2.7 s
    EXPECT_TRUE(sprite->isFrameDisplayed(frameOf(order[0])));
}

TEST_F(BalloonTest, ATouchOnTheSpritePopsItAndOneJustOutsideReachesTheNodeBelow) {
    auto below = engine::Node::create();
    below->setContentSize({540, 960});
    scene->addChild(below);
    // The catcher covers the whole window and claims what reaches it, so a tap returns true
    // whether or not the balloon was hit. This count is what tells the two cases apart.
    int belowTouches = 0;
    auto catcher = engine::EventListenerTouchOneByOne::create();
    catcher->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++belowTouches;
        return true;
    };
    driver.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(catcher, below.get());

    auto holder = engine::Node::create();
    holder->setPosition(200, 300);
    scene->addChild(holder);
    auto balloon = BirthdayBalloon::create(100);
    balloon->setPosition(20, 40);
    holder->addChild(balloon);
    const engine::Rect box = balloon->getSprite()->getBoundingBox();  // in the balloon's space
    // The balloon's origin in the window: 200 + 20 and 300 + 40, as neither node is scaled or
    // turned. Adding the box's maxima gives its right and top edges.
    const float cx = 220, cy = 340;
    const float right = cx + box.getMaxX(), top = cy + box.getMaxY();

    EXPECT_TRUE(touch.tap({right + 0.5f, cy}));  // claimed, but by the node below
    EXPECT_EQ(belowTouches, 1);
    EXPECT_TRUE(touch.tap({cx, top + 0.5f}));
    EXPECT_EQ(belowTouches, 2);

    // Half a point inside the edge: the count stays at 2, so the balloon took this touch.
    EXPECT_TRUE(touch.tap({right - 0.5f, cy}));
    EXPECT_EQ(belowTouches, 2);
    auto* sprite = balloon->getSprite();
    const float sx = sprite->getScaleX(), sy = sprite->getScaleY();
    driver.seconds(0.2);
    EXPECT_EQ(sprite->getOpacity(), 0);
    // The pop ends at a quarter of the width and three times the height the sprite had before the
    // 0.2 s run.
    EXPECT_NEAR(sprite->getScaleX(), 0.25f * sx, 1e-4);
    EXPECT_NEAR(sprite->getScaleY(), 3.f * sy, 1e-4);
    EXPECT_EQ(balloon->getParent(), holder.get());  // a popped balloon stays in the tree

    // Popped and invisible, it still takes touches on its stretched box.
    EXPECT_TRUE(touch.tap({cx, top + 0.5f}));
    // The same point went to the node below before the pop. With the sprite three times as high it
    // now lies inside the box, so the count does not move.
    EXPECT_EQ(belowTouches, 2);

    // One the greeting has not shown takes none.
    balloon->setVisible(false);
    // A tap on the balloon's own origin now passes through to the node below.
    EXPECT_TRUE(touch.tap({cx, cy}));
    EXPECT_EQ(belowTouches, 3);
}
