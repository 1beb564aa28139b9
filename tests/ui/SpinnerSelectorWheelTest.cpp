// The games wheel: the opening turn, following the finger, taps, settles, confirmations, flings and
// its touches reaching what lies behind it.
#include <gtest/gtest.h>

#include <cmath>

#include "core/CircleMaths.h"
#include "engine/scene/Sprite.h"
#include "tests/ui/SelectorTestKit.h"
#include "ui/widgets/pickers/SpinnerSelectorWedge.h"
#include "ui/widgets/pickers/SpinnerSelectorWheel.h"

namespace {

using engine::Vec2;

class GamesWheel : public selectorkit::SelectorTest {
  protected:
    static constexpr float kR = 300;
    const Vec2 centre{500, 900};
    static std::vector<std::string> games() { return {"Candy Factory", "Dig", "Memory", "Village", "Dash"}; }
    std::shared_ptr<SpinnerSelectorWheel> wheel() {
        auto w = SpinnerSelectorWheel::create(kR, games());
        EXPECT_NE(w, nullptr);
        w->setPosition(centre);
        scene->addChild(w);
        return w;
    }
    // A wheel that has finished its opening turn, with the ticks so far forgotten.
    std::shared_ptr<SpinnerSelectorWheel> settledWheel() {
        auto w = wheel();
        driver.seconds(1.0);
        ticksBefore = effectCount(SpinnerSelectorWheel::kTickSound);
        return w;
    }
    float rotation(const SpinnerSelectorWheel& w) const { return w.getWheelDisc()->getRotation(); }
    static float iconAngle(const SpinnerSelectorWedge& wedge) {
        return CircleMaths::getAngleBetweenPoints(Vec2::zero(), wedge.getIconPoint());
    }
    // Some icon stands exactly under the pointer.
    static bool iconAtTop(const SpinnerSelectorWheel& w) {
        for (const auto& wedge : w.getWedges())
            if (std::fabs(iconAngle(*wedge) - 90.f) < 0.05f)
                return true;
        return false;
    }
    // The window point at an angle (counter-clockwise from the right) and distance from the centre.
    Vec2 around(float angle, float distance) const {
        return CircleMaths::getPointWithAngleAndHypoteneuse(angle, centre, distance);
    }
    size_t ticks() const { return effectCount(SpinnerSelectorWheel::kTickSound) - ticksBefore; }
    size_t ticksBefore = 0;
};

TEST_F(GamesWheel, ANewWheelTurnsTheFirstGameToTheTopWithTwoTicks) {
    auto w = wheel();
    EXPECT_EQ(w->getContentSize(), engine::Size(600, 600));
    EXPECT_EQ(w->getWedges().size(), 5u);
    EXPECT_NEAR(w->getSpinDuration(), 0.75f, 1e-5);
    driver.frame();
    // The last wedge's icon starts at 72 degrees, inside the window: one tick at once.
    EXPECT_EQ(w->getSelectedGame(), "Dash");
    EXPECT_EQ(effectCount(SpinnerSelectorWheel::kTickSound), 1u);
    driver.seconds(0.75);
    EXPECT_NEAR(rotation(*w), -90, 1e-3);
    EXPECT_EQ(w->getSelectedGame(), "Candy Factory");
    EXPECT_EQ(effectCount(SpinnerSelectorWheel::kTickSound), 2u);
    EXPECT_EQ(w->getCenterButton()->getColor(), engine::Color3B(255, 58, 78));
    EXPECT_EQ(w->getSelectedWedge()->getGame(), "Candy Factory");
    driver.seconds(1.0);
    EXPECT_EQ(effectCount(SpinnerSelectorWheel::kTickSound), 2u);
}

TEST_F(GamesWheel, GameListsAndIconFiles) {
    EXPECT_EQ(SpinnerSelectorWheel::create(kR, {}), nullptr);
    EXPECT_EQ(SpinnerSelectorWheel::create(kR, {"A", "B", "C", "D", "E", "F"}), nullptr);
    struct Case {
        const char* game;
        const char* icon;
    };
    for (const auto& c : std::vector<Case>{{"Candy Factory", "SCFWheelButtonUnselected.png"},
                                           {"Dig", "SDWheelButtonUnselected.png"},
                                           {"Memory", "SMWheelButtonUnselected.png"},
                                           {"Village", "SVWheelButtonUnselected.png"},
                                           {"Dash", "DDWheelButtonUnselected.png"},
                                           {"Chess", "WheelButtonUnselected.png"}})
        EXPECT_EQ(SpinnerSelectorWedge::iconFileFor(c.game), c.icon);
    auto wedge = SpinnerSelectorWedge::create(270, "Dig", {1, 2, 3});
    ASSERT_NE(wedge, nullptr);
    EXPECT_NEAR(wedge->getIconFrame()->getPositionX(), 225, 1e-3);
    EXPECT_NEAR(wedge->getIconFrame()->getBoundingBox().size.width, 90, 1e-3);
    EXPECT_NEAR(wedge->getSlice()->getBoundingBox().size.width, 270, 1e-3);
    EXPECT_EQ(wedge->getWedgeColor(), engine::Color3B(1, 2, 3));
}

TEST_F(GamesWheel, SmallFingerMovesAreIgnored) {
    auto w = settledWheel();
    ASSERT_TRUE(touch.begin({700, 900}));
    const float before = rotation(*w);
    touch.move({706, 906});  // 0.02 r in both directions
    EXPECT_FLOAT_EQ(rotation(*w), before);
    touch.move({706, 913});
    EXPECT_LT(rotation(*w), before);
    touch.cancel();
}

TEST_F(GamesWheel, TheFingerTurnsTheWheelBySideHalfAndDirection) {
    auto w = settledWheel();
    const float deg = 30.f / (kR * float(M_PI)) * 360.f;  // 30 points of finger travel
    struct Case {
        const char* what;
        Vec2 from;
        Vec2 by;
        float turn;  // positive: clockwise
    };
    const std::vector<Case> cases{
        {"right side, up", {700, 900}, {0, 30}, -deg},
        {"right side, down", {700, 900}, {0, -30}, deg},
        {"left side, up", {300, 900}, {0, 30}, deg},
        {"left side, down", {300, 900}, {0, -30}, -deg},
        {"top half, right", {500, 1100}, {30, 0}, deg},
        {"top half, left", {500, 1100}, {-30, 0}, -deg},
        {"bottom half, right", {500, 700}, {30, 0}, -deg},
        {"bottom half, left", {500, 700}, {-30, 0}, deg},
        {"upper right, up and right", {700, 1100}, {30, 30}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(touch.begin(c.from));
        const float before = rotation(*w);
        touch.move(c.from + c.by);
        EXPECT_NEAR(rotation(*w) - before, c.turn, 1e-3);
        EXPECT_NEAR(w->getSwipeTotal(), c.turn, 1e-3);
        touch.cancel();
    }
}

TEST_F(GamesWheel, ATapOnAnIconTurnsItToTheTop) {
    auto w = settledWheel();
    // The second wedge's icon is at 18 degrees, 0.75 r out: a turn of 72 degrees in 0.6 s.
    auto& dig = *w->getWedges()[1];
    ASSERT_NEAR(iconAngle(dig), 18, 1e-3);
    ASSERT_TRUE(touch.tap(around(18, 0.75f * kR)));
    EXPECT_NEAR(w->getSpinDuration(), 0.6f, 1e-4);
    driver.seconds(0.6);
    EXPECT_NEAR(iconAngle(dig), 90, 1e-2);
    EXPECT_EQ(w->getSelectedGame(), "Dig");
    EXPECT_EQ(ticks(), 1u);
}

TEST_F(GamesWheel, ATapElsewhereSettlesByAtMostThirtySixDegrees) {
    auto w = settledWheel();
    for (float offset : {-36.f, -10.f, 20.f, 36.f}) {
        SCOPED_TRACE(offset);
        w->rotateWheel(offset);
        driver.frame();
        ASSERT_TRUE(touch.tap(around(-90, 0.4f * kR)));  // below the centre, on no icon
        EXPECT_LE(w->getSpinDuration(), 0.3f + 1e-5);
        EXPECT_NEAR(w->getSpinDuration(), std::fabs(offset) / 120.f, 1e-4);
        driver.seconds(0.31);
        EXPECT_TRUE(iconAtTop(*w));
        EXPECT_EQ(w->getSelectedGame(), "Candy Factory");
        driver.seconds(1.6);  // past the double-tap time
    }
}

TEST_F(GamesWheel, ACancelledDragSettlesOnTheNearestIcon) {
    auto w = settledWheel();
    ASSERT_TRUE(touch.begin({700, 900}));
    touch.move({700, 960});  // about 11 degrees: between two icons
    ASSERT_FALSE(iconAtTop(*w));
    touch.cancel();
    driver.seconds(0.5);
    EXPECT_TRUE(iconAtTop(*w));
    EXPECT_EQ(w->getSelectedGame(), "Candy Factory");
}

TEST_F(GamesWheel, ACentreTapConfirmsOnceWithoutTurning) {
    addListenerBehind();
    auto w = settledWheel();
    std::vector<std::string> confirmed;
    // Without touch selection the centre is an ordinary touch of the wheel.
    touch.tap(centre + Vec2(50, 0));
    driver.seconds(2);
    w->enableTouchSelection([&](engine::Node* sender) {
        confirmed.push_back(static_cast<SpinnerSelectorWheel*>(sender)->getSelectedGame());
    });
    const float before = rotation(*w);
    touch.tap(centre + Vec2(100, 0));  // within 0.36 r
    EXPECT_EQ(confirmed, std::vector<std::string>{"Candy Factory"});
    driver.seconds(0.5);
    EXPECT_FLOAT_EQ(rotation(*w), before);
    EXPECT_EQ(behindTouches, 2);  // the listener behind heard both
    w->disableTouchSelection();
    touch.tap(centre + Vec2(100, 0));
    EXPECT_EQ(confirmed.size(), 1u);
}

TEST_F(GamesWheel, ADoubleTapConfirmsTheWedgesGame) {
    auto w = settledWheel();
    std::vector<std::string> confirmed;
    w->enableTouchSelection([&](engine::Node* sender) {
        confirmed.push_back(static_cast<SpinnerSelectorWheel*>(sender)->getSelectedGame());
    });
    // The third wedge points at -54 degrees; 0.4 r out lies on no icon.
    const Vec2 onMemory = around(-54, 0.4f * kR);
    ASSERT_TRUE(touch.tap(onMemory));
    driver.seconds(1.0);
    EXPECT_TRUE(confirmed.empty());
    ASSERT_TRUE(touch.begin(onMemory + Vec2(20, 20)));
    EXPECT_EQ(confirmed, std::vector<std::string>{"Memory"});
    touch.end();
    // Too late, or too far from the last touch: an ordinary touch.
    driver.seconds(2.0);
    touch.tap(onMemory);
    driver.seconds(1.6);
    touch.tap(onMemory);
    driver.seconds(0.5);
    touch.tap(onMemory + Vec2(70, 0));
    EXPECT_EQ(confirmed.size(), 1u);
}

TEST_F(GamesWheel, FlingsFollowTheirSwipes) {
    struct Case {
        float swipe;      // degrees turned by the finger
        double seconds;   // the swipe's duration
        float angle;      // the fling's further turn
        float tolerance;  // degrees
    };
    // 0.85 s times |0.85 s / 360 * 0.6 / t|, over |angle| / 180 seconds.
    const std::vector<Case> cases{
        {100, 0.3, 40.14f, 0.5f}, {100, 0.05, 240.8f, 2.f}, {20, 0.3, 1.61f, 0.1f}, {100, 0, 1204.2f, 5.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.swipe << " in " << c.seconds);
        auto w = settledWheel();
        // Along the top half to the right: every point of travel turns the wheel clockwise.
        const float travel = c.swipe / 360.f * kR * float(M_PI);
        const int steps = 5;
        ASSERT_TRUE(touch.begin({500 - travel / 2, 1100}));
        for (int i = 1; i <= steps; ++i) {
            if (c.seconds > 0)
                driver.seconds(c.seconds / steps);
            touch.move({500 - travel / 2 + travel * float(i) / steps, 1100});
        }
        ASSERT_NEAR(w->getSwipeTotal(), c.swipe, 1e-2);
        const float released = rotation(*w);
        touch.end();
        EXPECT_NEAR(w->getSpinDuration(), c.angle / 180.f, c.tolerance / 180.f);
        // The tick that ends a fling starts the settle, whose first step comes a frame later (a fling
        // shorter than a frame is told by its duration alone).
        driver.seconds(w->getSpinDuration());
        if (c.angle > 5) {
            EXPECT_NEAR(std::remainder(rotation(*w) - released - c.angle, 360.f), 0, c.tolerance);
        }
        // Then it settles with an icon under the pointer, its turn kept within a half turn each way.
        driver.seconds(0.5);
        EXPECT_TRUE(iconAtTop(*w));
        EXPECT_GE(rotation(*w), -180.f);
        EXPECT_LE(rotation(*w), 180.f);
        w->removeFromParent();
        driver.seconds(2);
    }
}

TEST_F(GamesWheel, ATouchStopsATurnAndItsPendingSettle) {
    auto w = settledWheel();
    // A finger held still for a second, then a quick swipe of 300 degrees: a fling of about 100
    // degrees over 0.57 s, which outlasts the time since that touch began.
    const float travel = 300.f / 360.f * kR * float(M_PI);
    ASSERT_TRUE(touch.begin({210, 1100}));
    driver.seconds(1.0);
    touch.move({210 + travel, 1100});
    driver.seconds(0.05);
    touch.end();
    ASSERT_GT(w->getSpinDuration(), 0.5f);
    driver.seconds(0.25);
    ASSERT_GT(w->getWheelDisc()->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(touch.begin({700, 900}));
    const float held = rotation(*w);
    driver.seconds(1.0);
    EXPECT_FLOAT_EQ(rotation(*w), held);  // nothing turns under the finger
    EXPECT_FALSE(w->isScheduled(SpinnerSelectorWheel::kSettleKey));
    touch.end();  // a tap: an icon under it turns to the top, else the wheel settles
    driver.seconds(1.6);
    EXPECT_TRUE(iconAtTop(*w));
}

TEST_F(GamesWheel, TouchesOutsideTheWheelAreLeftAlone) {
    addListenerBehind();
    auto w = settledWheel();
    EXPECT_TRUE(touch.tap({700, 900}));
    EXPECT_EQ(behindTouches, 1);
    touch.tap({500 + kR + 5, 900});
    EXPECT_EQ(behindTouches, 2);
    driver.seconds(0.5);
    EXPECT_TRUE(iconAtTop(*w));
}

}  // namespace
