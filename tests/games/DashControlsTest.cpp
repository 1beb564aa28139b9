// The lap scene's jump and dash with their gates, the charge meter and its glow, and both control
// modes driven by simulated touches with several fingers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/DashScene.h"
#include "games/dash/DataStorage.h"
#include "games/dash/JoyStick.h"
#include "games/dash/ProgressMeter.h"
#include "games/dash/TouchTracking.h"
#include "games/kit/GameMenu.h"
#include "tests/games/DashLapFixture.h"
#include "ui/widgets/buttons/RepeaterButton.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

using dashtest::DashLapTest;
using namespace engine;

namespace {

constexpr float kW = 540, kH = 960;
// The band runs from a quarter to three quarters of the window's width: 135 is 540 / 4 and 405 is
// 3 × 540 / 4.
constexpr float kL = 135, kR = 405;  // the lane band of a 540 x 960 window

// The tag is the charge's index, 0 to 4. A missing icon counts as not full, so an EXPECT_FALSE on
// this does not prove that the icon is there.
bool iconFull(DashScene& lap, int tag) {
    auto* icon = dashparts::dashMeter(lap)->getChildByTag<Sprite>(tag);
    return icon && icon->isFrameDisplayed(
                       SpriteFrameCache::getInstance().getSpriteFrameByName("DDDashChargeFull.png"));
}

// Counts by name because an old and a new glow could be present together, which fetching a single
// child would not reveal.
size_t glows(const DashScene& lap) {
    size_t n = 0;
    for (const auto& child : lap.getChildren()) n += child->getName() == DashScene::kGlowName;
    return n;
}

// --- Jump and dash ---------------------------------------------------------------------------------

TEST_F(DashLapTest, JumpTapsPassTheGateOnlyAfterSixtyFiveHundredths) {
    // The runner lands 0.61 s into a jump, so the gate alone decides between 0.61 and 0.65 s.
    for (const auto& [apart, jumps] :
         std::vector<std::pair<double, size_t>>{{0.5, 1}, {0.63, 1}, {0.66, 2}, {0.7, 2}}) {
        // Each pair of taps gets a lap of its own, but the recorded sounds add up, hence the count
        // taken before the taps.
        ASSERT_TRUE(running());
        const size_t before = played("Jump.wav");
        lap->jumpTapped(nullptr);
        driver.seconds(apart);
        lap->jumpTapped(nullptr);
        EXPECT_EQ(played("Jump.wav") - before, jumps) << apart;
    }
}

TEST_F(DashLapTest, JumpIgnoredInTheAirInMudAndWhileStopped) {
    // Each case takes away one condition for jumping while the others still hold.
    struct Case {
        const char* what;
        std::function<void(DashLapTest&)> prepare;
    };
    const Case cases[] = {
        {"in the air",
         [](DashLapTest& t) {
             // Makes the runner jump directly, not through a tap, so the gate between taps stays
             // open and being in the air is what blocks. After 0.2 s the runner has not landed
             // yet.
             dashparts::runner(*t.lap)->jumpSnoutly();
             t.driver.seconds(0.2);
         }},
        {"in mud", [](DashLapTest& t) { dashparts::runner(*t.lap)->preventJump(); }},
        {"stopped", [](DashLapTest&) { DataStorage::setGameRunning(false); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(running());
        // Comes after running(), so that the state set here is the one the tap meets.
        c.prepare(*this);
        const size_t before = played("Jump.wav");
        lap->jumpTapped(nullptr);
        EXPECT_EQ(played("Jump.wav"), before) << c.what;
    }
}

TEST_F(DashLapTest, ADashSpendsOneChargeDoublesTheSpeedAndLiftsTheRunner) {
    // One dash has three timers: the cool-down between taps, the doubled speed, and the longer
    // spell of invulnerability in which the runner stays lifted. The times noted below count from
    // the first tap.
    DataStorage::setDashes(3);
    ASSERT_TRUE(running());
    lap->dashTapped(nullptr);
    driver.seconds(0.3);
    lap->dashTapped(nullptr);  // within the cool-down
    EXPECT_EQ(DataStorage::getDashes(), 2);
    EXPECT_EQ(played("CarEngine.mp3"), 1u);
    EXPECT_FLOAT_EQ(DataStorage::getSpeed(), 2.0f);
    EXPECT_EQ(dashparts::runner(*lap)->getLocalZOrder(), DDSnoutly::kAirZ);
    // Two charges are left, so icons 0 and 1 are full and icon 2 is empty.
    EXPECT_TRUE(iconFull(*lap, 0) && iconFull(*lap, 1));
    EXPECT_FALSE(iconFull(*lap, 2));
    driver.seconds(0.7);  // 1 s after the dash: still invulnerable
    // The first cool-down is over by now, so it is the invulnerability that refuses this dash. No
    // charge is spent, yet the tap starts a new cool-down.
    lap->dashTapped(nullptr);
    EXPECT_EQ(DataStorage::getDashes(), 2);
    EXPECT_EQ(played("CarEngine.mp3"), 1u);
    EXPECT_TRUE(lap->isScheduled("takeDashOffCooldown")) << "the tap started a cool-down";
    driver.seconds(0.75);  // 1.75 s
    // The speed is back to normal before the runner comes down: at 1.75 s the runner still has the
    // height of the air, at 2.05 s that of the ground.
    EXPECT_FLOAT_EQ(DataStorage::getSpeed(), 1.0f);
    EXPECT_EQ(dashparts::runner(*lap)->getLocalZOrder(), DDSnoutly::kAirZ);
    driver.seconds(0.3);  // 2.05 s
    EXPECT_EQ(dashparts::runner(*lap)->getLocalZOrder(), DDSnoutly::kGroundZ);
    // The cool-down started at 1 s has run out and the runner is on the ground, so this tap spends
    // a charge: 2 becomes 1.
    lap->dashTapped(nullptr);
    EXPECT_EQ(DataStorage::getDashes(), 1);
}

TEST_F(DashLapTest, ADashTapWithoutChargesOnlyStartsTheCooldown) {
    DataStorage::setDashes(0);
    ASSERT_TRUE(running());
    lap->dashTapped(nullptr);
    EXPECT_EQ(played("CarEngine.mp3"), 0u);
    EXPECT_FLOAT_EQ(DataStorage::getSpeed(), 1.0f);
    // Cooling down: a charge now is not spent by a tap.
    DataStorage::setDashes(1);
    // The charge was given after the first tap, so the cool-down alone can hold this one back.
    lap->dashTapped(nullptr);
    EXPECT_EQ(DataStorage::getDashes(), 1);
    EXPECT_EQ(played("CarEngine.mp3"), 0u);
    // Just over the half second for which dash taps are ignored.
    driver.seconds(0.55);
    // Cooled down: the next tap dashes.
    lap->dashTapped(nullptr);
    EXPECT_EQ(DataStorage::getDashes(), 0);
    EXPECT_EQ(played("CarEngine.mp3"), 1u);
}

TEST_F(DashLapTest, FiveChargesGlowAndADashFlashesANewGlow) {
    DataStorage::setDashes(5);
    ASSERT_TRUE(running());
    Sprite* glow = dashparts::glow(*lap);
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->getLocalZOrder(), DashScene::kGlowZ);
    EXPECT_EQ(glow->getBlendMode(), BlendMode::Additive);
    // The glow lies over the dash button of the current control mode.
    EXPECT_EQ(glow->getPosition(), dashparts::touchDashButton(*lap)->getPosition());

    // Four charges are left after this, so the glow must not stay; it comes up anew and then goes
    // out.
    lap->dashTapped(nullptr);
    ASSERT_TRUE(dashparts::glow(*lap));
    EXPECT_TRUE(dashparts::glow(*lap)->getActionByTag(DashScene::kGlowFadeTag));
    // By 0.25 s a single glow is left and its first fade has ended. At 0.45 s it is fading again,
    // and at 0.7 s it is gone.
    driver.seconds(0.25);
    ASSERT_EQ(glows(*lap), 1u);
    EXPECT_FALSE(dashparts::glow(*lap)->getActionByTag(DashScene::kGlowFadeTag));
    driver.seconds(0.2);
    ASSERT_TRUE(dashparts::glow(*lap));
    EXPECT_TRUE(dashparts::glow(*lap)->getActionByTag(DashScene::kGlowFadeTag));
    driver.seconds(0.25);
    EXPECT_EQ(glows(*lap), 0u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(iconFull(*lap, i)) << i;
    EXPECT_FALSE(iconFull(*lap, 4));
}

TEST_F(DashLapTest, AnOrbAtFourMakesFiveWithTheGlowAndAtFiveOnlyDrips) {
    DataStorage::setDashes(4);
    ASSERT_TRUE(running());
    EXPECT_EQ(glows(*lap), 0u);
    lap->plusDashes(1);
    EXPECT_EQ(DataStorage::getDashes(), 5);
    EXPECT_TRUE(iconFull(*lap, 4));
    EXPECT_EQ(glows(*lap), 1u);
    // Charges stop at five, and an orb too many adds no second glow.
    lap->plusDashes(1);
    lap->plusDashes(3);
    EXPECT_EQ(DataStorage::getDashes(), 5);
    EXPECT_EQ(glows(*lap), 1u);
    // The sound plays once per call, not once per charge: three calls are heard three times,
    // although the last one offered three charges.
    EXPECT_EQ(played("drip.wav"), 3u);
}

// --- Touch control ---------------------------------------------------------------------------------

TEST_F(DashLapTest, TheSteeringFingerTakesTheRunnerWithinTheLaneBand) {
    ASSERT_TRUE(running());
    // Fingers outside the band are drawn to its nearer end: 0 gives 135, and 540 and 406 both give
    // 405. Points inside it are taken as they are.
    const struct { float x, expected; } cases[] = {{0, kL}, {kW, kR}, {300, 300}, {kL, kL}, {kR + 1, kR}};
    int id = 1;
    for (const auto& c : cases) {
        touch.begin({c.x, 600}, id);
        // The longest way here is from 135 to 405. If 135 points take 0.25 s, these 270 take 0.5
        // s, so the runner has arrived when the check comes.
        driver.seconds(0.6);
        EXPECT_FLOAT_EQ(runnerAt().x, c.expected) << c.x;
        // The shadow is moved separately and must end under the runner.
        EXPECT_FLOAT_EQ(dashparts::runner(*lap)->getShadow()->getPositionX(), c.expected) << c.x;
        touch.end(id++);
    }
}

TEST_F(DashLapTest, TheMoveToTheFingerTakesItsTimeAndIgnoresTheFingerMeanwhile) {
    ASSERT_TRUE(running());
    ASSERT_FLOAT_EQ(runnerAt().x, kW / 2);
    touch.begin({kW / 2 - 0.25f * kW, 600}, 1);  // a quarter of the band's width: 0.25 s
    driver.seconds(0.1);
    // The finger is now to the right of the runner, who must still finish the way to the left.
    touch.move({400, 600}, 1);
    EXPECT_LT(runnerAt().x, kW / 2);
    driver.seconds(0.1);
    // After 0.2 s of 0.25 s the runner has covered 108 of the 135 points and stands at 162. The
    // tolerance allows for the whole frames in which time advances.
    EXPECT_NEAR(runnerAt().x, kW / 2 - 0.25f * kW * 0.2f / 0.25f, 4.f);
    driver.seconds(0.07);
    EXPECT_FLOAT_EQ(runnerAt().x, kW / 2 - 0.25f * kW);
    // Once the runner has arrived, the finger takes it along directly, without a frame in between.
    touch.move({300, 610}, 1);
    EXPECT_FLOAT_EQ(runnerAt().x, 300);
    touch.end(1);
}

TEST_F(DashLapTest, EachNewSecondFingerJumpsOnce) {
    ASSERT_TRUE(running());
    // The first finger lands at the runner's own x, so a later change of place could come only
    // from the second.
    touch.begin({kW / 2, 500}, 1);
    driver.frame();
    touch.begin({100, 700}, 2);
    // Moving a finger that is already down is not a new tap and must not jump again.
    touch.move({120, 720}, 2);
    EXPECT_EQ(played("Jump.wav"), 1u);
    EXPECT_FLOAT_EQ(runnerAt().x, kW / 2);  // the second finger does not steer
    touch.end(2);
    // Long enough for the landing at 0.61 s and the gate at 0.65 s, so the second tap is free to
    // jump.
    driver.seconds(0.7);
    touch.begin({100, 700}, 2);
    EXPECT_EQ(played("Jump.wav"), 2u);
    touch.end(2);
    touch.end(1);
}

TEST_F(DashLapTest, ARiseOfAFifthOfTheScreenDashes) {
    ASSERT_TRUE(running());
    touch.begin({kW / 2, 300}, 1);
    driver.frame();
    // A fifth of 960 is 192: a rise of 190 does nothing, and 192 dashes. The rise is measured from
    // where the finger went down.
    touch.move({kW / 2, 300 + 0.2f * kH - 2}, 1);
    EXPECT_EQ(played("CarEngine.mp3"), 0u);
    touch.move({kW / 2, 300 + 0.2f * kH}, 1);
    EXPECT_EQ(played("CarEngine.mp3"), 1u);
    // A lap starts with one charge, which is now spent.
    EXPECT_EQ(DataStorage::getDashes(), 0);
    // The same finger rising further must not dash again; the charge is gone and the cool-down is
    // running as well.
    touch.move({kW / 2, 300 + 0.3f * kH}, 1);
    EXPECT_EQ(played("CarEngine.mp3"), 1u);
    touch.end(1);
}

TEST_F(DashLapTest, ATouchOnTheDashButtonDoesNotSteer) {
    ASSERT_TRUE(running());
    const Vec2 button = dashparts::touchDashButton(*lap)->getPosition();
    // The button is at x = 81, left of the lane band. Had the touch steered, the runner would have
    // gone to 135 instead of staying at 270.
    EXPECT_FLOAT_EQ(button.x, 0.15f * kW);
    EXPECT_FLOAT_EQ(button.y, 0.17f * kH);
    touch.begin(button, 1);
    driver.seconds(0.5);
    EXPECT_FLOAT_EQ(runnerAt().x, kW / 2);
    touch.end(1);
    EXPECT_EQ(played("CarEngine.mp3"), 1u);  // the button's own dash
}

TEST_F(DashLapTest, TapsOnTheControlToggleAndTheMenuButtonDoNotSteer) {
    ASSERT_TRUE(running());
    auto* menu = lap->getChildByName(DashScene::kMenuName);
    ASSERT_TRUE(menu && !menu->getChildren().empty() && dashparts::controlToggle(*lap));
    // The item's position is relative to its menu, so it is converted before it is tapped.
    const Vec2 item = menu->convertToWorldSpace(menu->getChildren().front()->getPosition());
    touch.tap(item, 1);
    driver.seconds(0.6);
    EXPECT_FLOAT_EQ(runnerAt().x, kW / 2) << "the menu button";
    ASSERT_TRUE(dashparts::gameMenu(*lap)->isMenuShown());
    // With the menu shown, this call closes it, and the run takes a moment to go on.
    lap->showGameMenu(nullptr);
    driver.seconds(1.0);
    // A run that stands still ignores steering, so without this the check of the toggle would pass
    // for the wrong reason.
    ASSERT_TRUE(DataStorage::getGameRunning());
    touch.tap(dashparts::controlToggle(*lap)->getPosition(), 2);
    driver.seconds(0.6);
    EXPECT_FLOAT_EQ(runnerAt().x, kW / 2) << "the control toggle";
}

TEST_F(DashLapTest, TheBackKeyDuringARunLeavesOnce) {
    ASSERT_TRUE(running());
    touch.key(engine::KeyCode::BACK);
    EXPECT_TRUE(SceneManager::isLeaving(lap)) << "no second switch can follow";
}

TEST_F(DashLapTest, TheTouchControlDoesNothingWhileTheRunStandsStill) {
    ASSERT_TRUE(running());
    DataStorage::setGameRunning(false);
    // In a moving run the first finger would take the runner to 135 and the second would make it
    // jump.
    touch.begin({0, 600}, 1);
    touch.begin({300, 600}, 2);
    driver.seconds(0.6);
    EXPECT_FLOAT_EQ(runnerAt().x, kW / 2);
    EXPECT_EQ(played("Jump.wav"), 0u);
    // The finger is not even remembered, so it cannot begin to steer later when the run goes on.
    EXPECT_FALSE(dashparts::touchTracking(*lap)->getSteeringTouch());
}

// --- Stick control ---------------------------------------------------------------------------------

TEST_F(DashLapTest, TheStickMovesHalfAsFarOnAWindowOf768) {
    float moved[2] = {};
    int i = 0;
    // Up to and including a width of 768 the stick's step is halved; 769 is the first full one.
    // The pair pins the limit to the point.
    for (float width : {768.f, 769.f}) {
        // Window size and control mode are set before running(), which builds the lap from them.
        driver.director().setWinSize({width, 1024});
        DataStorage::setJoystickControls(true);
        ASSERT_TRUE(running());
        ASSERT_TRUE(dashparts::joyStick(*lap));
        const Vec2 rest = dashparts::joyStick(*lap)->getKnobRest();
        const float from = runnerAt().x;
        touch.begin(rest, 1);
        touch.move(rest + Vec2(40, 0), 1);
        // The knob is held for the same number of frames on both windows, so the distances compare
        // directly.
        driver.frames(4);
        touch.end(1);
        driver.seconds(0.2);
        moved[i++] = runnerAt().x - from;
    }
    // Makes sure that the runner moved at all, since the ratio below divides by this distance.
    EXPECT_GT(moved[1], 0.f);
    EXPECT_NEAR(moved[0] / moved[1], 0.5f, 0.01f);
}

TEST_F(DashLapTest, AKnobHeldRightAtTheRightEndKeepsTheRunnerThere) {
    DataStorage::setJoystickControls(true);
    ASSERT_TRUE(running());
    JoyStick* stick = dashparts::joyStick(*lap);
    ASSERT_TRUE(stick);
    // Puts the runner at the end of the band at once, so the test starts with the case it is
    // about.
    runnerSprite()->setPositionX(kR);
    const Vec2 rest = stick->getKnobRest();
    touch.begin(rest, 1);
    // 500 points is far outside the stick's area, and the knob must stop at the area's right edge.
    touch.move(rest + Vec2(500, 0), 1);
    EXPECT_FLOAT_EQ(stick->getKnob()->getPositionX(), stick->getArea().getMaxX());
    // A full push is 1.5 × (half the area / 0.02 of the column), halved on this window, per frame.
    const float step = 1.5f * (0.5f * stick->getArea().size.width) / 2 / (0.02f * 0.5625f * kH);
    for (int f = 0; f < 60; ++f) {
        driver.frame();
        // One step may carry the runner past the end, but steps must not add up over the 60
        // frames, nor may the runner be thrown back into the band.
        EXPECT_LE(runnerAt().x, kR + step + 0.01f) << f;
        EXPECT_GE(runnerAt().x, kR - 0.01f) << f;
    }
    touch.end(1);
    driver.seconds(0.2);
    // The released knob returns exactly to its rest, while the runner may keep the last step's
    // overshoot.
    EXPECT_FLOAT_EQ(stick->getKnob()->getPositionX(), rest.x);
    EXPECT_NEAR(runnerAt().x, kR, step);
}

// --- Switching -------------------------------------------------------------------------------------

TEST_F(DashLapTest, TwoTogglesWithinASecondSwitchOnceAndTheGlowFollows) {
    // Five charges, so that there is a glow to follow the switch.
    DataStorage::setDashes(5);
    ASSERT_TRUE(running());
    SingleTouchButton* toggle = dashparts::controlToggle(*lap);
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->getUnselectedImage(), "DDTouchToggle.png");
    // The toggle is used in both modes and tapped at this one place throughout.
    const Vec2 at = toggle->getPosition();
    touch.tap(at, 5);
    EXPECT_TRUE(DataStorage::getJoystickControls());
    ASSERT_TRUE(dashparts::joyStick(*lap) && dashparts::stickDashButton(*lap) &&
                dashparts::stickJumpButton(*lap));
    // The controls of the old mode are gone after the switch, so two sets cannot answer the same
    // finger.
    EXPECT_FALSE(dashparts::touchTracking(*lap));
    EXPECT_FALSE(dashparts::touchDashButton(*lap));
    EXPECT_EQ(toggle->getUnselectedImage(), "DDJoystickToggle.png");
    EXPECT_EQ(dashparts::glow(*lap)->getPosition(), dashparts::stickDashButton(*lap)->getPosition());
    // The progress meter changes sides to x = 54 and the charge icons stand at 486. In touch mode
    // the progress meter is the one at 486.
    EXPECT_FLOAT_EQ(dashparts::progressMeter(*lap)->getPositionX(), 0.1f * kW);
    for (const auto& icon : dashparts::dashMeter(*lap)->getChildren())
        EXPECT_FLOAT_EQ(icon->getPositionX(), 0.9f * kW);

    driver.seconds(0.5);
    // 0.5 s after the switch this tap is ignored. The next comes 1.1 s after the switch but 0.6 s
    // after this one, and it works, so an ignored tap does not start the wait again.
    touch.tap(at, 6);
    EXPECT_TRUE(DataStorage::getJoystickControls());
    driver.seconds(0.6);
    touch.tap(at, 7);
    EXPECT_FALSE(DataStorage::getJoystickControls());
    ASSERT_TRUE(dashparts::touchDashButton(*lap));
    EXPECT_FALSE(dashparts::joyStick(*lap));
    EXPECT_EQ(dashparts::glow(*lap)->getPosition(), dashparts::touchDashButton(*lap)->getPosition());
    EXPECT_FLOAT_EQ(dashparts::progressMeter(*lap)->getPositionX(), 0.9f * kW);
    // Switching there and back moves the glow or replaces it, but must not leave a second one
    // behind.
    EXPECT_EQ(glows(*lap), 1u);
}

}  // namespace
