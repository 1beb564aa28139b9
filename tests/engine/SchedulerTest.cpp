/*
 * Checks when scheduled callbacks run, in what order, and what stops or holds them. The fixture
 * starts a driver with an empty running scene; a test hangs nodes in it, schedules callbacks that
 * write to a shared log, then moves time on in frames or seconds and compares the log. Time passes
 * just when the driver is told to, so the results do not depend on the wall clock. A node's
 * schedules count only while it is in the running scene and not paused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"

using engine::Node;

namespace {

struct SchedulerTest : ::testing::Test {
    testkit::FrameDriver driver;
    // Declared after the driver, which its initializer uses; swapping the two would call into a
    // driver not yet built.
    std::shared_ptr<engine::Scene> scene = driver.runEmptyScene();
    std::vector<std::string> log;

    std::shared_ptr<Node> addNode() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
    // Copies the text into the callback but reaches the log through the fixture, so the callback
    // must not run after the test has ended.
    engine::SchedulerCallback note(const std::string& what) {
        return [this, what](float) { log.push_back(what); };
    }
};

// Keeps the step of the latest update as well as the count, so a test can tell that the frame's
// own time is passed on.
struct UpdatingNode : Node {
    int updates = 0;
    float lastDt = 0.f;
    void update(float dt) override {
        ++updates;
        lastDt = dt;
    }
};

}  // namespace

TEST_F(SchedulerTest, OnceRunsOnTheFrameItFallsDue) {
    auto n = addNode();
    n->scheduleOnce(note("once"), 0.2f, "k");
    EXPECT_TRUE(n->isScheduled("k"));
    driver.frames(11);
    EXPECT_TRUE(log.empty());
    driver.frame();  // 12 frames of 1/60 s make 0.2 s
    EXPECT_EQ(log, std::vector<std::string>{"once"});
    EXPECT_FALSE(n->isScheduled("k"));
    driver.seconds(1.0);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SchedulerTest, RepeatingKeepsItsIntervalAndRepeatCount) {
    auto n = addNode();
    int every = 0, counted = 0;
    n->schedule(
        [&](float dt) {
            ++every;
            // The callback gets its interval of 0.5 s, not the 1/60 s of the frame it happens to
            // run in.
            EXPECT_FLOAT_EQ(dt, 0.5f);
        },
        0.5f, "every");
    // The 2 counts repeats after the first run, so there are three runs in all, and the key is
    // free again after the last.
    n->schedule([&](float) { ++counted; }, 0.1f, 2, 0.3f, "counted");  // at 0.3, 0.4, 0.5
    driver.seconds(3.0);
    EXPECT_EQ(every, 6);
    EXPECT_EQ(counted, 3);
    EXPECT_TRUE(n->isScheduled("every"));
    EXPECT_FALSE(n->isScheduled("counted"));
}

TEST_F(SchedulerTest, DueInOneTickRunInDueOrderThenInOrderMade) {
    auto a = addNode(), b = addNode();
    b->scheduleOnce(note("b 0.3"), 0.3f, "x");
    a->scheduleOnce(note("a 0.2"), 0.2f, "x");
    a->scheduleOnce(note("a 0.3"), 0.3f, "y");
    b->scheduleOnce(note("b 0.25"), 0.25f, "y");
    // One long frame makes all four due together. They run by due time, and at 0.3 b goes before a
    // because it was scheduled first.
    driver.frame(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a 0.2", "b 0.25", "b 0.3", "a 0.3"}));
}

TEST_F(SchedulerTest, EqualDelaysMadeAtDifferentTimesShareADueTime) {
    auto n = addNode();
    n->scheduleOnce(note("first"), 0.3f, "first");
    driver.frame(0.1f);
    n->scheduleOnce(note("second"), 0.2f, "second");
    // Both fall due at 0.3 s, the second as 0.1 + 0.2. The tie goes to the one made earlier, not
    // to the one with the shorter delay.
    driver.frame(0.4f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SchedulerTest, SchedulesOutsideTheRunningSceneWaitUntilTheNodeEnters) {
    auto n = Node::create();
    n->scheduleOnce(note("fired"), 0.2f, "k");
    // A full second passes, five times the delay, without using up any of it, because the node has
    // not entered yet.
    driver.seconds(1.0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(n->isScheduled("k"));
    scene->addChild(n);  // the 0.2 s count starts now
    driver.frames(11);
    EXPECT_TRUE(log.empty());
    driver.frame();
    EXPECT_EQ(log, std::vector<std::string>{"fired"});
}

TEST_F(SchedulerTest, RemovalWithoutCleanupPausesAndKeepsTheTimeLeft) {
    auto n = addNode();
    n->scheduleOnce(note("fired"), 0.5f, "k");
    driver.seconds(0.3);
    // 0.3 s of the 0.5 s are used up, leaving 0.2 s. The 2 s spent outside do not count, so after
    // the return 0.19 s is too short and another 0.02 s is enough.
    n->removeFromParentAndCleanup(false);
    driver.seconds(2.0);
    EXPECT_TRUE(log.empty());
    scene->addChild(n);
    driver.seconds(0.19);
    EXPECT_TRUE(log.empty());
    driver.seconds(0.02);
    EXPECT_EQ(log, std::vector<std::string>{"fired"});

    // With clean-up, the schedules go.
    n->schedule(note("again"), 0.1f, "again");
    n->removeFromParent();
    EXPECT_FALSE(n->isScheduled("again"));
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfAndScheduleItsKeyAgain) {
    auto n = addNode();
    int calls = 0;
    n->schedule(
        [&](float) {
            ++calls;
            // The callback still uses its captures after dropping its own schedule, so the
            // scheduler has to keep the running function alive until it returns.
            n->unschedule("check");
            if (calls < 3)
                n->schedule([&](float) { log.push_back("re-armed"); }, 0.5f, "check");
        },
        0.5f, "check");
    driver.seconds(0.5);
    EXPECT_EQ(calls, 1);
    // The key belongs to the new schedule now. Ending the old one after its callback must not take
    // the new one with it, and the new 0.5 s count from here.
    EXPECT_TRUE(n->isScheduled("check"));
    driver.seconds(0.5);
    EXPECT_EQ(log, std::vector<std::string>{"re-armed"});
}

TEST_F(SchedulerTest, ZeroDelayMadeInsideACallbackRunsNextTick) {
    auto n = addNode();
    n->scheduleOnce(
        [&](float) {
            log.push_back("outer");
            // Waiting for the next tick keeps a callback that re-arms itself with no delay from
            // looping forever inside one frame.
            n->scheduleOnce(note("inner"), 0.f, "inner");
        },
        0.f, "outer");
    driver.frame();
    EXPECT_EQ(log, std::vector<std::string>{"outer"});
    driver.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(SchedulerTest, ACallbackMayRemoveItsNodeAndItsParent) {
    auto parent = addNode();
    auto child = Node::create();
    parent->addChild(child);
    std::weak_ptr<Node> weakParent = parent, weakChild = child;
    // A raw pointer, as a captured shared pointer would itself keep the child alive and hide
    // whether the scheduler does.
    Node* raw = child.get();
    child->scheduleOnce(
        [raw, this](float) {
            raw->getParent()->removeFromParent();
            // The node is still valid for the rest of its callback.
            log.push_back(raw->isRunning() ? "running" : "stopped");
        },
        0.1f, "k");
    // Due in the same tick but made later, so it is still waiting when the child removes the
    // parent. It must be dropped, which is why the log holds just "stopped".
    parent->scheduleOnce(note("parent"), 0.1f, "later");
    parent.reset();
    child.reset();
    driver.seconds(0.2);
    EXPECT_EQ(log, std::vector<std::string>{"stopped"});
    EXPECT_TRUE(weakParent.expired());
    EXPECT_TRUE(weakChild.expired());
}

TEST_F(SchedulerTest, UpdateRunsEachFrameBeforeKeyedSchedules) {
    auto n = std::make_shared<UpdatingNode>();
    scene->addChild(n);
    n->scheduleUpdate();
    n->schedule([&](float) { log.push_back(std::to_string(n->updates)); }, 0.f, "after");
    driver.frames(3);
    EXPECT_EQ(n->updates, 3);
    EXPECT_FLOAT_EQ(n->lastDt, 1.f / 60.f);
    // The keyed callback already sees the new count in each frame; had it run before the update,
    // the log would start with "0".
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));
    n->unscheduleAll();  // keeps the update
    driver.frame();
    EXPECT_EQ(n->updates, 4);
    // Unlike unscheduleAll(), this takes the per-frame update away as well, so the count stays at
    // 4.
    n->unscheduleAllCallbacks();
    driver.frame();
    EXPECT_EQ(n->updates, 4);
}

TEST_F(SchedulerTest, PauseHoldsAndResumeContinues) {
    auto n = addNode();
    n->scheduleOnce(note("fired"), 0.2f, "k");
    driver.seconds(0.1);
    n->pause();
    // The pause outlasts the delay many times over, yet the 0.1 s still to go at the pause is what
    // remains after resume().
    driver.seconds(1.0);
    EXPECT_TRUE(log.empty());
    n->resume();
    driver.seconds(0.1);
    EXPECT_EQ(log, std::vector<std::string>{"fired"});
}

TEST_F(SchedulerTest, ReplacingTheSceneStopsItsSchedules) {
    auto n = addNode();
    n->schedule(note("old"), 0.f, "k");
    // The fixture still holds the old scene and the test holds n, so the schedule stops because
    // the scene exits, not because the node is destroyed.
    driver.director().replaceScene(engine::Scene::create("next"));
    driver.frames(2);
    EXPECT_TRUE(log.empty());
}
