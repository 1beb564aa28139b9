#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "support/FrameDriver.h"
#include "support/RenderProbe.h"
#include "support/TouchInjector.h"

using engine::ScrollView;
using engine::Vec2;
using Ev = engine::ScrollView::EventType;

namespace {

// A 200 x 200 view at (100..300, 100..300) on a 200 x 600 container, showing its top.
class ScrollViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = driver.runEmptyScene();
        view = ScrollView::create();
        view->setContentSize({200, 200});
        view->setInnerContainerSize({200, 600});
        view->setPosition(200, 200);
        view->setInertiaScrollEnabled(false);
        view->addEventListener([this](engine::Node*, Ev e) { events.push_back(e); });
        scene->addChild(view);
    }

    float y() const { return view->getInnerContainerPosition().y; }
    bool saw(Ev e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    // The events with the repeated SCROLLING collapsed to one.
    std::vector<Ev> collapsed() const {
        std::vector<Ev> out;
        for (Ev e : events)
            if (out.empty() || !(e == Ev::SCROLLING && out.back() == Ev::SCROLLING))
                out.push_back(e);
        return out;
    }

    testkit::FrameDriver driver;
    testkit::TouchInjector input;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<ScrollView> view;
    std::vector<Ev> events;
};

}  // namespace

TEST_F(ScrollViewTest, StartsAtTheTopOfItsContainer) {
    EXPECT_FLOAT_EQ(y(), -400);
    EXPECT_EQ(view->getInnerContainer()->getParent(), view.get());
    auto child = engine::Node::create();
    view->addChild(child);
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    // The container is never smaller than the view.
    view->setInnerContainerSize({50, 50});
    EXPECT_EQ(view->getInnerContainerSize(), engine::Size(200, 200));
}

TEST_F(ScrollViewTest, DragMovesTheContainerWithinItsBounds) {
    input.begin({200, 200});
    input.drag({200, 300}, 5, &driver);
    EXPECT_FLOAT_EQ(y(), -300);
    input.drag({200, 900}, 10, &driver);  // far past the bottom edge
    EXPECT_FLOAT_EQ(y(), 0);
    input.end();
    EXPECT_EQ(collapsed(), (std::vector<Ev>{Ev::SCROLLING_BEGAN, Ev::SCROLLING, Ev::SCROLL_TO_BOTTOM,
                                            Ev::SCROLLING_ENDED}));
}

TEST_F(ScrollViewTest, WithBounceItIsPulledPastAnEdgeAndSpringsBack) {
    view->setBounceEnabled(true);
    input.begin({200, 250});
    input.drag({200, 150}, 4, &driver);  // pull down past the top: the container follows half way
    EXPECT_FLOAT_EQ(y(), -450);
    input.end();
    EXPECT_FALSE(saw(Ev::SCROLLING_ENDED));  // not before the bounce-back is over
    driver.seconds(0.31);
    EXPECT_FLOAT_EQ(y(), -400);
    // Coming back from beyond the edge is a bounce, not a scroll to the top.
    EXPECT_EQ(collapsed(), (std::vector<Ev>{Ev::SCROLLING_BEGAN, Ev::SCROLLING, Ev::BOUNCE_TOP,
                                            Ev::AUTOSCROLL_ENDED, Ev::SCROLLING_ENDED}));
}

// A finger that lands on an item and moves along the view scrolls it, as on a phone: the item hears
// the touch cancelled and fires nothing; a tap, a jitter, or a move across the view stays the item's.
TEST_F(ScrollViewTest, ADragThatBeginsOnAButtonScrollsAlongTheViewAndTheButtonLetsGo) {
    const struct {
        const char* what;
        Vec2 to;
        int clicks;
        float y;
    } cases[] = {
        {"a tap", {200, 200}, 1, -400},
        {"a jitter", {203, 206}, 1, -400},
        {"a drag up the view", {200, 290}, 0, -310},
        {"a drag across the view", {290, 205}, 0, -400},  // released off the button
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->removeAllChildrenWithCleanup(true);
        view->jumpToTop();
        events.clear();
        auto button = engine::Button::create();
        button->setContentSize({100, 50});
        button->setPosition(100, 500);  // container point; shown at window (200, 200)
        int clicks = 0, cancels = 0;
        button->addClickEventListener([&](engine::Node*) { ++clicks; });
        button->addTouchEventListener([&](engine::Node*, engine::Widget::TouchEventType t) {
            cancels += t == engine::Widget::TouchEventType::CANCELED;
        });
        view->addChild(button);

        EXPECT_TRUE(input.begin({200, 200}));
        input.drag(c.to, 6, &driver);
        input.end();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(cancels, 1 - c.clicks);
        EXPECT_FALSE(button->isHighlighted());
        // Taken over, the content follows the finger from where it landed.
        EXPECT_FLOAT_EQ(y(), c.y);
        EXPECT_EQ(saw(Ev::SCROLLING_ENDED), c.y != -400);
    }
}

TEST_F(ScrollViewTest, AViewInsideThatScrollsTheSameWayKeepsItsDrags) {
    auto inner = ScrollView::create();
    inner->setContentSize({200, 100});
    inner->setInnerContainerSize({200, 400});
    inner->setInertiaScrollEnabled(false);
    inner->setPosition(100, 500);  // container point; shown at window (200, 200)
    auto button = engine::Button::create();
    button->setContentSize({100, 50});
    button->setPosition(100, 350);  // inner container point; shown at window (200, 200)
    inner->addChild(button);
    view->addChild(inner);

    input.begin({200, 200});
    input.drag({200, 260}, 6, &driver);
    input.end();
    EXPECT_FLOAT_EQ(inner->getInnerContainerPosition().y, -240);
    EXPECT_FLOAT_EQ(y(), -400);
}

TEST_F(ScrollViewTest, ChildrenScrolledOutOfSightTakeNoTouch) {
    auto button = engine::Button::create();
    button->setContentSize({100, 50});
    button->setPosition(100, 100);  // container point; shown at window (200, -200): hidden below
    int clicks = 0;
    button->addClickEventListener([&](engine::Node*) { ++clicks; });
    view->addChild(button);
    input.tap({200, 50});  // where the button lies, outside the view
    EXPECT_EQ(clicks, 0);
    view->jumpToBottom();
    EXPECT_TRUE(input.tap({200, 200}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ScrollToTopRunsOverItsTime) {
    view->jumpToBottom();
    ASSERT_FLOAT_EQ(y(), 0);
    view->scrollToTop(1.0f, false);
    driver.seconds(0.5);
    EXPECT_NEAR(y(), -200, 1.0);
    EXPECT_FALSE(saw(Ev::SCROLL_TO_TOP));
    driver.seconds(0.5);
    EXPECT_FLOAT_EQ(y(), -400);
    EXPECT_EQ(collapsed(),
              (std::vector<Ev>{Ev::SCROLLING, Ev::SCROLL_TO_TOP, Ev::AUTOSCROLL_ENDED, Ev::SCROLLING_ENDED}));

    // Attenuated, it covers more than half of the way in the first half of the time.
    view->jumpToBottom();
    view->scrollToTop(1.0f, true);
    driver.seconds(0.5);
    EXPECT_LT(y(), -300);
}

TEST_F(ScrollViewTest, InertiaGlidesOnAfterAQuickRelease) {
    view->setInertiaScrollEnabled(true);
    input.begin({200, 150});
    input.drag({200, 190}, 2, &driver);  // 40 points in two frames: a flick upwards
    input.end();
    float released = y();
    EXPECT_FALSE(saw(Ev::SCROLLING_ENDED));
    driver.seconds(1.0);
    EXPECT_GT(y(), released + 20);
    EXPECT_TRUE(saw(Ev::SCROLLING_ENDED));
}

TEST_F(ScrollViewTest, DisabledOrTouchOffTakesNothing) {
    view->setEnabled(false);
    EXPECT_FALSE(input.tap({200, 200}));
    view->setEnabled(true);
    view->setTouchEnabled(false);
    EXPECT_FALSE(input.tap({200, 200}));
    view->setTouchEnabled(true);
    EXPECT_TRUE(input.tap({200, 200}));
}

TEST_F(ScrollViewTest, HorizontalViewMovesOnlyAcross) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setInnerContainerSize({800, 200});
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
    input.begin({250, 200});
    input.drag({150, 260}, 4, &driver);
    input.end();
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -100);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
}

TEST_F(ScrollViewTest, DrawsOnlyInsideItsViewAndFollowsActions) {
    const engine::Color4B red(255, 0, 0, 255), black(0, 0, 0, 255);
    auto fill = engine::ColorLayer::create(red, 200, 600);
    view->addChild(fill);
    testkit::RenderProbe probe(960, 640);
    probe.render(*scene);
    EXPECT_EQ(probe.at(200, 200), red);
    EXPECT_EQ(probe.at(200, 310), black);  // the container goes on above the view, unseen
    EXPECT_EQ(probe.at(200, 90), black);

    // The container can be moved by actions; a drag goes on from where it is.
    view->getInnerContainer()->runAction(engine::MoveBy::create(0.1f, {0, 150}));
    driver.seconds(0.2);
    EXPECT_FLOAT_EQ(y(), -250);
    input.begin({200, 200});
    input.drag({200, 230}, 3, &driver);
    input.end();
    EXPECT_FLOAT_EQ(y(), -220);
}
