// The runner sprite on the frame driver at 1/60 s: its state flags through a jump, a hit, a dash
// and the mud, and its run cycles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Action.h"
#include "engine/scene/Sprite.h"
#include "games/dash/DDSnoutly.h"
#include "tests/games/DashFixture.h"

using dashtest::DashTest;

namespace {

// Every test starts with a fresh runner already in the scene, and reads its state only through
// getStatus and the nodes it exposes.
class DDSnoutlyTest : public DashTest {
  protected:
    // The base set-up comes first because the scene is used here. The assertion ends set-up before
    // a null runner could be added, and the test body is then skipped.
    void SetUp() override {
        DashTest::SetUp();
        runner = DDSnoutly::create();
        ASSERT_TRUE(runner);
        scene->addChild(runner, DDSnoutly::kGroundZ);
    }
    bool inAir() const { return runner->getStatus(DDSnoutly::kInTheAir); }
    bool canJump() const { return runner->getStatus(DDSnoutly::kCanJump); }
    bool invulnerable() const { return runner->getStatus(DDSnoutly::kInvulnerable); }
    bool hit() const { return runner->getStatus(DDSnoutly::kHit); }
    // Runs frames up to `until` seconds after `start`, checking `check(t)` after every frame.
    template <class Check>
    void framesUntil(double start, double until, Check check) {
        // The small tolerance keeps rounding in the summed frame times from adding one more frame.
        // The check follows the frame, so the first time it sees is about 0.0167 and never 0.
        while (driver.now() - start < until - 1e-9) {
            driver.frame();
            check(driver.now() - start);
        }
    }
    // Counts only direct children of the scene that are sprites. The runner is a direct child too
    // but is not counted, so zero means that no cloud is left.
    size_t cloudsInScene() const {
        size_t n = 0;
        for (const auto& child : scene->getChildren())
            n += dynamic_cast<engine::Sprite*>(child.get()) != nullptr;
        return n;
    }

    std::shared_ptr<DDSnoutly> runner;
};

TEST_F(DDSnoutlyTest, ANewRunnerCanJumpAndReadsFalseOutsideItsFlags) {
    EXPECT_TRUE(canJump());
    EXPECT_FALSE(inAir());
    EXPECT_FALSE(invulnerable());
    EXPECT_FALSE(hit());
    // Indices that are no flag must read false, negative and large ones included.
    for (int index : {-1, 0, 1, 2, 7, 100}) EXPECT_FALSE(runner->getStatus(index)) << index;
    auto* sprite = runner->getSprite();
    EXPECT_EQ(sprite->getName(), "Snoutly");
    EXPECT_EQ(runner->getShadow()->getName(), "pigShadow");
    // The drawn width follows the screen height, not its width: 0.13 * 0.5625 is 0.073125, so a
    // height of 1000 would give about 73. Content size is unscaled, hence the factor.
    EXPECT_NEAR(sprite->getContentSize().width * sprite->getScaleX(), 0.13f * 0.5625f * dashtest::kH, 1e-3);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 0.5f * dashtest::kW);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), 0.25f * dashtest::kH);
    EXPECT_EQ(runner->getShadow()->getOpacity(), 100);
    EXPECT_GT(runner->getShadow()->getPositionX(), sprite->getPositionX());
    EXPECT_LT(runner->getShadow()->getPositionY(), sprite->getPositionY());
}

TEST_F(DDSnoutlyTest, AJumpIsInTheAirFromItsStartToJustBeforeLandingAndHighUntilItLands) {
    runner->startRunning();
    const double start = driver.now();
    runner->jumpSnoutly();
    EXPECT_FALSE(canJump());
    EXPECT_EQ(runner->getLocalZOrder(), DDSnoutly::kAirZ);
    EXPECT_EQ(played("Jump.wav"), 1u);
    const float groundY = runner->getSprite()->getPositionY();
    float peak = groundY;
    // Each limit lies between two frames, so rounding cannot flip a result. In the air ends at
    // frame 35 (0.583) and jumping returns at frame 37 (0.617), which leaves two frames where the
    // runner is neither in the air nor able to jump.
    framesUntil(start, 0.7, [&](double t) {
        EXPECT_EQ(inAir(), t >= 0.0075 && t < 0.5775) << t;
        EXPECT_EQ(canJump(), t >= 0.61) << t;
        EXPECT_EQ(runner->getLocalZOrder(), t >= 0.61 ? DDSnoutly::kGroundZ : DDSnoutly::kAirZ) << t;
        EXPECT_EQ(played("stamp.mp3"), t >= 0.51 ? 1u : 0u) << t;
        peak = std::max(peak, runner->getSprite()->getPositionY());
        // A second tap while the jump runs changes nothing.
        if (t < 0.6)
            runner->jumpSnoutly();
    });
    EXPECT_EQ(played("Jump.wav"), 1u);
    // The peak must clear 1.1 / 1.26, about 0.87, of the sprite's drawn height.
    const float h = runner->getSprite()->getContentSize().height * runner->getSprite()->getScaleY();
    EXPECT_GT(peak - groundY, 1.1f * h / 1.26f);
    // The shadow stayed on the ground; the landing cycles run again.
    EXPECT_NE(runner->getSprite()->getActionByTag(DDSnoutly::kRunTag), nullptr);
}

// The run was never started here, so the cycles found after 0.62 s come from the landing itself.
TEST_F(DDSnoutlyTest, ALandingRestartsTheRunAndPuffsTwoClouds) {
    runner->jumpSnoutly();
    EXPECT_EQ(runner->getSprite()->getActionByTag(DDSnoutly::kRunTag), nullptr);
    driver.seconds(0.62);
    EXPECT_NE(runner->getSprite()->getActionByTag(DDSnoutly::kRunTag), nullptr);
    EXPECT_NE(runner->getShadow()->getActionByTag(DDSnoutly::kShadowRunTag), nullptr);
    EXPECT_EQ(cloudsInScene(), 2u);
    driver.seconds(1.1);
    EXPECT_EQ(cloudsInScene(), 0u) << "the clouds remove themselves after 1 s";
}

// Protection outlasts the hit by 0.1 s, so the runner is for a while no longer hit but still
// invulnerable.
TEST_F(DDSnoutlyTest, AHitLastsAFifthOfASecondAndProtectsForThreeTenths) {
    runner->startRunning();
    const double start = driver.now();
    runner->startHit();
    EXPECT_EQ(played("Oof.wav"), 1u);
    EXPECT_EQ(runner->getSprite()->getActionByTag(DDSnoutly::kRunTag), nullptr);
    framesUntil(start, 0.5, [&](double t) {
        // Frame 12 falls right on 0.2 s, where rounding could go either way. The margin makes that
        // frame count as after the hit.
        EXPECT_EQ(hit(), t < 0.2 - 1e-6) << t;
        EXPECT_EQ(invulnerable(), t < 0.3 - 1e-6) << t;
    });
    EXPECT_NE(runner->getSprite()->getActionByTag(DDSnoutly::kRunTag), nullptr)
        << "running again after the hit";
}

// A hit takes the run cycle away for a time; after a dash the cycle must still be there.
TEST_F(DDSnoutlyTest, ADashProtectsForTwoSecondsWhileTheRunGoesOn) {
    runner->startRunning();
    const double start = driver.now();
    runner->dashSnoutly();
    EXPECT_EQ(played("Wahoo.wav"), 1u);
    framesUntil(start, 2.2, [&](double t) { EXPECT_EQ(invulnerable(), t < 2.0 - 1e-6) << t; });
    EXPECT_NE(runner->getSprite()->getActionByTag(DDSnoutly::kRunTag), nullptr);
}

// The second mud at 2 s starts the three seconds afresh, so jumping returns at 2 + 3 = 5 s and not
// at 3 s. Both loops measure from the same start.
TEST_F(DDSnoutlyTest, MudStopsJumpingForThreeSecondsAfterTheLastMud) {
    const double start = driver.now();
    runner->preventJump();
    framesUntil(start, 2.0, [&](double t) { EXPECT_FALSE(canJump()) << t; });
    // Two seconds at one cloud per 0.2 s make about ten; nine allows for one that falls on the
    // last frame.
    EXPECT_GE(played("MudPit.mp3"), 9u) << "mud clouds every 0.2 s";
    runner->preventJump();
    framesUntil(start, 5.2, [&](double t) {
        EXPECT_EQ(canJump(), t >= 5.0 - 1e-6) << t;
        EXPECT_EQ(runner->isScheduled("makeMudClouds"), t < 5.0 - 1e-6) << t;
    });
}

// The landing gives the jump back at 0.61 s even though the mud came at 0.1 s. The clouds keep
// their own time and end at 0.1 + 3 = 3.1 s.
TEST_F(DDSnoutlyTest, MudInTheAirLetsTheLandingJumpWhileTheCloudsGoOn) {
    const double start = driver.now();
    runner->jumpSnoutly();
    driver.seconds(0.1);
    runner->preventJump();
    framesUntil(start, 3.3, [&](double t) {
        EXPECT_EQ(canJump(), t >= 0.61) << t;
        EXPECT_EQ(runner->isScheduled("makeMudClouds"), t < 3.1 - 1e-6) << t;
    });
}

// The mud would end at 3.0 s, inside the hit that runs from 2.9 to 3.1 s. That ending does not
// take effect, so the jump stays blocked and the clouds stay scheduled.
TEST_F(DDSnoutlyTest, MudEndingDuringAHitKeepsTheRunnerStuck) {
    runner->preventJump();
    driver.seconds(2.9);
    runner->startHit();
    driver.seconds(0.2);
    EXPECT_FALSE(canJump());
    EXPECT_TRUE(runner->isScheduled("makeMudClouds"));
}

TEST_F(DDSnoutlyTest, StartingTwiceKeepsTheRunningCycle) {
    runner->startRunning();
    auto* cycle = runner->getSprite()->getActionByTag(DDSnoutly::kRunTag);
    auto* shadowCycle = runner->getShadow()->getActionByTag(DDSnoutly::kShadowRunTag);
    ASSERT_NE(cycle, nullptr);
    driver.seconds(0.2);
    runner->startRunning();
    // The same pointer after a second start shows that the cycle was neither replaced nor begun
    // again, and the single running action below shows that none was stacked on it.
    EXPECT_EQ(runner->getSprite()->getActionByTag(DDSnoutly::kRunTag), cycle);
    EXPECT_EQ(runner->getShadow()->getActionByTag(DDSnoutly::kShadowRunTag), shadowCycle);
    EXPECT_EQ(runner->getSprite()->getNumberOfRunningActions(), 1u);
    // A stop must clear the way for a new start, so only a cycle that is still running may hold
    // one back.
    runner->stopRunning();
    EXPECT_EQ(runner->getSprite()->getActionByTag(DDSnoutly::kRunTag), nullptr);
    runner->startRunning();
    EXPECT_NE(runner->getSprite()->getActionByTag(DDSnoutly::kRunTag), nullptr);
}

}  // namespace
