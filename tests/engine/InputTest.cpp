/*
 * Injects touches and keys and checks which listeners hear them and in what order. The path runs
 * from the injector to the dispatcher, which offers a new touch to listeners from front to back; a
 * listener whose began callback returns true claims it and hears the later phases. The fixture's
 * callbacks write the node's name and the phase to one log, which the tests compare whole or by
 * its first entry. Tests that check a second gesture clear the log first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"
#include "support/TouchInjector.h"

using namespace engine;

namespace {

struct InputTest : ::testing::Test {
    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    std::shared_ptr<Scene> scene = driver.runEmptyScene();
    std::vector<std::string> log;

    // A 100x100 box at (x, y) with a one-by-one listener that claims touches inside it.
    std::shared_ptr<Node> box(const std::string& name, float x, float y, int z, bool swallow = true,
                              Node* parent = nullptr) {
        // The node's origin is at (x, y), so it covers x to x + 100 and y to y + 100. Without a
        // parent it goes straight into the scene.
        auto n = Node::create();
        n->setName(name);
        n->setContentSize({100, 100});
        n->setPosition(x, y);
        (parent ? parent : scene.get())->addChild(n, z);
        listen(*n, swallow);
        return n;
    }

    // The listener's callbacks log every offer, also a refused one, so the log shows who was asked
    // as well as who claimed. The listener is returned for tests that change it further.
    std::shared_ptr<EventListenerTouchOneByOne> listen(Node& n, bool swallow) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // A raw pointer, so that the listener does not keep its node alive. A shared pointer here
        // would stop a node from being destroyed while its listener is registered, which a test
        // below relies on.
        Node* raw = &n;
        l->onTouchBegan = [this, raw](Touch* t, Event*) {
            // The hit test is done in the node's own space, so the same 100 x 100 rectangle works
            // wherever the box or its parent stands.
            Vec2 p = raw->convertTouchToNodeSpace(*t);
            bool inside = Rect(0, 0, 100, 100).containsPoint(p);
            log.push_back(raw->getName() + (inside ? " began" : " refused"));
            return inside;
        };
        l->onTouchMoved = [this, raw](Touch*, Event*) { log.push_back(raw->getName() + " moved"); };
        l->onTouchEnded = [this, raw](Touch*, Event*) { log.push_back(raw->getName() + " ended"); };
        l->onTouchCancelled = [this, raw](Touch*, Event*) { log.push_back(raw->getName() + " cancelled"); };
        n.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, &n);
        return l;
    }

    using Log = std::vector<std::string>;
};

}  // namespace

// The boxes overlap from 50 to 100, and (75, 75) is in both. The front one claims and swallows the
// touch, so the back one is not even asked.
TEST_F(InputTest, TheFrontMostClaimerSwallowsAndAloneSeesTheLaterPhases) {
    box("back", 0, 0, 0);
    box("front", 50, 50, 1);
    EXPECT_TRUE(touch.begin({75, 75}));
    touch.move({80, 80});
    touch.end();
    EXPECT_EQ(log, (Log{"front began", "front moved", "front ended"}));

    log.clear();
    EXPECT_TRUE(touch.tap({25, 25}));  // only under the back box
    EXPECT_EQ(log, (Log{"front refused", "back began", "back ended"}));

    // A touch outside both boxes is offered to each and claimed by none, which the injector
    // reports as false.
    log.clear();
    EXPECT_FALSE(touch.tap({300, 300}));
    EXPECT_EQ(log, (Log{"front refused", "back refused"}));
}

// The middle box claims without swallowing, so the touch goes on to the back box. That one does
// swallow, but as the last in line it has nobody to keep the touch from.
TEST_F(InputTest, WithoutSwallowEveryClaimerSeesTheTouch) {
    box("back", 0, 0, 0);
    box("middle", 20, 20, 1, /*swallow=*/false);
    box("front", 200, 200, 2, false);  // refuses: never sees the later phases
    touch.begin({50, 50});
    touch.move({55, 55});
    touch.cancel();
    EXPECT_EQ(log, (Log{"front refused", "middle began", "back began", "middle moved", "back moved",
                        "middle cancelled", "back cancelled"}));
}

// From front to back the order is later sibling, over, parent, under. Children with a negative z
// lie behind their parent, the others in front of it.
TEST_F(InputTest, DrawOrderDecidesWhoIsInFront) {
    auto parent = box("parent", 0, 0, 0);
    box("under", 0, 0, -1, true, parent.get());  // drawn before its parent
    box("over", 0, 0, 1, true, parent.get());
    box("later sibling", 0, 0, 0);  // added later at the same z: in front of parent's subtree
    touch.tap({10, 10});
    EXPECT_EQ(log.front(), "later sibling began");
    // Each round takes away the front-most box, so that the next one in the order becomes the one
    // that answers.
    scene->getChildByName("later sibling")->removeFromParent();
    log.clear();
    parent->getChildByName("over")->setVisible(false);  // hidden, but listeners still hear by default
    touch.tap({10, 10});
    EXPECT_EQ(log.front(), "over began");
    parent->getChildByName("over")->removeFromParent();
    log.clear();
    touch.tap({10, 10});
    // The parent swallows the touch, so "under", drawn behind it, does not appear in the log.
    EXPECT_EQ(log, (Log{"parent began", "parent ended"}));
}

// Lower numbers go first: negative priorities come before the scene graph and positive ones after
// it.
TEST_F(InputTest, FixedPrioritiesGoAroundTheSceneGraph) {
    // Does not swallow; otherwise the listener with priority 5 would never be asked.
    box("node", 0, 0, 0, false);
    for (int priority : {5, -3, -8}) {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, priority](Touch*, Event*) {
            log.push_back("fixed " + std::to_string(priority));
            // Refusing keeps the fixed listeners out of the end phase, so the node's entry is the
            // last one.
            return false;
        };
        driver.director().getEventDispatcher().addEventListenerWithFixedPriority(l, priority);
    }
    touch.tap({10, 10});
    EXPECT_EQ(log, (Log{"fixed -8", "fixed -3", "node began", "fixed 5", "node ended"}));
}

TEST_F(InputTest, ListenersOfNodesOutsideTheSceneHiddenOrPausedHearNothing) {
    auto outside = Node::create();
    outside->setName("outside");
    // This node is never added to the scene, so its listener must stay silent although it is
    // registered.
    listen(*outside, true);
    auto hidden = box("hidden", 0, 0, 2);
    auto paused = box("paused", 0, 0, 1);
    auto fallback = box("fallback", 0, 0, 0);
    static_cast<void>(fallback);
    hidden->setVisible(false);
    // Ask the hidden node's listener to skip while hidden.
    driver.director().getEventDispatcher().removeEventListenersForTarget(hidden.get());
    listen(*hidden, true)->setIgnoreWhenHidden(true);
    paused->pause();
    touch.tap({10, 10});
    // The hidden box (z 2) and the paused one (z 1) lie in front and would swallow the tap if
    // either were asked.
    EXPECT_EQ(log, (Log{"fallback began", "fallback ended"}));
    log.clear();
    paused->resume();
    hidden->setVisible(true);
    touch.tap({10, 10});
    // Shown again, the hidden box is front-most and swallows the tap, so the resumed one hears
    // nothing.
    EXPECT_EQ(log, (Log{"hidden began", "hidden ended"}));
}

// Removal without clean-up keeps the listeners for a later return; removal with clean-up
// unregisters them for good. Destroying the node drops them as well.
TEST_F(InputTest, ARemovedNodesListenersGoWithIt) {
    auto& dispatcher = driver.director().getEventDispatcher();
    auto n = box("n", 0, 0, 0);
    auto l = listen(*n, true);
    // Two, because box had already added a listener of its own.
    EXPECT_EQ(dispatcher.getListenerCount(), 2u);

    n->removeFromParentAndCleanup(false);  // kept, silent while away
    EXPECT_EQ(dispatcher.getListenerCount(), 2u);
    EXPECT_FALSE(touch.tap({10, 10}));
    scene->addChild(n);
    EXPECT_TRUE(touch.tap({10, 10}));

    n->removeFromParent();  // with clean-up
    EXPECT_EQ(dispatcher.getListenerCount(), 0u);
    EXPECT_FALSE(l->isRegistered());
    // Adding the node back does not bring its listeners back, so the tap finds nobody.
    scene->addChild(n);
    log.clear();
    EXPECT_FALSE(touch.tap({10, 10}));
    EXPECT_TRUE(log.empty());

    auto gone = box("gone", 0, 0, 0);
    gone->removeFromParentAndCleanup(false);
    gone.reset();  // destroyed while its listener was registered
    EXPECT_EQ(dispatcher.getListenerCount(), 0u);
}

TEST_F(InputTest, ANodeMayRemoveItselfOrItsParentInItsTouchCallback) {
    // Each listener's node is destroyed inside its own began; the callback still runs on a live
    // node, and the touch's later phases go nowhere.
    auto parent = Node::create();
    // In front of self, which has z 0, so the child's callback runs first. Neither listener asks
    // to swallow, and one touch reaches both.
    scene->addChild(parent, 1);
    auto child = Node::create();
    parent->addChild(child);
    auto self = Node::create();
    scene->addChild(self, 0);
    std::weak_ptr<Node> weakParent = parent, weakChild = child, weakSelf = self;

    auto l = EventListenerTouchOneByOne::create();
    Node* rawChild = child.get();
    l->onTouchBegan = [rawChild, this](Touch*, Event*) {
        rawChild->getParent()->removeFromParent();
        // Read after the removal: the child is no longer running, but the object must still exist
        // until its callback returns.
        log.push_back(std::string("child removed its parent, running=") +
                      (rawChild->isRunning() ? "1" : "0"));
        // Claims the touch although its node is already out of the scene, so that a missing
        // "ended" entry proves the claim was dropped.
        return true;
    };
    l->onTouchEnded = [this](Touch*, Event*) { log.push_back("child ended"); };
    child->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, child.get());

    auto l2 = EventListenerTouchOneByOne::create();
    Node* rawSelf = self.get();
    l2->onTouchBegan = [rawSelf, this](Touch*, Event*) {
        rawSelf->removeFromParent();
        log.push_back("self removed");
        return true;
    };
    l2->onTouchEnded = [this](Touch*, Event*) { log.push_back("self ended"); };
    self->getEventDispatcher().addEventListenerWithSceneGraphPriority(l2, self.get());
    // Leaves the scene graph as the owner, so removal inside the callback can really destroy the
    // nodes.
    parent.reset();
    child.reset();
    self.reset();

    touch.begin({10, 10});
    touch.end();
    EXPECT_TRUE(weakParent.expired());
    EXPECT_TRUE(weakChild.expired());
    EXPECT_EQ(log, (Log{"child removed its parent, running=0", "self removed"}));
    EXPECT_TRUE(weakSelf.expired());
}

// An all-at-once listener gets the remaining touches of a batch together in a single call.
TEST_F(InputTest, AllAtOnceListenersGetWhatWasNotSwallowed) {
    box("swallower", 0, 0, 1);
    auto host = Node::create();
    scene->addChild(host);
    auto all = EventListenerTouchAllAtOnce::create();
    std::vector<std::vector<int>> began;
    all->onTouchesBegan = [&](const std::vector<Touch*>& ts, Event*) {
        std::vector<int> ids;
        for (Touch* t : ts) ids.push_back(t->getId());
        began.push_back(ids);
    };
    int ended = 0;
    all->onTouchesEnded = [&](const std::vector<Touch*>& ts, Event*) { ended += int(ts.size()); };
    host->getEventDispatcher().addEventListenerWithSceneGraphPriority(all, host.get());
    auto& d = driver.director().getEventDispatcher();
    // Goes to the dispatcher directly to send three touches as one batch. Touch 1 is inside the
    // swallower's box and is taken; touches 2 and 3 lie outside and are passed on.
    d.handleTouchesBegan({{1, {10, 10}}, {2, {500, 500}}, {3, {600, 600}}});
    d.handleTouchesEnded({{1, {10, 10}}, {2, {500, 500}}, {3, {600, 600}}});
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0], (std::vector<int>{2, 3}));
    // The swallowed touch is held back in the end phase too, so two of the three arrive.
    EXPECT_EQ(ended, 2);
}

TEST_F(InputTest, TouchesCarryIdsAndWindowLocations) {
    auto n = Node::create();
    scene->addChild(n);
    auto l = EventListenerTouchOneByOne::create();
    std::vector<Vec2> deltas;
    Vec2 start;
    int id = -1;
    l->onTouchBegan = [&](Touch* t, Event*) {
        id = t->getId();
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { deltas.push_back(t->getDelta()); };
    l->onTouchEnded = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        // View coordinates count y from the top: with a height of 640, a touch at y = 30 reads
        // 610.
        EXPECT_EQ(t->getLocationInView(640).y, 640 - 30.f);
    };
    n->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n.get());
    touch.begin({10, 10}, 4);
    // Going from (10, 10) to (30, 30) in two steps gives two moves of (10, 10). A delta is
    // measured from the previous step, not from the start.
    touch.drag({30, 30}, 2, &driver, 4);
    touch.end(4);
    EXPECT_EQ(id, 4);
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(deltas, (std::vector<Vec2>{{10, 10}, {10, 10}}));
}

TEST_F(InputTest, KeyListenersSeeTheBackKeyInOrder) {
    auto back = Node::create(), front = Node::create(), outside = Node::create();
    scene->addChild(back, 0);
    scene->addChild(front, 1);
    // The outside node is never added to the scene. Its callback would log as "back", so hearing
    // it would show up as an extra entry.
    for (auto* n : {back.get(), front.get(), outside.get()}) {
        auto l = EventListenerKeyboard::create();
        l->onKeyReleased = [this, n, front = front.get()](KeyCode key, Event* e) {
            log.push_back(std::string(n == front ? "front " : "back ") + std::to_string(int(key)));
            // The front node stops only ENTER, which is why "front 9" has no "back 9" after it,
            // while the back key, 6, reaches both nodes from front to back.
            if (n == front && key == KeyCode::ENTER)
                e->stopPropagation();
        };
        n->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
    }
    touch.backKey();
    touch.key(KeyCode::ENTER);
    EXPECT_EQ(int(KeyCode::BACK), 6);
    EXPECT_EQ(log, (Log{"front 6", "back 6", "front 9"}));
}
