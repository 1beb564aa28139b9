// Hazards typed from a fixture table: sizing, shadows, converting reads, collision boxes and the
// behaviours on their schedules, counted from the set's entry into the running scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dash/Hazard.h"
#include "support/LogCapture.h"
#include "support/ScriptedDraws.h"
#include "tests/games/DashFixture.h"

using dashtest::DashTest;
using dashtest::kH;
using dashtest::kW;

namespace {

// The width of the play column, taken from the height. Most of the expected hazard sizes are
// fractions of it.
constexpr float kPlay = 0.5625f * kH;

// A table entry; `extra` lists "key": value pairs that replace the plain values.
std::string entry(const std::string& name, const std::string& id, const std::string& sprite,
                  const std::string& extra = "") {
    // Each flag that `extra` does not mention is written as false, so no key appears twice. For
    // "Car", `extra` brings "Switch Lane" and the other six flags are filled in here. `extra` is
    // pasted in as it stands and has to begin with a comma.
    std::string flags;
    for (const char* key :
         {"Upper Level", "Prevent Jump", "Mid Lane", "Switch Lane", "Shoot", "Move Across", "Jump"})
        if (extra.find(std::string("\"") + key + "\"") == std::string::npos)
            flags += std::string(", \"") + key + "\": false";
    // The same rule for the damage: "Mud" brings its own 0, so the plain 10 is left out.
    const std::string damage = extra.find("\"Damage\"") == std::string::npos ? ", \"Damage\": 10" : "";
    return "{\"Item Name\": \"" + name + "\", \"ID\": " + id + ", \"Sprite\": \"" + sprite + "\"" + damage +
           flags + extra + "}";
}

// Hazards are looked up by name, so several entries may share an ID: "Six", "Car" and "MidCar" are
// all 6 and differ in their flags. "Converted" is written out by hand because `entry` would fill
// in flags that it has to lack.
const std::string kTable =
    "{\"Items\": [" + entry("Plain", "1", "DDBird.png") + "," + entry("Tall", "5", "DDTrafficCone.png") +
    "," + entry("Raised", "2", "DDBird.png") + "," + entry("Small", "3", "DDPuddle.png") + "," +
    entry("Narrow", "4", "DDHydrant.png") + "," + entry("Six", "6", "DDCar.png") + "," +
    entry("Seven", "7", "DDCar.png") + "," + entry("Flat", "8", "DDManhole.png") + "," +
    entry("Rope", "13", "DDJumpRope0.png", ", \"Jump\": true") + "," +
    entry("Mud", "14", "DDBird.png", ", \"Prevent Jump\": true, \"Damage\": 0") + "," +
    entry("Car", "6", "DDCar.png", ", \"Switch Lane\": true") + "," +
    entry("Chopper", "11", "DDHelicopter.png", ", \"Switch Lane\": true") + "," +
    entry("MidCar", "6", "DDCar.png", ", \"Switch Lane\": true, \"Mid Lane\": true") + "," +
    entry("Robot", "9", "DDRobot.png", ", \"Shoot\": true") + "," +
    entry("Roller", "10", "DDTire.png", ", \"Move Across\": true") + "," +
    entry("Bouncer", "12", "DDBouncyBall.png", ", \"Jump\": true") + "," +
    "{\"Item Name\": \"Converted\", \"ID\": 5.9, \"Sprite\": \"DDBird.png\", \"Damage\": "
    "\"12\", \"Upper Level\": 1}," +
    entry("NoFrame", "1", "DDNoSuchFrame.png") + "]}";

// Hazards are put into a plain node that takes the place of a hazard set. Moving that node moves
// them all, and their schedules start once it has entered the scene.
class HazardTest : public DashTest {
  protected:
    void SetUp() override {
        DashTest::SetUp();
        writeTable("Hazards.json", kTable);
        set = engine::Node::create();
        set->setContentSize({kW, kH});
    }
    // A typed hazard at (x, y) in the set; the set joins the scene at `setY` when `enter`.
    std::shared_ptr<Hazard> hazard(const std::string& name, float x, float y, float setY = 0,
                                   bool enter = true) {
        // Type, position and the set's height are all in place before the set enters the scene, so
        // the behaviours start from the finished state.
        auto h = Hazard::create();
        h->setType(name);
        h->setPosition(x, y);
        set->addChild(h, 2);
        set->setPositionY(setY);
        // A second hazard joins a set that already has a parent. The set must not be added again,
        // and the new hazard enters the running scene with `addChild` above.
        if (enter && !set->getParent())
            scene->addChild(set);
        return h;
    }
    // Tells which picture is showing by comparing with the cached frame of that name. The hazard
    // must have a sprite, so this is not for unknown names.
    static bool showsFrame(const Hazard& h, const std::string& frame) {
        return h.getSprite()->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }

    std::shared_ptr<engine::Node> set;
};

TEST_F(HazardTest, EachIdIsSizedAndShadowedItsOwnWay) {
    struct Case {
        const char* name;
        float scaleX, scaleY;
        bool shadow;
    } cases[] = {
        {"Plain", 0.15f * kPlay / 128, 0.15f * kPlay / 128, true},  // wider than tall: by its width
        {"Tall", 0.15f * kPlay / 128, 0.15f * kPlay / 128, true},   // taller than wide: by its height
        {"Raised", 0.15f * kPlay / 128, 0.15f * kPlay / 128, true},
        {"Small", 0.65f * 0.15f * kPlay / 128, 0.65f * 0.15f * kPlay / 128, true},
        {"Narrow", 0.1f * kPlay / 80, 0.1f * kPlay / 80, true},
        {"Six", 0.15f * kPlay / 160, 0.15f * kPlay / 160, false},
        {"Seven", 0.15f * kPlay / 160, 0.15f * kPlay / 160, false},
        {"Flat", 1.f, 1.f, false},
        {"Rope", 0.4f * kW / 512, 1.f, false},
        {"Mud", 0.15f * kPlay / 128, 0.15f * kPlay / 128, true},  // ids above 13 have one
    };
    // None of these enters the scene, so the sizes and shadows checked here are the work of
    // `setType` alone.
    for (const auto& c : cases) {
        auto h = hazard(c.name, 270, 480, 0, false);
        auto* sprite = h->getSprite();
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_NEAR(sprite->getScaleX(), c.scaleX, 1e-5) << c.name;
        // The rope is the one case with two different scales: it is stretched to 0.4 of the
        // window's width and keeps its own height.
        EXPECT_NEAR(sprite->getScaleY(), c.scaleY, 1e-5) << c.name;
        // The hazard takes the drawn size of its sprite, that is the image size times the scale,
        // and the collision boxes are built on it.
        EXPECT_NEAR(h->getContentSize().width, sprite->getContentSize().width * c.scaleX, 1e-3) << c.name;
        EXPECT_EQ(sprite->getLocalZOrder(), 2) << c.name;
        // IDs 6, 7, 8 and 13 have no shadow. The check has to stop the test on failure because the
        // shadow is dereferenced next.
        ASSERT_EQ(h->getShadow() != nullptr, c.shadow) << c.name;
        if (c.shadow) {
            auto* shadow = h->getShadow();
            EXPECT_EQ(shadow->getOpacity(), 100) << c.name;
            EXPECT_NEAR(shadow->getContentSize().width * shadow->getScaleX(), h->getContentSize().width, 1e-3)
                << c.name;
            // The shadow's centre lies 0.48 of the height below the hazard's centre, just inside
            // the bottom edge at 0.5. Its z of 1 keeps it behind the sprite at 2.
            EXPECT_NEAR(shadow->getPositionY(), -0.48f * h->getContentSize().height, 1e-3) << c.name;
            EXPECT_EQ(shadow->getLocalZOrder(), 1) << c.name;
        }
    }
}

TEST_F(HazardTest, TheTableIsReadWithConvertingReads) {
    auto h = hazard("Converted", 270, 480, 0, false);
    EXPECT_EQ(h->getID(), 5) << "the fraction is dropped";
    EXPECT_EQ(h->getDamage(), 0) << "a text where a number belongs reads as 0";
    EXPECT_FALSE(h->getUpperLevel()) << "a number where a flag belongs reads as false";
    EXPECT_FALSE(h->getPreventJump()) << "a missing flag reads as false";
    // Here the 0 is the value in the table, unlike the 0 above, which comes from a text that was
    // not converted.
    auto mud = hazard("Mud", 270, 480, 0, false);
    EXPECT_EQ(mud->getID(), 14);
    EXPECT_TRUE(mud->getPreventJump());
    EXPECT_EQ(mud->getDamage(), 0);
}

TEST_F(HazardTest, UntypedHiddenAndUnknownHazardsNeverCollide) {
    // This rectangle covers every position used here, so a false answer cannot come from a mere
    // miss.
    const engine::Rect everything(-5000, -5000, 10000, 10000);
    auto untyped = Hazard::create();
    // -1 means that no type was set. A type set to an unknown name gives 0, as checked below.
    EXPECT_EQ(untyped->getID(), -1);
    EXPECT_FALSE(untyped->getCollision(everything));

    auto plain = hazard("Plain", 270, 480);
    EXPECT_TRUE(plain->getCollision(everything));
    plain->setVisible(false);
    EXPECT_FALSE(plain->getCollision(everything));

    testkit::LogCapture log;
    auto unknown = hazard("NoSuchHazard", 270, 480);
    // The second hazard asks for the same missing name, to show that the message is not repeated.
    auto again = hazard("NoSuchHazard", 270, 300);
    EXPECT_EQ(unknown->getID(), 0);
    EXPECT_EQ(unknown->getDamage(), 0);
    EXPECT_EQ(unknown->getSprite(), nullptr);
    EXPECT_FALSE(unknown->getCollision(everything));
    size_t lines = 0;
    for (const auto& line : log.lines()) lines += line.find("NoSuchHazard") != std::string::npos;
    EXPECT_EQ(lines, 1u) << "a missing name is logged once";

    // The entry exists but its picture does not. Without a sprite there is nothing to collide
    // with, just as for an unknown name.
    auto noFrame = hazard("NoFrame", 270, 480);
    EXPECT_EQ(noFrame->getSprite(), nullptr);
    EXPECT_FALSE(noFrame->getCollision(everything));
}

TEST_F(HazardTest, CollisionBoxesFollowTheGeometryOfEachId) {
    const float setY = 100;
    // `x` and `y` are the lower left corner expected in the scene, so the set's own height of 100
    // is part of every `y` below.
    auto expectBox = [](const Hazard& h, float x, float y, float w, float hh) {
        const engine::Rect box = h.getCollisionRect();
        EXPECT_NEAR(box.getMinX(), x, 1e-3) << h.getID();
        EXPECT_NEAR(box.getMinY(), y, 1e-3) << h.getID();
        EXPECT_NEAR(box.size.width, w, 1e-3) << h.getID();
        EXPECT_NEAR(box.size.height, hh, 1e-3) << h.getID();
    };
    auto plain = hazard("Plain", 270, 300, setY, false);
    const engine::Size ps = plain->getContentSize();
    // The box keeps the full width and the bottom edge and loses the top 15 percent of the height.
    // A rectangle that only brushes the top of the hazard does not hit it.
    expectBox(*plain, 270 - ps.width / 2, 300 + setY - ps.height / 2, ps.width, 0.85f * ps.height);

    auto small = hazard("Small", 270, 300, setY, false);
    const engine::Size ss = small->getContentSize();
    // ID 3 is flatter still: only the lowest 40 percent counts.
    expectBox(*small, 270 - ss.width / 2, 300 + setY - ss.height / 2, ss.width, 0.4f * ss.height);

    auto raised = hazard("Raised", 270, 300, setY, false);
    const engine::Size rs = raised->getContentSize();
    // The sprite of ID 2 is lifted by 0.02 of the window height plus half its own height. The
    // bottom of its box therefore lies 0.02 kH above the hazard's position and not half a height
    // below it.
    const float spriteY = 300 + setY + 0.02f * kH + rs.height / 2;
    expectBox(*raised, 270 - rs.width / 2, spriteY - rs.height / 2, rs.width, 0.4f * rs.height);

    auto rope = hazard("Rope", 270, 300, setY, false);
    const engine::Size ropeSize = rope->getContentSize();
    EXPECT_NEAR(ropeSize.width, 0.4f * kW, 1e-3);
    expectBox(*rope, 270 - ropeSize.width / 2, 300 + setY - ropeSize.height / 2, ropeSize.width,
              ropeSize.height);

    // The answer is whether the box meets the rectangle.
    const engine::Rect box = plain->getCollisionRect();
    // One point inside the upper right corner meets the box. One point past the right or the top
    // edge misses it.
    EXPECT_TRUE(plain->getCollision({box.getMaxX() - 1, box.getMaxY() - 1, 10, 10}));
    EXPECT_FALSE(plain->getCollision({box.getMaxX() + 1, box.getMinY(), 10, 10}));
    EXPECT_FALSE(plain->getCollision({box.getMinX(), box.getMaxY() + 1, 10, 10}));
}

TEST_F(HazardTest, TrafficSwitchesLanesOnlyFromTheLanesAndDriftsDown) {
    // Only the middle lane offers a choice, so only the two moves that start there take a draw.
    // The moves from the outer lanes go back to the middle without one.
    testkit::ScriptedDraws draws({50, 49});
    auto car = hazard("Car", 0.25f * kW, 500);
    const float y0 = car->getPositionY();
    // The checks at 1.6, 2.6, 3.6 and 4.6 s each fall after a finished move, one lane per second.
    driver.seconds(1.6);
    EXPECT_FLOAT_EQ(car->getPositionX(), 0.5f * kW) << "from the quarter to the half";
    driver.seconds(1.0);
    EXPECT_FLOAT_EQ(car->getPositionX(), 0.75f * kW) << "a draw of 50 goes right";
    driver.seconds(1.0);
    EXPECT_FLOAT_EQ(car->getPositionX(), 0.5f * kW) << "from three quarters to the half";
    driver.seconds(1.0);
    EXPECT_FLOAT_EQ(car->getPositionX(), 0.25f * kW) << "a draw of 49 goes left";
    EXPECT_EQ(draws.remaining(), 0u);
    // 4.6 s at 0.07 of the window height per second. The margin of one point allows for whole
    // frames.
    EXPECT_NEAR(car->getPositionY(), y0 - 4.6f * 0.07f * kH, 1.0f) << "the drift goes on through the moves";
    // The engine sounds once a second, so four times within 4.6 s.
    EXPECT_EQ(played("CarEngine.mp3"), 4u);
}

TEST_F(HazardTest, OffLaneAndMidLaneTrafficKeepsItsLaneYetDriftsAndSounds) {
    // The script is empty because neither car may reach a draw: one does not stand on a lane, the
    // other is marked as mid-lane.
    testkit::ScriptedDraws draws(std::vector<int>{});
    auto offLane = hazard("Car", 0.3f * kW, 500);
    auto midLane = hazard("MidCar", 0.5f * kW - kW / 8, 500);
    driver.seconds(3.1);
    EXPECT_FLOAT_EQ(offLane->getPositionX(), 0.3f * kW);
    EXPECT_FLOAT_EQ(midLane->getPositionX(), 0.5f * kW - kW / 8);
    EXPECT_NEAR(offLane->getPositionY(), 500 - 3.1f * 0.07f * kH, 1.0f);
    EXPECT_NEAR(midLane->getPositionY(), 500 - 3.1f * 0.07f * kH, 1.0f);
    // Two cars with three sounds each in 3.1 s.
    EXPECT_EQ(played("CarEngine.mp3"), 6u);
}

TEST_F(HazardTest, TrafficSoundsBelowTheTopEdgeOnlyAndTheChopperHasItsOwnSound) {
    // 0.3 of the width is not a lane, so the chopper stays where it is and needs no scripted draw.
    auto chopper = hazard("Chopper", 0.3f * kW, 500);
    driver.seconds(2.05);
    EXPECT_EQ(played("HelicopterSound.mp3"), 2u);
    EXPECT_EQ(played("CarEngine.mp3"), 0u);
    // The schedule goes on while the set is above the window, only without sound. The count stays
    // at 2 here and rises by another 2 once the set is lower.
    set->setPositionY(2 * kH);  // above the top
    driver.seconds(2.0);
    EXPECT_EQ(played("HelicopterSound.mp3"), 2u);
    set->setPositionY(-3 * kH);  // far below the bottom: still heard
    driver.seconds(2.0);
    EXPECT_EQ(played("HelicopterSound.mp3"), 4u);
}

TEST_F(HazardTest, ABouncerThatStartsOnTheGroundIsUpFromAQuarterToThreeQuartersOfEachSecond) {
    // The draw decides how the ball starts: 50 leaves it on the ground and 49, in the next test,
    // raises it.
    testkit::ScriptedDraws draws({50});
    auto ball = hazard("Bouncer", 270, 300);
    EXPECT_FALSE(ball->getStartsRaised());
    EXPECT_FALSE(ball->getUpperLevel());
    EXPECT_FLOAT_EQ(ball->getSprite()->getPositionY(), 0);
    const double start = driver.now();
    // The small allowance keeps rounding in the summed frame times from adding a frame after the
    // third second.
    while (driver.now() - start < 3.0 - 1e-9) {
        driver.frame();
        // The added millionth carries a time just short of a whole second over it: 1.9999999 gives
        // a phase near 0 and not near 1.
        const double phase = std::fmod(driver.now() - start + 1e-6, 1.0);
        if (std::fabs(phase - 0.25) < 0.02 || std::fabs(phase - 0.75) < 0.02)
            continue;  // the frame that crosses the edge
        EXPECT_EQ(ball->getUpperLevel(), phase > 0.25 && phase < 0.75) << driver.now() - start;
    }
    EXPECT_EQ(played("sproing.wav"), 3u) << "one bounce a second between the edges";
}

TEST_F(HazardTest, ABouncerThatStartsRaisedIsDownFromAQuarterToThreeQuarters) {
    testkit::ScriptedDraws draws({49});
    auto ball = hazard("Bouncer", 270, 300);
    EXPECT_TRUE(ball->getStartsRaised());
    EXPECT_TRUE(ball->getUpperLevel());
    // The raised height is measured with the drawn size, scale included: half of it plus 0.02 of
    // the window height, the same lift as for ID 2.
    const float h = ball->getSprite()->getContentSize().height * ball->getSprite()->getScaleY();
    EXPECT_FLOAT_EQ(ball->getSprite()->getPositionY(), 0.02f * kH + h / 2);
    const double start = driver.now();
    while (driver.now() - start < 2.0 - 1e-9) {
        driver.frame();
        const double phase = std::fmod(driver.now() - start + 1e-6, 1.0);
        if (std::fabs(phase - 0.25) < 0.02 || std::fabs(phase - 0.75) < 0.02)
            continue;
        // The same two edges as for a ball that starts on the ground, with up and down exchanged.
        EXPECT_EQ(ball->getUpperLevel(), !(phase > 0.25 && phase < 0.75)) << driver.now() - start;
    }
}

TEST_F(HazardTest, TheBounceSoundPlaysOnlyBetweenTheBottomAndTopEdges) {
    testkit::ScriptedDraws draws({50, 50});
    hazard("Bouncer", 270, 300, -kH);  // below the bottom
    driver.seconds(2.05);
    EXPECT_EQ(played("sproing.wav"), 0u);
    set->setPositionY(0);
    driver.seconds(1.0);
    // Bounces passed in silence are not made up for: the second after the return brings one sound.
    EXPECT_EQ(played("sproing.wav"), 1u);
    set->setPositionY(kH);  // its y is the top edge itself
    driver.seconds(1.0);
    EXPECT_EQ(played("sproing.wav"), 1u);
}

TEST_F(HazardTest, TheJumpRopeIsUpFromFourTenthsThenTogglesEveryEightTenths) {
    auto rope = hazard("Rope", 270, 300);
    // The rope is up at 0.4 s and then changes at 0.8, 1.6, 2.4 and 3.2 s. Its first stretch in
    // the air is therefore only 0.4 s long, and the later ones are 0.8 s.
    struct {
        double t;
        bool up;
    } checks[] = {{0.3, false}, {0.5, true}, {0.75, true}, {0.9, false}, {1.5, false},
                  {1.7, true},  {2.3, true}, {2.5, false}, {3.1, false}, {3.3, true}};
    const double start = driver.now();
    for (const auto& c : checks) {
        // Only the time still missing is run, so frame rounding does not add up from check to
        // check. The times must be listed in rising order.
        driver.seconds(c.t - (driver.now() - start));
        EXPECT_EQ(rope->getUpperLevel(), c.up) << c.t;
    }
}

TEST_F(HazardTest, TheRobotFiresALaserEvery27TenthsThatFalls500PointsASecond) {
    auto robot = hazard("Robot", 270, 600, 0, false);
    driver.seconds(5.0);  // not yet in the scene: nothing counts
    EXPECT_TRUE(robot->getLazers().empty());
    scene->addChild(set);
    const float y0 = robot->getPositionY();
    // 2.65 s and the 0.1 s below lie on either side of the first shot at 2.7 s.
    driver.seconds(2.65);
    EXPECT_TRUE(robot->getLazers().empty());
    EXPECT_TRUE(showsFrame(*robot, "DDRobot.png"));
    driver.seconds(0.1);
    ASSERT_EQ(robot->getLazers().size(), 1u);
    EXPECT_EQ(played("RobotLaser.mp3"), 1u);
    EXPECT_TRUE(showsFrame(*robot, "DDRobotFire.png"));
    // This keeps its own hold on the laser, so it can still be compared after the robot has
    // dropped it.
    const auto laser = robot->getLazers().front();
    EXPECT_EQ(laser->getParent(), robot.get());
    const float laserY = laser->getPositionY();
    driver.seconds(1.0);
    // The laser is a child of the robot, so its position is relative to the robot and the 500
    // points do not include the robot's own drift.
    EXPECT_NEAR(laser->getPositionY(), laserY - 500.f, 2.0f);
    EXPECT_TRUE(showsFrame(*robot, "DDRobot.png")) << "back to the robot 1 s after firing";
    driver.seconds(1.7);
    // 5.45 s after the entry, just past the second shot at 5.4 s.
    EXPECT_EQ(robot->getLazers().size(), 2u);
    EXPECT_NEAR(robot->getPositionY(), y0 + 5.45f * 0.02f * kH, 1.0f) << "the robot drifts up";

    robot->removeLazer(laser.get());
    ASSERT_EQ(robot->getLazers().size(), 1u);
    EXPECT_NE(robot->getLazers().front(), laser);
}

TEST_F(HazardTest, ARollerCrossesBetweenTheOuterLanes) {
    auto roller = hazard("Roller", 0.25f * kW, 300);
    // The crossing covers half the width and is over by 1.55 s. The way back is checked 2 s later,
    // and the height stays the same because a roller does not drift.
    driver.seconds(1.55);
    EXPECT_FLOAT_EQ(roller->getPositionX(), 0.75f * kW);
    driver.seconds(2.0);
    EXPECT_FLOAT_EQ(roller->getPositionX(), 0.25f * kW);
    EXPECT_FLOAT_EQ(roller->getPositionY(), 300);

    auto middle = hazard("Roller", 0.5f * kW, 300);
    // From the middle it is only half as far, so 0.8 s is enough.
    driver.seconds(0.8);
    EXPECT_FLOAT_EQ(middle->getPositionX(), 0.25f * kW) << "from anywhere else to the quarter";
}

}  // namespace
