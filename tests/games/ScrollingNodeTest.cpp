// The wardrobe shelf: its tile grid and claims, and its drags, taps and flings under simulated touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "games/kit/ScrollingNode.h"
#include "support/WidgetTest.h"

using namespace engine;

namespace {

class ScrollingNodeTest : public testkit::WidgetTest {
  protected:
    // A shelf on the window at y = 800, `w` by `h`, with tiles of `tile`.
    std::shared_ptr<ScrollingNode> shelf(float w, float h, Size tile = {100, 100}) {
        auto s = ScrollingNode::create([this](Node*) { ++taps; });
        EXPECT_TRUE(s);
        s->setPosition(0, 800);
        s->setScrollerSize({w, h});
        s->setTileSize(tile);
        scene->addChild(s);
        return s;
    }
    int swipes() const {
        auto f = audio->effectFiles();
        return int(std::count(f.begin(), f.end(), "menuswipe.mp3"));
    }
    int taps = 0;
};

bool near(const Vec2& a, const Vec2& b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}

}  // namespace

TEST_F(ScrollingNodeTest, GridOfFiveColumnsAndTwoRowsWithItsGap) {
    auto s = shelf(560, 230);
    ASSERT_EQ(s->getCols(), 5);
    ASSERT_EQ(s->getRows(), 2);
    const float xs[] = {10, 120, 230, 340, 450};
    const float ys[] = {10, 120};
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 2; ++r) {
            const ScrollingTile* t = s->tileAt(c, r);
            ASSERT_TRUE(t);
            EXPECT_TRUE(near(t->getPosition(), {xs[c], ys[r]})) << c << "," << r;
            EXPECT_EQ(t->getCol(), c);
            EXPECT_EQ(t->getRow(), r);
            EXPECT_FALSE(t->getOccupied());
        }
}

TEST_F(ScrollingNodeTest, ClaimsInColumnOrderAndRefusalsMarkNothing) {
    auto s = shelf(560, 230);
    EXPECT_TRUE(near(s->getNextEmptyTile(), {10, 10}));
    EXPECT_TRUE(near(s->getNextEmptyTile(), {10, 120}));
    EXPECT_TRUE(near(s->getNextEmptyTile(), {120, 10}));

    // Column 0 full: a double takes column 1 row 0 and marks column 2 row 0.
    s->freeAllTiles();
    s->getNextEmptyTile();
    s->getNextEmptyTile();
    EXPECT_TRUE(near(s->getNextEmptyDoubleTile(), {120, 10}));
    EXPECT_TRUE(s->tileAt(2, 0)->getOccupied());
    EXPECT_FALSE(s->tileAt(1, 1)->getOccupied());

    // Only the last two columns free: no triple, nothing marked.
    s->freeAllTiles();
    for (int i = 0; i < 6; ++i) s->getNextEmptyTile();
    EXPECT_TRUE(near(s->getNextEmptyTripleTile(), {0, 0}));
    for (int c = 3; c < 5; ++c)
        for (int r = 0; r < 2; ++r) EXPECT_FALSE(s->tileAt(c, r)->getOccupied());
    // The doubles still fit there, then nothing does.
    EXPECT_TRUE(near(s->getNextEmptyDoubleTile(), {340, 10}));
    EXPECT_TRUE(near(s->getNextEmptyDoubleTile(), {340, 120}));
    EXPECT_TRUE(near(s->getNextEmptyDoubleTile(), {0, 0}));
    EXPECT_TRUE(near(s->getNextEmptyTile(), {0, 0}));
}

TEST_F(ScrollingNodeTest, ShelfSmallerThanOneTileHasNoRoom) {
    auto s = shelf(90, 90);
    EXPECT_EQ(s->getCols(), 0);
    EXPECT_EQ(s->getRows(), 0);
    EXPECT_TRUE(near(s->getNextEmptyTile(), {0, 0}));
    EXPECT_TRUE(near(s->getNextEmptyDoubleTile(), {0, 0}));
    EXPECT_TRUE(near(s->getNextEmptyTripleTile(), {0, 0}));
}

TEST_F(ScrollingNodeTest, DragThatEndsNearItsStartIsATap) {
    auto s = shelf(2000, 300);
    ASSERT_FLOAT_EQ(s->getMinX(), 1080.f - 2000.f);
    const float th = s->getSwipeThreshold();
    ASSERT_FLOAT_EQ(th, 0.02f * 1080.f);
    ASSERT_TRUE(touch.begin({500, 900}));
    touch.drag({200, 900}, 6, &driver);
    EXPECT_LT(s->getScrollNode()->getPositionX(), -200.f);  // it followed in steps
    touch.drag({500 + 0.01f * 1080.f, 900}, 6, &driver);
    touch.end();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(near(s->getLastTouch(), {500 + 0.01f * 1080.f, 900}));
    EXPECT_EQ(swipes(), 1);  // once per touch, however many steps
    // A drag that ends away from its start is not.
    ASSERT_TRUE(touch.begin({500, 900}));
    touch.drag({300, 900}, 4, &driver);
    touch.end();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(near(s->getLastTouch(), {0, 0}));
    EXPECT_EQ(swipes(), 2);
    // Touches far above or below the shelf are not its own.
    EXPECT_FALSE(touch.begin({500, 1500}, 1));
}

TEST_F(ScrollingNodeTest, FlingStopsAtTheBoundAndLastsAtLeastAFifth) {
    auto s = shelf(2000, 300);
    Node* layer = s->getScrollNode();
    layer->setPosition(-300, 0);
    ASSERT_TRUE(touch.begin({300, 900}));
    touch.drag({500, 900}, 4, &driver);  // four steps of 50 to the right
    touch.end();
    driver.seconds(1.5);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 0.f);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);

    // A tiny fling: a single step just past the threshold.
    layer->setPosition(-500, 0);
    ASSERT_TRUE(touch.begin({500, 900}));
    touch.move({470, 900});
    touch.end();
    EXPECT_FLOAT_EQ(s->getLastFlingSeconds(), 0.2f);
    driver.seconds(0.15);
    EXPECT_GT(layer->getNumberOfRunningActions(), 0u);
    driver.seconds(0.1);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -530.f - 18.f);

    // No range to scroll: the shortest fling, no division by zero.
    s->setMinAndMaxX(0, 0);
    layer->setPosition(0, 0);
    ASSERT_TRUE(touch.begin({500, 900}));
    touch.move({400, 900});
    touch.end();
    EXPECT_FLOAT_EQ(s->getLastFlingSeconds(), 0.2f);
    driver.seconds(0.3);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 0.f);
}

TEST_F(ScrollingNodeTest, NoScrollWhileABoxHoldsATouch) {
    auto s = shelf(2000, 300);
    auto box = Node::create();
    box->setTag(ScrollingNode::kBusyTag);
    s->getScrollNode()->addChild(box);
    EXPECT_FALSE(touch.begin({500, 900}, 1));
    touch.drag({200, 900}, 5, &driver, 1);
    touch.end(1);
    EXPECT_FLOAT_EQ(s->getScrollNode()->getPositionX(), 0.f);
    EXPECT_EQ(taps, 0);
    box->setTag(0);
    EXPECT_TRUE(touch.begin({500, 900}, 2));
}

TEST_F(ScrollingNodeTest, ProgrammaticScrollsClampTheLayerNotTheItem) {
    auto s = shelf(2000, 300);
    auto item = Node::create();
    item->setPosition(100, 50);
    s->getScrollNode()->addChild(item);
    s->scrollByWithItem(-50, 0.2f, item.get());  // would pass maxX
    driver.seconds(0.3);
    EXPECT_FLOAT_EQ(s->getScrollNode()->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(item->getPositionX(), 50.f);
    s->scrollBy(300, 0.2f);
    driver.seconds(0.3);
    EXPECT_FLOAT_EQ(s->getScrollNode()->getPositionX(), -300.f);
    s->scrollBy(5000, 0.2f);
    driver.seconds(0.3);
    EXPECT_FLOAT_EQ(s->getScrollNode()->getPositionX(), -920.f);
    s->nudgeRight();
    driver.seconds(0.5);
    EXPECT_NEAR(s->getScrollNode()->getPositionX(), -920.f + 100.f, 1e-2);
}
