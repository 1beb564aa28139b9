/*
 * Builds small node trees and drives the director tick by tick from the test thread, checking
 * order, ownership, transforms and life-cycle calls. Tests that need a window size, a running
 * scene or ticks make a FrameDriver first; it resets the director as it goes out of scope, so
 * tasks still queued do not reach the next test. Ownership is checked by dropping the local shared
 * pointers and watching weak ones. Tasks posted from any thread run inside driver.frame(), on the
 * test's own thread.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/EngineThread.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"

using engine::Node;
using engine::Vec2;

namespace {

// A false from init() must make createNode hand back null instead of a node that is only half set
// up.
struct FailingNode : Node {
    bool init() override { return false; }
};

// Records its life-cycle calls into a shared journal.
struct JournalNode : Node {
    // Not owned. It has to be set through init() before the node enters, and must outlive the
    // node, since even the destructor writes to it.
    std::vector<std::string>* journal = nullptr;
    bool init(std::vector<std::string>* j) {
        journal = j;
        return true;
    }
    void onEnter() override {
        Node::onEnter();
        journal->push_back(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        journal->push_back(getName() + ":entered");
    }
    // Writes its line before the base call, so a parent's exit stands ahead of the exits of the
    // children the base call takes out: "a:exit", then "late:exit".
    void onExit() override {
        journal->push_back(getName() + ":exit");
        Node::onExit();
    }
    // The body runs before the base class lets go of the children, which puts "a:destroyed" ahead
    // of "late:destroyed".
    ~JournalNode() override { journal->push_back(getName() + ":destroyed"); }
};

// Gives the names in the order the parent stores its children, so one comparison checks the whole
// order.
std::vector<std::string> namesOf(const Node& parent) {
    std::vector<std::string> out;
    for (auto& c : parent.getChildren()) out.push_back(c->getName());
    return out;
}

std::shared_ptr<Node> named(const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    return n;
}

}  // namespace

TEST(Node, CreateReturnsNullWhenInitFails) {
    EXPECT_EQ(engine::createNode<FailingNode>(), nullptr);
    EXPECT_NE(Node::create(), nullptr);
}

TEST(Node, ChildrenAreKeptInZThenInsertionOrder) {
    auto parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    // By z: b at -1, d at 0, then a and c, which share 1 and keep the order they were added in.
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"b", "d", "a", "c"}));

    // A reorder counts as a new arrival within the new z.
    parent->getChildByName("a")->setLocalZOrder(1);
    // The z given is the one a already had, yet the call still moves a behind c.
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"b", "d", "c", "a"}));
    parent->getChildByName("b")->setLocalZOrder(5);
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"d", "c", "a", "b"}));
}

TEST(Node, LookUpByNameAndTagAndRemove) {
    auto parent = Node::create();
    parent->addChild(named("x"), 0, 7);
    parent->addChild(Node::create(), 0, "y");
    EXPECT_EQ(parent->getChildByTag(7)->getName(), "x");
    EXPECT_EQ(parent->getChildByName("y")->getParent(), parent.get());
    EXPECT_EQ(parent->getChildByName("zz"), nullptr);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);

    // A weak pointer watches the child without adding an owner, so it can show whether the removal
    // really frees it.
    std::weak_ptr<Node> weak = parent->getChildByTag(7)->shared_from_this();
    parent->getChildByTag(7)->removeFromParent();
    EXPECT_TRUE(weak.expired());  // the parent held the only reference
    parent->removeChildByName("y");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// A refused addChild changes nothing: c stays with its first parent a, and a does not end up below
// its own child.
TEST(Node, AddChildRefusesASecondParentAndCycles) {
    auto a = Node::create(), b = Node::create(), c = Node::create();
    a->addChild(c);
    b->addChild(c);
    EXPECT_EQ(c->getParent(), a.get());
    c->addChild(a);  // a is c's ancestor
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(c->getChildrenCount(), 0u);
}

TEST(Node, TransformsConvertBetweenNodeAndWorld) {
    auto root = Node::create();
    auto child = Node::create();
    root->setPosition(100, 50);
    root->setScale(2.f);
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);  // clockwise
    root->addChild(child);

    // The child's anchor sits at its position in the parent.
    Vec2 anchorWorld = child->convertToWorldSpace(child->getAnchorPointInPoints());
    // The anchor lies at (10, 10) in the root; scaled by 2 and moved by (100, 50), that is (120,
    // 70).
    EXPECT_TRUE(anchorWorld.fuzzyEquals({120, 70}, 1e-4f));
    // The child's local +x axis points down after a clockwise quarter turn.
    Vec2 right = child->convertToWorldSpace({30, 10});
    // (30, 10) is 10 to the right of the anchor (20, 10). Turned clockwise it is 10 below it, so
    // (10, 0) in the root and (120, 50) in the world.
    EXPECT_TRUE(right.fuzzyEquals({120, 50}, 1e-4f));
    EXPECT_TRUE(child->convertToNodeSpace(right).fuzzyEquals({30, 10}, 1e-4f));
    EXPECT_TRUE(child->convertToNodeSpaceAR(anchorWorld).fuzzyEquals({0, 0}, 1e-4f));

    // The box is in the parent's space, without the root's scale. The quarter turn swaps 40x20
    // into 20x40 around (10, 10), so x starts at 0 and y at -10.
    engine::Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 0.f, 1e-4);
    EXPECT_NEAR(box.origin.y, -10.f, 1e-4);
    EXPECT_NEAR(box.size.width, 20.f, 1e-4);
    EXPECT_NEAR(box.size.height, 40.f, 1e-4);
}

TEST(Node, ScenesCoverTheWindowAndIgnoreTheirAnchor) {
    testkit::FrameDriver driver;
    driver.director().setWinSize({800, 600});
    auto scene = engine::Scene::create("s");
    EXPECT_EQ(scene->getContentSize(), engine::Size(800, 600));
    // The scene's own origin lands on the world's origin, with no shift by a share of its 800x600
    // size.
    EXPECT_TRUE(scene->convertToWorldSpace({0, 0}).fuzzyEquals({0, 0}, 1e-5f));
    driver.director().runWithScene(scene);
    // A running scene follows a later change of the window size too, not just the size it was made
    // with.
    driver.director().setWinSize({1024, 768});
    EXPECT_EQ(scene->getContentSize(), engine::Size(1024, 768));
}

TEST(Node, DisplayedOpacityCascadesOnlyWhereEnabled) {
    auto parent = Node::create(), child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(255);
    // Without the cascade the parent's 128 leaves the child alone; with it the child shows 255 *
    // 128 / 255 = 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST(Director, LifeCycleOfReplacedScenes) {
    testkit::FrameDriver driver;
    // Goes out of scope before the driver does, so both journal nodes have to die with the first
    // scene, while their destructors can still write here.
    std::vector<std::string> journal;
    EXPECT_EQ(driver.director().getRunningScene(), nullptr);

    auto first = engine::Scene::create("first");
    auto a = engine::createNode<JournalNode>(&journal);
    a->setName("a");
    first->addChild(a);
    std::weak_ptr<Node> weakA = a;
    // Leaves the scene as the owner of a. With a local pointer kept, a would outlive the scene and
    // its "destroyed" line would be missing below.
    a.reset();
    driver.director().runWithScene(first);
    EXPECT_EQ(driver.director().getRunningScene(), first);
    EXPECT_TRUE(weakA.lock()->isRunning());

    // A child added to a running tree enters at once.
    auto late = engine::createNode<JournalNode>(&journal);
    late->setName("late");
    weakA.lock()->addChild(late);
    late.reset();

    std::weak_ptr<engine::Scene> weakFirst = first;
    first.reset();
    // The switch is complete when the call returns: the old scene has exited and is freed without
    // a frame in between.
    driver.director().replaceScene(engine::Scene::create("second"));
    EXPECT_TRUE(weakFirst.expired());
    EXPECT_EQ(driver.director().getRunningScene()->getName(), "second");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "a:entered", "late:enter", "late:entered",
                                                 "a:exit", "late:exit", "a:destroyed", "late:destroyed"}));
}

TEST(Director, StoppedAnimationRunsPostedTasksButNotTime) {
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    int calls = 0, posted = 0;
    // An interval of 0 means once per tick, so the count tells how many ticks passed time on to
    // the schedules.
    scene->schedule([&](float) { ++calls; }, 0.f, "every");
    driver.frame();
    EXPECT_EQ(calls, 1);
    driver.director().stopAnimation();
    engine::runOnEngineThread([&] { ++posted; });
    driver.frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(posted, 1);
    driver.director().startAnimation();
    driver.frame();
    // One more call, not four: the three frames spent stopped are not made up for.
    EXPECT_EQ(calls, 2);
}

TEST(Director, RendersAfterUpdatingEachTick) {
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    std::vector<std::string> order;
    scene->schedule([&](float) { order.push_back("update"); }, 0.f, "u");
    driver.director().setRenderer([&](engine::Scene& s) { order.push_back("draw " + s.getName()); });
    driver.frames(2);
    // Two frames give two pairs, so the drawing sees what the same tick's schedules have just
    // changed.
    EXPECT_EQ(order, (std::vector<std::string>{"update", "draw test", "update", "draw test"}));
}

TEST(Director, WorkersHandBackThroughTheQueueDrainedAtTheStartOfEachTick) {
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    // A schedule sees the tasks posted before its tick already applied.
    bool posted = false, seen = false;
    scene->schedule([&](float) { seen = posted; }, 0.f, "watch");
    engine::runOnEngineThread([&] { posted = true; });
    driver.frame();
    EXPECT_TRUE(seen);

    constexpr int kWorkers = 4, kPerWorker = 500;
    // A plain int will do, as the tasks that raise it and the loop that reads it both run on this
    // thread, inside and between the frames.
    int applied = 0;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < kPerWorker; ++i) {
                engine::runOnEngineThread([&] {
                    ++applied;
                    auto n = engine::Node::create();
                    scene->addChild(n);
                    n->removeFromParent();
                });
            }
        });
    }
    // Tick while the workers post; nothing is lost or run twice.
    while (applied < kWorkers * kPerWorker) driver.frame();
    // At 4 * 500 = 2000 each post has been made, but the threads may still be winding down, and a
    // std::thread destroyed while joinable ends the process. The frame after the join would show a
    // task run twice.
    for (auto& t : workers) t.join();
    driver.frame();
    EXPECT_EQ(applied, kWorkers * kPerWorker);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(Director, ResetDropsTasksStillQueued) {
    int ran = 0;
    {
        // No frame runs in this scope, so the task is still queued when the driver goes; the next
        // driver's first tick must not find it.
        testkit::FrameDriver driver;
        engine::runOnEngineThread([&] { ++ran; });
    }  // the driver resets the director on the way out
    testkit::FrameDriver next;
    next.frame();
    EXPECT_EQ(ran, 0);
}
