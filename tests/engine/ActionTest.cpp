/*
 * Steps a scene by hand and checks where position, scale, opacity, colour, shown frame and
 * callbacks stand after a known amount of time. The fixture supplies a driver, an empty running
 * scene, one node and a log. A test starts actions with runAction, and nothing changes until the
 * driver is stepped by frames or seconds. Callbacks built by note append to the log, so its order
 * is the order in which a sequence reached them. Expected step counts follow from frames of 1/60
 * s, so 0.1 s is six steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/platform/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "support/FrameDriver.h"

using namespace engine;

namespace {

// Members are initialized in declaration order, and the order matters: scene comes from driver,
// and node calls addNode, which uses scene. Placing node above scene would use the scene pointer
// before it is constructed.
struct ActionTest : ::testing::Test {
    testkit::FrameDriver driver;
    std::shared_ptr<Scene> scene = driver.runEmptyScene();
    std::shared_ptr<Node> node = addNode();
    std::vector<std::string> log;

    // The scene shares ownership of the new node, so the node lives on after a test drops its own
    // pointer. The removal test below depends on this.
    std::shared_ptr<Node> addNode() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
    // The text is copied into the callback, but the log is reached through this, so the action
    // must not fire once the fixture is gone.
    std::shared_ptr<CallFunc> note(const std::string& what) {
        return CallFunc::create([this, what] { log.push_back(what); });
    }
};

// Counts calls to the virtual setters, to show actions go through them.
struct SetterNode : Node {
    // Each override counts and then forwards to Node, so the property still changes while the
    // calls are counted.
    int positions = 0, opacities = 0, visibilities = 0;
    void setPosition(const Vec2& p) override {
        ++positions;
        Node::setPosition(p);
    }
    void setOpacity(uint8_t o) override {
        ++opacities;
        Node::setOpacity(o);
    }
    void setVisible(bool v) override {
        ++visibilities;
        Node::setVisible(v);
    }
};

// One row of the table below: prepare sets the start state, make builds the action, and atEnd
// judges the node once the action has finished. make is a factory, so the action is created only
// when its row runs.
struct EndCase {
    const char* name;
    std::function<void(Node&)> prepare;
    std::function<std::shared_ptr<Action>()> make;
    std::function<bool(const Node&)> atEnd;
};

}  // namespace

// Compares with == rather than a tolerance: an action has to land on its target itself, not on a
// sum of small steps that comes close to it.
TEST_F(ActionTest, PropertyActionsEndExactlyOnTheirTargetsOnTheLastFrame) {
    // Values with no exact float form. Computing start + (target - start) from a start such as 0.3
    // can round to a neighbouring float, which the exact comparison would catch.
    const Vec2 odd{0.1f, 123.456f};
    // Absolute actions start away from their target where the default start would prove little;
    // relative ones need a known start. ScaleBy multiplies, so (2, 3) by 0.5 ends at (1, 1.5).
    // RotateTo goes from 350 to 12.34 and must read 12.34, not 372.34.
    std::vector<EndCase> cases = {
        {"MoveTo", [](Node& n) { n.setPosition(0.3f, -7.7f); }, [&] { return MoveTo::create(0.5f, odd); },
         [&](const Node& n) { return n.getPosition() == odd; }},
        {"MoveBy", [](Node& n) { n.setPosition(10, 20); },
         [] {
             // Relative to the prepared position: (10, 20) plus (5, -4) gives (15, 16).
             return MoveBy::create(0.5f, {5, -4});
         },
         [](const Node& n) { return n.getPosition() == Vec2(15, 16); }},
        {"ScaleTo xy", [](Node& n) { n.setScale(0.3f); }, [] { return ScaleTo::create(0.5f, 1.7f, 0.9f); },
         [](const Node& n) { return n.getScaleX() == 1.7f && n.getScaleY() == 0.9f; }},
        {"ScaleBy", [](Node& n) { n.setScale(2.f, 3.f); }, [] { return ScaleBy::create(0.5f, 0.5f); },
         [](const Node& n) { return n.getScaleX() == 1.f && n.getScaleY() == 1.5f; }},
        {"RotateTo", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(0.5f, 12.34f); },
         [](const Node& n) { return n.getRotation() == 12.34f; }},
        {"RotateBy", [](Node& n) { n.setRotation(10); }, [] { return RotateBy::create(0.5f, 90); },
         [](const Node& n) { return n.getRotation() == 100.f; }},
        {"FadeTo", [](Node& n) { n.setOpacity(10); }, [] { return FadeTo::create(0.5f, 201); },
         [](const Node& n) { return n.getOpacity() == 201; }},
        {"FadeOut", [](Node&) {}, [] { return FadeOut::create(0.5f); },
         [](const Node& n) { return n.getOpacity() == 0; }},
        {"TintTo", [](Node&) {}, [] { return TintTo::create(0.5f, 12, 200, 77); },
         [](const Node& n) { return n.getColor() == Color3B(12, 200, 77); }},
        {"TintBy clamps",
         [](Node& n) {
             // Starting at 100 per channel, the deltas -30, 200 and 5 give 70, 300 and 105. The
             // 300 does not fit a colour byte and must stop at 255 instead of wrapping to 44.
             n.setColor({100, 100, 100});
         },
         [] { return TintBy::create(0.5f, -30, 200, 5); },
         [](const Node& n) { return n.getColor() == Color3B(70, 255, 105); }},
        {"BezierTo", [](Node&) {},
         [&] {
             // Two control points and then the end point; the curve has to finish on the last one.
             return BezierTo::create(0.5f, {{0, 100}, {50, 100}, odd});
         },
         [&](const Node& n) { return n.getPosition() == odd; }},
        {"CardinalSplineTo", [](Node&) {},
         [&] {
             return CardinalSplineTo::create(0.5f, {{0, 0}, {30, 40}, {-5, 9}, odd}, 0.f);
         },
         [&](const Node& n) { return n.getPosition() == odd; }},
        {"CardinalSplineBy", [](Node& n) { n.setPosition(100, 100); },
         [] {
             // The points are offsets from the start, so the last one, (20, -5), takes a node at
             // (100, 100) to (120, 95).
             return CardinalSplineBy::create(0.5f, {{0, 0}, {10, 10}, {20, -5}}, 0.5f);
         },
         [](const Node& n) { return n.getPosition() == Vec2(120, 95); }},
        {"JumpTo", [](Node&) {}, [&] { return JumpTo::create(0.5f, odd, 40, 3); },
         [&](const Node& n) { return n.getPosition() == odd; }},
        {"Blink restores", [](Node&) {}, [] { return Blink::create(0.5f, 3); },
         [](const Node& n) { return n.isVisible(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node for each row keeps a leftover property of one case from deciding the next.
        auto n = addNode();
        c.prepare(*n);
        n->runAction(c.make());
        // After 29 frames the action must still be running and after the 30th it must be gone,
        // which pins completion to that exact frame and rules out both an early and a late finish.
        driver.frames(29);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        driver.frame();  // 30 frames of 1/60 s
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(c.atEnd(*n));
    }
}

// An action that wrote the fields directly would leave the counters at zero.
TEST_F(ActionTest, ActionsSetPropertiesThroughVirtualSetters) {
    auto n = std::make_shared<SetterNode>();
    scene->addChild(n);
    n->runAction(Spawn::create(MoveBy::create(0.1f, {1, 1}), FadeIn::create(0.1f),
                               Sequence::create(Hide::create(), Show::create())));
    // Six frames: the move and the fade call their setter once per frame, with no extra call at
    // the start or the end. Hide and Show fire once each, which makes two visibility calls even
    // though both fall in the same spawn.
    driver.seconds(0.1);
    EXPECT_EQ(n->positions, 6);
    EXPECT_EQ(n->opacities, 6);
    EXPECT_EQ(n->visibilities, 2);
}

// With rate 2, at time t in 0..1, ease-in moves by t squared, ease-out by the square root of t,
// and ease-in-out joins two mirrored halves that meet at the midpoint.
TEST_F(ActionTest, EasingWarpsTimeWithTheRate) {
    auto a = addNode(), b = addNode(), c = addNode();
    a->runAction(EaseIn::create(MoveTo::create(1.f, {100, 0}), 2.f));
    b->runAction(EaseOut::create(MoveTo::create(1.f, {100, 0}), 2.f));
    c->runAction(EaseInOut::create(MoveTo::create(1.f, {100, 0}), 2.f));
    driver.seconds(0.5);
    EXPECT_NEAR(a->getPositionX(), 25.f, 1e-3);
    EXPECT_NEAR(b->getPositionX(), 100.f * std::sqrt(0.5f), 1e-3);
    EXPECT_NEAR(c->getPositionX(), 50.f, 1e-3);
    // Now t is 0.75. Ease-in gives 0.75 * 0.75 = 0.5625, so x is 56.25. Ease-in-out gives 1 - 0.5
    // * (2 - 1.5)^2 = 0.875, so x is 87.5.
    driver.seconds(0.25);
    EXPECT_NEAR(a->getPositionX(), 56.25f, 1e-3);
    EXPECT_NEAR(c->getPositionX(), 100.f * (1.f - 0.5f * 0.25f), 1e-3);
    driver.seconds(0.25);
    // At t = 1 the three curves meet, and the end position is exact whatever the easing.
    for (auto& n : {a, b, c}) EXPECT_EQ(n->getPosition(), Vec2(100, 0));
}

TEST_F(ActionTest, SequencesOfEasedSpawnsAndCallsAreExact) {
    // Frame by frame and in one long tick, the calls come in order at their times and every
    // property lands on its target.
    for (float step : {1.f / 60.f, 5.f}) {
        SCOPED_TRACE(step);
        // The log belongs to the fixture and is shared by both passes; without this the second
        // comparison would also see the first pass's entries.
        log.clear();
        auto n = addNode();
        n->setPosition(0, 0);
        // The parts last 0.3, 0.2 and 0.1 s, with the calls taking no time. The fade is shorter
        // than the move beside it, so the spawn lasts 0.3 s. The x= entry reads the position at
        // the moment of the call, proving that the move was already complete.
        n->runAction(Sequence::create(
            EaseIn::create(Spawn::create(MoveTo::create(0.3f, {30, 0}), FadeTo::create(0.2f, 100)), 2.f),
            note("a"),
            CallFunc::create([&] { log.push_back("x=" + std::to_string(int(n->getPositionX()))); }),
            EaseOut::create(Sequence::create(MoveBy::create(0.2f, {0, 20}), note("inner")), 2.f),
            DelayTime::create(0.1f), note("b")));
        double t = 0;
        std::vector<double> at;
        size_t seen = 0;
        // The time limit ends the loop even if the sequence never finishes; the checks after it
        // would then fail.
        while (n->getNumberOfRunningActions() > 0 && t < 2.0) {
            driver.frame(step);
            t += step;
            // Gives each new log entry the time at the end of the frame that produced it. Entries
            // from one frame share a time, so "a" and "x=30" both get 0.3.
            for (; seen < log.size(); ++seen) at.push_back(t);
        }
        EXPECT_EQ(log, (std::vector<std::string>{"a", "x=30", "inner", "b"}));
        EXPECT_EQ(n->getPosition(), Vec2(30, 20));
        EXPECT_EQ(n->getOpacity(), 100);
        // Times mean something only for short steps; in the long tick all four entries get 5 s.
        // The inner call comes at 0.5 because ease-out reaches 1 only at the end of its part.
        if (step < 1.f) {
            ASSERT_EQ(at.size(), 4u);
            EXPECT_NEAR(at[0], 0.3, 1e-3);
            EXPECT_NEAR(at[2], 0.5, 1e-3);
            EXPECT_NEAR(at[3], 0.6, 1e-3);
        }
    }
}

// Three rounds of 0.1 s fill 0.3 s exactly, so the node moves 3 * 10 and the callback runs once
// per round.
TEST_F(ActionTest, RepeatsComposeAndCarryLeftoverTime) {
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; })), 3));
    auto spinner = addNode();
    spinner->runAction(RepeatForever::create(RotateBy::create(0.25f, 90)));
    driver.seconds(0.3);
    EXPECT_EQ(node->getPosition(), Vec2(30, 0));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The spinner has now run 1 s, four quarter turns. The angle keeps growing past 360 instead of
    // wrapping, so half a round more gives 360 + 45 = 405.
    driver.seconds(0.7);
    EXPECT_NEAR(spinner->getRotation(), 360.f, 1e-2);
    driver.frame(0.125f);
    EXPECT_NEAR(spinner->getRotation(), 405.f, 1e-2);
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u);
}

// runAction itself applies nothing, not even for a duration of zero; the checks before the frame
// fix that, and a single frame then completes both actions.
TEST_F(ActionTest, AZeroLengthActionCompletesAtTheNextTick) {
    int calls = 0;
    node->runAction(MoveTo::create(0.f, {5, 5}));
    node->runAction(CallFunc::create([&] { ++calls; }));
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(calls, 0);
    driver.frame();
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    auto move = MoveBy::create(1.f, {100, 0});
    move->setTag(7);
    node->runAction(move);
    auto fade = FadeOut::create(1.f);
    fade->setTag(8);
    node->runAction(fade);
    // The lookup returns the very object passed to runAction, and null for a tag that no running
    // action carries.
    EXPECT_EQ(node->getActionByTag(7), move.get());
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    driver.seconds(0.5);
    // Stopping freezes the property where it is: the move stays at 50 of 100 while the fade goes
    // on to 0.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    driver.seconds(0.5);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3);
    EXPECT_EQ(node->getOpacity(), 0);

    // Two untagged actions on one node are both kept, and stopAllActions needs no tag to reach
    // them.
    node->runAction(MoveBy::create(1.f, {1, 0}));
    node->runAction(MoveBy::create(1.f, {1, 0}));
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOutsideTheRunningScene) {
    auto n = Node::create();
    n->runAction(MoveBy::create(0.5f, {50, 0}));
    // This second is longer than the action, yet it does not count. Once the node joins the scene,
    // 0.25 of 0.5 s brings it to 25 of 50.
    driver.seconds(1.0);
    EXPECT_EQ(n->getPositionX(), 0.f);
    scene->addChild(n);
    driver.seconds(0.25);
    EXPECT_NEAR(n->getPositionX(), 25.f, 1e-3);
}

// The weak pointers tell when a node is really destroyed, and the notes placed after each removal
// must never run.
TEST_F(ActionTest, ANodeMayRemoveItselfOrItsParentInsideItsOwnAction) {
    auto parent = addNode();
    auto child = Node::create();
    parent->addChild(child);
    std::weak_ptr<Node> weakParent = parent, weakChild = child;
    child->runAction(Sequence::create(
        DelayTime::create(0.1f), CallFuncN::create([](Node* self) { self->getParent()->removeFromParent(); }),
        note("after removal")));
    auto self = addNode();
    std::weak_ptr<Node> weakSelf = self;
    self->runAction(
        Sequence::create(MoveBy::create(0.1f, {1, 1}), RemoveSelf::create(), note("after remove-self")));
    // Drops the test's references, leaving the scene graph as owner. Otherwise the weak pointers
    // could not expire, whatever the actions did.
    parent.reset();
    child.reset();
    self.reset();
    driver.seconds(0.5);
    EXPECT_TRUE(weakParent.expired());
    EXPECT_TRUE(weakChild.expired());
    EXPECT_TRUE(weakSelf.expired());
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionTest, ClonesRunIndependently) {
    auto proto = Sequence::create(MoveBy::create(0.2f, {10, 0}), note("done"));
    auto other = addNode();
    node->runAction(proto);
    // The clone is taken after the original was started, and must still begin at zero with its own
    // progress and its own node.
    other->runAction(proto->clone());
    driver.seconds(0.1);
    // Stops the clone halfway, at 5 of 10. The original goes on to 10, and the log holds one
    // "done" because the clone never reached its callback.
    other->stopAllActions();
    driver.seconds(0.2);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_NEAR(other->getPositionX(), 5.f, 1e-3);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(ActionTest, FrameAnimationShowsEachFrameForItsDelay) {
    Image image;
    ASSERT_TRUE(image.initWithColor(40, 10, Color4B::white()));
    auto texture = Texture::create(image);
    // Four 10 x 10 frames side by side in one texture, differing only in their rectangle. The
    // animation below never uses frames[3], so seeing it means the original frame is on show.
    std::vector<SpriteFramePtr> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(SpriteFrame::create(texture, Rect(float(i) * 10, 0, 10, 10)));
    auto sprite = Sprite::createWithSpriteFrame(frames[3]);
    scene->addChild(sprite);

    // The order 0, 1, 0, 2 at 0.15 s a frame, twice.
    auto animation =
        Animation::createWithSpriteFrames({frames[0], frames[1], frames[0], frames[2]}, 0.15f, 2);
    auto animate = Animate::create(animation);
    // Four frames of 0.15 s, played twice, make 1.2 s, which is the 72 driver frames stepped
    // below.
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.2f);
    sprite->runAction(animate);
    std::vector<int> shown;
    for (int f = 0; f < 72; ++f) {
        driver.frame();
        // Records a frame index only when it differs from the last one recorded, which reduces 72
        // samples to the eight changes. Frame 0 appears twice per loop because the animation lists
        // it twice.
        for (int i = 0; i < 4; ++i)
            if (sprite->isFrameDisplayed(frames[i]) && (shown.empty() || shown.back() != i))
                shown.push_back(i);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 2, 0, 1, 0, 2}));
    // Without the restore setting, the sprite keeps the last frame of the animation when it ends.
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[2]));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    // Restoring the original frame when stopped early.
    animation->setRestoreOriginalFrame(true);
    // The sprite still shows frames[2] from the first run, so frames[3] is put back before the
    // action starts, to be the frame that is restored.
    sprite->setSpriteFrame(frames[3]);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    // At 0.2 s the second slot, 0.15 to 0.30 s, is showing, which is frames[1].
    driver.seconds(0.2);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[1]));
    sprite->stopAllActions();
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[3]));
}
