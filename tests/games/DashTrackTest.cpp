// The lap scene's per-frame update on the fixture level: the step, the background strip, progress,
// recycling up to the end marker and the end of the run, then the collision rules as tables over
// real hazards, beams and pickups.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Sprite.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/DashScene.h"
#include "games/dash/DataStorage.h"
#include "games/dash/Hazard.h"
#include "games/dash/HazardSet.h"
#include "games/dash/LevelGenerator.h"
#include "games/dash/PowerUp.h"
#include "games/dash/ProgressMeter.h"
#include "tests/games/DashLapFixture.h"

using dashtest::DashLapTest;
using namespace engine;

namespace {

// Starts a lap, poses its sets, tiles, runner and hazards by hand, then steps the driver and reads
// positions, points and sounds back. Speed, progress, level, dashes and the running flag are
// static in DataStorage, so each test sets what it needs before the frame that reads it. The
// collision tables restart the lap with 100 points for every row, so a loss reads as a plain
// difference. The step works out as 0.33 * 960 / 60 = 5.28 units.
constexpr float kStep = 0.33f * 960 / 60;  // one frame at speed 1 on a 540 x 960 window

TEST_F(DashLapTest, TheTrackStepsDownByItsSpeed) {
    ASSERT_TRUE(running());
    // The second pass goes on from where the first left the track, so only differences are
    // checked: -5.28 at speed 1, -10.56 at speed 2.
    for (float speed : {1.f, 2.f}) {
        DataStorage::setSpeed(speed);
        // The front set is looked up again after the frame, so the difference means something only
        // while the same set stays in front.
        const float set = dashparts::activeSets(*lap).front()->getPositionY();
        const float tile = dashparts::backgroundTiles(*lap)[1]->getPositionY();
        driver.frame();
        EXPECT_NEAR(dashparts::activeSets(*lap).front()->getPositionY() - set, -kStep * speed, 1e-3) << speed;
        EXPECT_NEAR(dashparts::backgroundTiles(*lap)[1]->getPositionY() - tile, -kStep * speed, 1e-3)
            << speed;
    }
}

TEST_F(DashLapTest, ATileAtMinusHalfAScreenWrapsAboveTheOthers) {
    ASSERT_TRUE(running());
    DataStorage::setSpeed(0);  // the frame moves nothing, so the edge is met exactly
    // -480 is exactly minus half the 960 height and must wrap; -479, one unit short, must stay.
    dashparts::backgroundTiles(*lap)[0]->setPositionY(-480.f);
    dashparts::backgroundTiles(*lap)[1]->setPositionY(-479.f);
    driver.frame();
    // The wrapped tile lands at 2.5 * 960 - 3 = 2397, three units under the exact multiple.
    EXPECT_FLOAT_EQ(dashparts::backgroundTiles(*lap)[0]->getPositionY(), 2.5f * 960 - 3);
    EXPECT_FLOAT_EQ(dashparts::backgroundTiles(*lap)[1]->getPositionY(), -479.f);
}

TEST_F(DashLapTest, ProgressCountsASetOnceAsItsBottomPassesTheScreensBottom) {
    struct Case {
        float y;
        int counted;
    };
    // The counting window is closed at both ends: -20 and 0 count, while half a unit outside
    // either end does not.
    const Case cases[] = {{-20.f, 1}, {-20.5f, 0}, {0.f, 1}, {0.5f, 0}, {-10.f, 1}};
    for (const auto& c : cases) {
        // Set before the lap starts and expected to survive the start, so each case ends at 6 or
        // 7.
        DataStorage::setProgress(6);
        ASSERT_TRUE(running());
        DataStorage::setSpeed(0);
        dashparts::activeSets(*lap)[0]->setPositionY(c.y);
        driver.frame();
        EXPECT_EQ(DataStorage::getProgress(), 6 + c.counted) << c.y;
        // The cool-down is scheduled by the count itself; a set outside the window must not start
        // it.
        EXPECT_EQ(lap->isScheduled("setProgressCooldown"), c.counted == 1) << c.y;
        if (c.counted) {
            EXPECT_FLOAT_EQ(dashparts::progressMeter(*lap)->getPercentage(), 7 * 0.05f) << c.y;
        }
    }
    // Two sets in the window within a second count once; the second counts after the cool-down.
    DataStorage::setProgress(0);
    ASSERT_TRUE(running());
    DataStorage::setSpeed(0);
    dashparts::activeSets(*lap)[0]->setPositionY(-10.f);
    dashparts::activeSets(*lap)[1]->setPositionY(-5.f);
    // At speed 0 both sets sit in the window on every one of these frames, so without the
    // cool-down the count would climb far past 1.
    driver.seconds(0.9);
    EXPECT_EQ(DataStorage::getProgress(), 1);
    // Moved out of the window so that only the second set can count once 0.9 + 0.2 = 1.1 s have
    // passed.
    dashparts::activeSets(*lap)[0]->setPositionY(500.f);
    driver.seconds(0.2);
    EXPECT_EQ(DataStorage::getProgress(), 2);
}

// Runs a whole run of the four-set level and checks where the end marker went, that no further set
// was taken, and where the run ends.
void runToTheEnd(DashLapTest& t, const char* stop, int points) {
    DashScene& lap = *t.lap;
    testkit::FrameDriver& driver = t.driver;
    auto& asked = t.asked;
    // Kept for comparing against the active list; it is dereferenced only while the set is still
    // in that list.
    Node* second = dashparts::activeSets(lap)[1];
    float secondY = second->getPositionY();
    Node* marker = nullptr;
    float expected = 0;
    // The limit is 1800 frames, 30 s at 60 a second, so a run that never ends fails the checks
    // below instead of hanging.
    for (int frame = 0; frame < 60 * 30 && !SceneManager::isLeaving(&lap); ++frame) {
        const auto sets = dashparts::activeSets(lap);
        const bool secondOn = std::find(sets.begin(), sets.end(), second) != sets.end();
        // Read before the frame, so on the frame that removes the set this height is one step too
        // high. The expected marker height takes kStep off to make up for it, which holds at speed
        // 1.
        if (secondOn)
            secondY = second->getPositionY();
        driver.frame();
        size_t markers = 0;
        for (const auto& child : lap.getChildren())
            markers += child->getTag() == LevelGenerator::kEndMarkerTag;
        // A fatal assertion returns from this helper only, so the calling test still runs its
        // remaining checks.
        ASSERT_LE(markers, 1u) << frame;
        // Runs once: after it the marker pointer is set, and later frames check only that no
        // second marker turns up.
        if (!marker && markers == 1) {
            for (const auto& child : lap.getChildren())
                if (child->getTag() == LevelGenerator::kEndMarkerTag)
                    marker = child.get();
            // Three set heights above the place the second set had when it left.
            expected = secondY - kStep + 3 * 960;
            EXPECT_NEAR(marker->getPositionY(), expected, 1e-2);
            EXPECT_EQ(markers, 1u) << "the end marker is placed once";
            // The marker may come only when the generator has no sets left to hand out.
            EXPECT_EQ(dashparts::generator(lap)->getSetsLeft(), 0u);
        }
    }
    ASSERT_TRUE(marker);
    // Tells a run that really ended from one that used up its 1800 frames.
    EXPECT_TRUE(SceneManager::isLeaving(&lap));
    EXPECT_EQ(asked[stop], 1);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), stop);
    EXPECT_EQ(DataStorage::getLevelScore(), points);
    // With the update stopped the strip no longer scrolls, so the last tile can be checked against
    // a fixed height, 482.
    EXPECT_FALSE(lap.isUpdateScheduled());
    EXPECT_FLOAT_EQ(dashparts::backgroundTiles(lap).back()->getPositionY(), 480.f + 2);
}

TEST_F(DashLapTest, TheFirstRunEndsAtTheTollStopWhenTheEndMarkerReachesTheBottom) {
    DataStorage::setLevel(2);
    ASSERT_TRUE(start());
    // Unlike running(), start() leaves the wait for the banner to the test; the running flag is
    // asserted before the long loop begins.
    driver.seconds(1.6);  // the go banner
    ASSERT_TRUE(DataStorage::getGameRunning());
    runToTheEnd(*this, "Dash Toll", 150);
    EXPECT_EQ(asked["Dash Deposit"], 0);
}

TEST_F(DashLapTest, TheSecondRunEndsAtTheBankStop) {
    // The points given here must come out unchanged as the level score, since nothing on the way
    // costs or pays.
    ASSERT_TRUE(running(140));
    runToTheEnd(*this, "Dash Deposit", 140);
    EXPECT_EQ(asked["Dash Toll"], 0);
}

// --- Collisions ------------------------------------------------------------------------------------

TEST_F(DashLapTest, HazardsHurtTheRunnerOnTheirOwnLevelOnly) {
    using State = std::function<void(DashLapTest&)>;
    const State ground = [](DashLapTest&) {};
    // The 0.1 s lets the jump lift the runner before any hazard is placed.
    const State air = [](DashLapTest& t) {
        dashparts::runner(*t.lap)->jumpSnoutly();
        t.driver.seconds(0.1);
    };
    const State dashing = [](DashLapTest& t) { dashparts::runner(*t.lap)->dashSnoutly(); };
    const State hit = [](DashLapTest& t) { dashparts::runner(*t.lap)->startHit(); };
    // Each protection on its own, and with the jump: hit but no longer untouchable, dashing in the air,
    // hit in the air.
    const State hitOnly = [](DashLapTest& t) {
        // startHit() has to come first: the second call takes away the untouchable status it gave,
        // so these rows show that the hit status protects by itself.
        dashparts::runner(*t.lap)->startHit();
        dashparts::runner(*t.lap)->falseInvulnerable(0);
    };
    // Captures the other states by reference, which is fine because it runs only inside this test
    // body.
    const State airDashing = [&](DashLapTest& t) {
        air(t);
        dashparts::runner(*t.lap)->dashSnoutly();
    };
    const State airHit = [&](DashLapTest& t) {
        air(t);
        hitOnly(t);
    };
    struct Case {
        const char* state;
        const State* prepare;
        const char* hazard;
        int loss;
        bool visible;
    };
    // Cone and Kite vanish when they strike, while Car and Bus cost 20 and stay. The Mud costs
    // nothing yet still vanishes.
    const Case cases[] = {
        {"ground", &ground, "Cone", 10, false},
        {"ground", &ground, "Kite", 0, true},
        {"ground", &ground, "Car", 20, true},
        {"ground", &ground, "Bus", 20, true},
        {"ground", &ground, "Manhole", 0, true},
        {"ground", &ground, "Mud", 0, false},
        {"air", &air, "Cone", 0, true},
        {"air", &air, "Kite", 15, false},
        {"air", &air, "Car", 0, true},
        {"air", &air, "Manhole", 0, true},
        {"dash (5)", &dashing, "Cone", 0, true},
        {"dash (5)", &dashing, "Car", 0, true},
        {"hit (5, 6)", &hit, "Cone", 0, true},
        {"hit (5, 6)", &hit, "Bus", 0, true},
        {"hit (6)", &hitOnly, "Cone", 0, true},
        {"hit (6)", &hitOnly, "Car", 0, true},
        {"air, dash", &airDashing, "Kite", 0, true},
        {"air, hit", &airHit, "Kite", 0, true},
        // The harmless id on the runner's own level, upper or not, with damage to give.
        {"air", &air, "Balloon", 0, true},
        {"ground", &ground, "Plate", 0, true},
    };
    for (const auto& c : cases) {
        // A fresh lap for each row keeps one row's loss or hit status from shielding the runner in
        // the next.
        ASSERT_TRUE(running(100));
        // The flag is off while the state is prepared and the hazard placed, so the single frame
        // after it comes back on is the one under test.
        DataStorage::setGameRunning(false);
        (*c.prepare)(*this);
        // Compared as a difference, because earlier rows have already played this sound.
        const size_t oofs = played("dropping-1.wav");
        Hazard* hazard = placeHazard(c.hazard);
        DataStorage::setGameRunning(true);
        driver.frame();
        const std::string what = std::string(c.state) + " / " + c.hazard;
        EXPECT_EQ(dashparts::runPoints(*lap), 100 - c.loss) << what;
        EXPECT_EQ(hazard->isVisible(), c.visible) << what;
        // The Mud is named separately: it makes the sound without taking points.
        const bool struck = std::string(c.hazard) == "Mud" || c.loss > 0;
        EXPECT_EQ(played("dropping-1.wav") - oofs, struck ? 1u : 0u) << what;
    }
    // The mud blocks jumping for a while.
    ASSERT_TRUE(running(100));
    placeHazard("Mud");
    driver.frame();
    EXPECT_FALSE(dashparts::runner(*lap)->getStatus(DDSnoutly::kCanJump));
    // Counted after the mud's frame; the tap goes through the scene's own handler, so this shows
    // that the handler heeds the status.
    const size_t jumps = played("Jump.wav");
    lap->jumpTapped(nullptr);
    EXPECT_EQ(played("Jump.wav"), jumps);
}

TEST_F(DashLapTest, ABeamCostsTenOnlyToAGroundedUnprotectedRunnerAndGoes) {
    struct Case {
        const char* what;
        std::function<void(DashLapTest&)> prepare;
        int loss;
    };
    const Case cases[] = {
        {"ground", [](DashLapTest&) {}, 10},
        {"air",
         [](DashLapTest& t) {
             dashparts::runner(*t.lap)->jumpSnoutly();
             t.driver.seconds(0.1);
         },
         0},
        {"dash", [](DashLapTest& t) { dashparts::runner(*t.lap)->dashSnoutly(); }, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(running(100));
        DataStorage::setGameRunning(false);
        c.prepare(*this);
        // The robot stands well above the runner; its beam has come down over it.
        Hazard* robot = placeHazard("Robot", {0, 400});
        robot->triggerShoot(0);
        ASSERT_EQ(robot->getLazers().size(), 1u);
        // Held in a local because the robot's list is expected to be empty after a striking frame.
        auto beam = robot->getLazers().front();
        // 400 up for the robot and 400 down for the beam cancel out, so a loss can come only from
        // the beam.
        beam->setPosition(0, -400);
        DataStorage::setGameRunning(true);
        driver.frame();
        EXPECT_EQ(dashparts::runPoints(*lap), 100 - c.loss) << c.what;
        // A beam that strikes leaves both the robot's list and the scene tree; one that meets a
        // protected runner stays in both.
        EXPECT_EQ(robot->getLazers().empty(), c.loss > 0) << c.what;
        EXPECT_EQ(beam->getParent() == nullptr, c.loss > 0) << c.what;
    }
}

TEST_F(DashLapTest, NoSecondLossWithinAThirdOfASecond) {
    ASSERT_TRUE(running(100));
    placeHazard("Cone");
    placeHazard("Car");
    driver.frame();
    // Only the Cone counted: the Car alone would give 80, both together 70.
    EXPECT_EQ(dashparts::runPoints(*lap), 90);
    driver.seconds(0.2);
    placeHazard("Cone");
    Hazard* robot = placeHazard("Robot", {0, 400});
    robot->triggerShoot(0);
    robot->getLazers().front()->setPosition(0, -400);
    driver.frame();
    EXPECT_EQ(dashparts::runPoints(*lap), 90);
    // 0.2 + 0.15 = 0.35 s is just past a third of a second, so the next contact costs again.
    driver.seconds(0.15);
    placeHazard("Cone");
    driver.frame();
    // The amount is left open, as several hazards have been placed by now.
    EXPECT_LT(dashparts::runPoints(*lap), 90);
}

TEST_F(DashLapTest, ADashPassesEverything) {
    ASSERT_TRUE(running(100));
    DataStorage::setDashes(2);
    lap->dashTapped(nullptr);
    ASSERT_EQ(DataStorage::getDashes(), 1);
    // Ten rounds of 0.15 s keep all three dangers coming for 1.5 s of the dash.
    for (int i = 0; i < 10; ++i) {
        placeHazard("Cone");
        placeHazard("Bus");
        Hazard* robot = placeHazard("Robot", {0, 400});
        robot->triggerShoot(0);
        robot->getLazers().front()->setPosition(0, -400);
        driver.seconds(0.15);
    }
    EXPECT_EQ(dashparts::runPoints(*lap), 100);
}

TEST_F(DashLapTest, PickupsPayOnceAndOrbsAddACharge) {
    ASSERT_TRUE(running(298));
    Node* set = dashparts::activeSets(*lap).front();
    auto coin = PowerUp::create(PowerUp::kCoin, {40, 40});
    coin->setName(HazardSet::kPowerUpName);
    // The coin is a child of the set, so the set's height is taken off: a runner at 200 over a set
    // at -100 needs 300. Only y is converted, which relies on the set having no sideways offset.
    coin->setPosition(runnerAt().x, runnerAt().y - set->getPositionY());
    set->addChild(coin, 3);
    // Three frames over the same coin give it the chance to pay again; the single sound shows that
    // it did not.
    driver.frames(3);
    EXPECT_EQ(dashparts::runPoints(*lap), 300);
    EXPECT_EQ(played("coinpickup.wav"), 1u);

    auto orb = PowerUp::create(PowerUp::kDashOrb, {40, 40});
    orb->setName(HazardSet::kPowerUpName);
    // The set has moved during the last three frames, so its height is read again.
    orb->setPosition(runnerAt().x, runnerAt().y - set->getPositionY());
    set->addChild(orb, 3);
    // setDashes() caps at five, so the check below needs a count under five here.
    const int before = DataStorage::getDashes();
    driver.frames(3);
    EXPECT_EQ(DataStorage::getDashes(), before + 1);
    EXPECT_EQ(played("drip.wav"), 1u);
}

}  // namespace
