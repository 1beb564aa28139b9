/*
 * Runs the scene director through page turns and slides on a test clock, checking life-cycle
 * calls, input, ownership and drawn pixels. A test usually puts one scene on with runWithScene,
 * hands replaceScene a transition wrapped round the next scene, then steps the driver and reads
 * the counters its probe nodes kept. While the transition runs, it is itself the director's
 * running scene; the wrapped scene takes that place once the time is up. The director is a single
 * shared instance, so a test with several cases carries its running scene from one case to the
 * next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionMoveInT.h"
#include "engine/scene/TransitionPageTurn.h"
#include "support/FrameDriver.h"
#include "support/RenderProbe.h"
#include "support/TouchInjector.h"

using engine::Scene;
using engine::Vec2;

namespace {

// Counts the life-cycle calls the director makes.
class Probe : public engine::Node {
  public:
    int entered = 0, finished = 0, exited = 0;
    void onEnter() override {
        Node::onEnter();
        ++entered;
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        ++finished;
    }
    void onExit() override {
        Node::onExit();
        ++exited;
    }
};

// A scene with one probe that counts its life-cycle calls and the input it receives. Both
// listeners capture this, so a Screen must not be copied or moved, and must still exist whenever
// input is sent to its probe.
struct Screen {
    std::shared_ptr<Scene> scene = Scene::create();
    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
    int touches = 0, keys = 0;

    Screen() {
        scene->addChild(probe);
        // Large enough to contain the point (100, 100) that the input test taps.
        probe->setContentSize({960, 640});
        auto touch = engine::EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        // The comma expression counts the touch and then yields true, which claims it.
        touch->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++touches, true; };
        probe->getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, probe.get());
        auto key = engine::EventListenerKeyboard::create();
        key->onKeyReleased = [this](engine::KeyCode, engine::Event*) { ++keys; };
        probe->getEventDispatcher().addEventListenerWithSceneGraphPriority(key, probe.get());
    }
};

using MakeTransition = std::function<std::shared_ptr<Scene>(const std::shared_ptr<Scene>&)>;

// The length stands both in seconds and inside make; change the two together, because the checks
// step the clock by seconds alone.
struct Case {
    const char* name;
    float seconds;
    MakeTransition make;
};

const Case kCases[] = {
    {"page turn forwards", 0.5f, [](auto& s) { return engine::TransitionPageTurn::create(0.5f, s, false); }},
    {"page turn backwards", 0.5f, [](auto& s) { return engine::TransitionPageTurn::create(0.5f, s, true); }},
    {"slide in from the top", 1.0f, [](auto& s) { return engine::TransitionMoveInT::create(1.0f, s); }},
};

class TransitionTest : public ::testing::Test {
  protected:
    testkit::FrameDriver driver;
    testkit::TouchInjector input;
    engine::Director& director = *engine::Director::getInstance();
};

}  // namespace

TEST_F(TransitionTest, NewSceneRunsOnlyAfterTheTransitionsTime) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // New screens on each pass start the counters at zero.
        Screen from, to;
        director.runWithScene(from.scene);
        director.replaceScene(c.make(to.scene));

        EXPECT_TRUE(director.isInTransition());
        EXPECT_NE(director.getRunningScene(), to.scene);
        EXPECT_EQ(to.probe->entered, 1);  // in the stage, so its schedules and actions run
        EXPECT_EQ(to.probe->finished, 0);
        EXPECT_EQ(from.probe->exited, 0);

        // Stops 0.05 s short of the end: at 0.45 s for the page turns and 0.95 s for the slide.
        // The next step then lands on the end itself.
        driver.seconds(c.seconds - 0.05);
        EXPECT_TRUE(director.isInTransition());
        EXPECT_EQ(to.probe->finished, 0);

        driver.seconds(0.05);
        EXPECT_FALSE(director.isInTransition());
        EXPECT_EQ(director.getRunningScene(), to.scene);
        EXPECT_EQ(to.probe->entered, 1);
        EXPECT_EQ(to.probe->finished, 1);
        EXPECT_EQ(from.probe->exited, 1);
    }
}

TEST_F(TransitionTest, TouchesAndKeysAreRefusedWhileItRuns) {
    Screen from, to;
    director.runWithScene(from.scene);
    director.replaceScene(engine::TransitionPageTurn::create(0.5f, to.scene, false));
    // Half of the 0.5 s turn; the second 0.25 s below completes it.
    driver.seconds(0.25);
    EXPECT_FALSE(input.tap({100, 100}));
    input.backKey();
    // No count can be negative, so a sum of zero means neither scene saw a touch or a key.
    EXPECT_EQ(from.touches + to.touches + from.keys + to.keys, 0);

    driver.seconds(0.25);
    EXPECT_TRUE(input.tap({100, 100}));
    input.backKey();
    EXPECT_EQ(to.touches, 1);
    EXPECT_EQ(to.keys, 1);
    EXPECT_EQ(from.touches, 0);
}

TEST_F(TransitionTest, MovedNodeSurvivesAndTheOldSceneIsReleased) {
    // A weak pointer, so that watching the old scene does not keep it alive.
    std::weak_ptr<Scene> oldScene;
    auto keeper = engine::Node::create();  // held by a static in the app (the data manager)
    int checks = 0;
    {
        // Declared in an inner block so that the test's own references are gone before the
        // transition ends; after that only the engine could still hold the old scene.
        Screen from, to;
        oldScene = from.scene;
        from.scene->addChild(keeper, 10000);
        director.runWithScene(from.scene);
        keeper->schedule([&](float) { ++checks; }, 0.2f, "checkState");
        driver.seconds(0.5);
        ASSERT_GT(checks, 0);

        // Passing false keeps the node's schedules; a cleanup would drop "checkState" and the
        // count at the end would stand still. The node has to leave its old parent before it can
        // be added to another.
        keeper->removeFromParentAndCleanup(false);
        to.scene->addChild(keeper, 10000);
        director.replaceScene(engine::TransitionMoveInT::create(1.0f, to.scene));
    }
    driver.seconds(1.0);
    EXPECT_TRUE(oldScene.expired());
    EXPECT_EQ(keeper->getParent(), director.getRunningScene().get());
    EXPECT_TRUE(keeper->isRunning());
    int before = checks;
    driver.seconds(1.0);
    // One second holds five ticks of 0.2 s; asking for four leaves room for one that falls just
    // outside the window.
    EXPECT_GE(checks - before, 4);
}

TEST_F(TransitionTest, ReplaceDuringATransitionCompletesItFirst) {
    Screen a, b, c;
    std::weak_ptr<Scene> weakA = a.scene, weakB = b.scene;
    director.runWithScene(a.scene);
    director.replaceScene(engine::TransitionPageTurn::create(0.5f, b.scene, true));
    driver.seconds(0.1);
    // Only 0.1 s of the 0.5 s has passed. The pending turn is brought to its end first, so b gets
    // its finish call and then its exit, although it never ran alone.
    director.replaceScene(c.scene);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(director.getRunningScene(), c.scene);
    EXPECT_EQ(b.probe->finished, 1);
    EXPECT_EQ(b.probe->exited, 1);
    // Drops the test's own references; the probes stay with their screens, but they do not hold
    // the scenes.
    a.scene.reset();
    b.scene.reset();
    EXPECT_TRUE(weakA.expired());
    EXPECT_TRUE(weakB.expired());
}

TEST_F(TransitionTest, TransitionStartedInsideAFrameCountsFromTheNextOne) {
    Screen from, to;
    director.runWithScene(from.scene);
    // With a delay of 0 the callback runs inside the next frame, which puts replaceScene in the
    // middle of an update.
    from.probe->scheduleOnce(
        [&](float) { director.replaceScene(engine::TransitionPageTurn::create(0.5f, to.scene, false)); }, 0.f,
        "switch");
    driver.frame(0.4f);  // runs the switch; this frame's time is not the transition's
    EXPECT_TRUE(director.isInTransition());
    // Had the switching frame counted, 0.4 + 0.4 would have passed 0.5 and ended the turn here.
    // Counted from this frame, the time is 0.4, and the 0.1 below completes it.
    driver.frame(0.4f);
    EXPECT_TRUE(director.isInTransition());
    driver.frame(0.1f);
    EXPECT_EQ(director.getRunningScene(), to.scene);
}

TEST_F(TransitionTest, FirstSceneThroughATransitionStartsAtOnce) {
    Screen first;
    // Nothing is on show to slide over, so the wrapped scene is run directly and the transition's
    // second is not waited for.
    director.replaceScene(engine::TransitionMoveInT::create(1.0f, first.scene));
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(director.getRunningScene(), first.scene);
    EXPECT_EQ(first.probe->finished, 1);
}

TEST_F(TransitionTest, SlideInDrawsTheNewSceneComingDownOverTheOld) {
    const engine::Color4B red(255, 0, 0, 255), green(0, 255, 0, 255);
    // The window, the layers and the render probe are all 100 by 100, so probe coordinates equal
    // scene units.
    director.setWinSize({100, 100});
    auto from = Scene::create(), to = Scene::create();
    from->addChild(engine::ColorLayer::create(green, 100, 100));
    to->addChild(engine::ColorLayer::create(red, 100, 100));
    director.runWithScene(from);
    auto transition = engine::TransitionMoveInT::create(1.0f, to);
    director.replaceScene(transition);
    // Halfway through, the red scene has come part of the way down: y grows upwards, so red is
    // expected at 75 and green still at 25.
    driver.seconds(0.5);
    testkit::RenderProbe probe(100, 100);
    probe.render(*director.getRunningScene());
    EXPECT_EQ(probe.at(50, 75), red);
    EXPECT_EQ(probe.at(50, 25), green);

    // A page turn forwards shows the new scene where the old page has turned away.
    driver.seconds(0.5);
    // The slide is complete by now and red is on show, so a green scene can be told apart from the
    // page turning away.
    auto third = Scene::create();
    third->addChild(engine::ColorLayer::create(green, 100, 100));
    director.replaceScene(engine::TransitionPageTurn::create(1.0f, third, false));
    driver.seconds(0.5);
    probe.render(*director.getRunningScene());
    EXPECT_EQ(probe.at(10, 50), red);    // the old page still covers the left
    EXPECT_EQ(probe.at(95, 50), green);  // the new scene shows on the right
}
