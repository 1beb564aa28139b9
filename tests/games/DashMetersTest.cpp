// The track scenery and meters: the points meter's bars, numbers and change text, the progress
// marker's moves, and the building strips' recycling.
#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "games/dash/ProgressMeter.h"
#include "games/dash/SideBuildings.h"
#include "games/dash/SnoutlyPointsMeter.h"
#include "support/ScriptedDraws.h"
#include "tests/games/DashFixture.h"

using dashtest::DashTest;
using dashtest::kH;
using dashtest::kW;

namespace {

// Adds a points meter placed near the window's top to the shared dash fixture, for the tests that
// work on the meter alone.
class DashMetersTest : public DashTest {
  protected:
    std::shared_ptr<SnoutlyPointsMeter> meter(int points) {
        auto m = SnoutlyPointsMeter::create(points, {0.75f * kW, 0.08f * kH});
        // A fatal assertion cannot be used in a function that returns a value, so a failed
        // creation is only recorded and the block below is skipped. Each call adds another meter
        // to the scene, and the earlier ones stay.
        EXPECT_TRUE(m);
        if (m) {
            m->setPosition(kW / 2, kH - 0.08f * kH);
            scene->addChild(m, 5);
        }
        return m;
    }
};

TEST_F(DashMetersTest, ThePointsFillTwoBarsOf150) {
    // The first bar takes the points up to 150 and the second takes the rest, each filled as a
    // percentage of 150. So 225 gives 150 and 75, with fills of 100 and 50.
    struct Case {
        int points;
        const char* first;
        const char* second;
        float firstFill, secondFill;
    } cases[] = {{0, "0", "0", 0, 0},         {75, "75", "0", 50, 0},        {150, "150", "0", 100, 0},
                 {225, "150", "75", 100, 50}, {300, "150", "150", 100, 100}, {420, "150", "150", 100, 100}};
    for (const auto& c : cases) {
        auto m = meter(c.points);
        EXPECT_EQ(m->getFirstLabel()->getString(), c.first) << c.points;
        EXPECT_EQ(m->getSecondLabel()->getString(), c.second) << c.points;
        EXPECT_FLOAT_EQ(m->getFirstFill()->getPercentage(), c.firstFill) << c.points;
        EXPECT_FLOAT_EQ(m->getSecondFill()->getPercentage(), c.secondFill) << c.points;
        // At 420 both bars stop at 150, but the meter still reports 420: the limit concerns the
        // drawing, not the stored number.
        EXPECT_EQ(m->getCurrentPoints(), c.points);
    }
    auto m = meter(0);
    EXPECT_EQ(m->getFirstFill()->getType(), engine::ProgressTimer::Type::BAR);
    // The midpoint on the left edge and a change rate along x only make the bar grow from left to
    // right at full height.
    EXPECT_EQ(m->getFirstFill()->getMidpoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(m->getFirstFill()->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_TRUE(m->getFirstLabel()->isOutlineEnabled());
}

TEST_F(DashMetersTest, AChangeFloatsItsDifference) {
    auto m = meter(100);
    driver.frames(2);
    EXPECT_EQ(m->getChangeLabel()->getOpacity(), 0) << "hidden until a change";
    // Setting the amount it already has still counts as a change and shows "+0".
    m->changeAmount(100);
    EXPECT_EQ(m->getChangeLabel()->getString(), "+0");
    m->changeAmount(95);
    EXPECT_EQ(m->getChangeLabel()->getString(), "-5");
    EXPECT_EQ(m->getFirstLabel()->getString(), "95");
    // The difference is taken from the last amount, not from the starting one: 160 - 95 is 65. The
    // first bar is full at 150, which leaves 10 for the second.
    m->changeAmount(160);
    EXPECT_EQ(m->getChangeLabel()->getString(), "+65");
    EXPECT_EQ(m->getSecondLabel()->getString(), "10");
    // Taken before any time passes, as the reference for both the float's direction and its
    // return.
    const engine::Vec2 overlay = m->getChildByName("Overlay")->getPosition();
    driver.seconds(0.3);
    EXPECT_GT(m->getChangeLabel()->getOpacity(), 0);
    // Down out of the meter: above it are the lap's line and the window's edge.
    EXPECT_LT(m->getChangeLabel()->getPositionY(), overlay.y);
    // 0.9 seconds after the change the float is over. The label must also be back at its starting
    // place, or the next change would float from the wrong spot.
    driver.seconds(0.6);
    EXPECT_EQ(m->getChangeLabel()->getOpacity(), 0);
    EXPECT_EQ(m->getChangeLabel()->getPosition(), overlay) << "back on the overlay after the float";
}

TEST_F(DashMetersTest, WithTheChangeTextOffAChangeRedrawsSilently) {
    auto m = meter(40);
    driver.frames(2);
    // Has to be switched off before the change. Otherwise going from 40 to 55 would write "+15"
    // into the label.
    m->setChangeTextEnabled(false);
    m->changeAmount(55);
    EXPECT_EQ(m->getFirstLabel()->getString(), "55");
    EXPECT_EQ(m->getChangeLabel()->getString(), "");
    driver.seconds(0.3);
    EXPECT_EQ(m->getChangeLabel()->getOpacity(), 0);
}

TEST_F(DashMetersTest, TheProgressMarkerMovesAFifthOfASecondPerPoint) {
    auto progress = ProgressMeter::create("DDProgressMeterBG.png", "DDProgressMeterFill.png",
                                          "DDProgressMeterFrame.png", "DDProgressMeterSnoutlyMarker.png");
    ASSERT_TRUE(progress);
    progress->setPosition(0.9f * kW, 0.5f * kH);
    scene->addChild(progress);
    const float length = progress->getBarLength();
    EXPECT_NEAR(length, 0.48f * kH, 1e-3);
    EXPECT_EQ(progress->getMarker()->getPosition(), engine::Vec2()) << "on the toll marker until set";
    EXPECT_FLOAT_EQ(progress->getFinishMarker()->getPositionY(), 0.5f * length);
    EXPECT_FLOAT_EQ(progress->getMarker()->getRotation(), -90.f);

    progress->setPercentage(0.05f);  // from 0: 5 points, 1 s
    driver.seconds(0.5);
    // The bar's middle is 0, so a share p lies at length * (p - 0.5). For 0.05 that is 0.45 of the
    // length below the middle.
    const float target = length * (0.05f - 0.5f);
    // The marker starts from 0, so halfway in time is half the target. The tolerance of 2 leaves
    // room for the step of a frame.
    EXPECT_NEAR(progress->getMarker()->getPositionY(), 0.5f * target, 2.f) << "halfway after half a second";
    driver.seconds(0.5);
    EXPECT_NEAR(progress->getMarker()->getPositionY(), target, 1e-3);

    progress->setPercentage(0.05f);  // the same value: at once
    driver.frame();
    EXPECT_NEAR(progress->getMarker()->getPositionY(), target, 1e-3);
    progress->setPercentage(1.f);
    // From 0.05 to 1 is 95 points, and 95 * 0.2 gives 19 seconds.
    driver.seconds(19.0);
    EXPECT_NEAR(progress->getMarker()->getPositionY(), 0.5f * length, 1e-3) << "on the finish marker";
}

TEST_F(DashMetersTest, AStripBelowHalfAScreenComesBackTwoAndAHalfScreensUpFromItsOwnSide) {
    // Pair 0: left 0, right 2; pair 1: left 1, right 0; the recycled left strip draws 1, the right 1.
    testkit::ScriptedDraws draws({0, 2, 1, 0, 1, 1});
    auto buildings = SideBuildings::create(2, kW);
    ASSERT_TRUE(buildings);
    scene->addChild(buildings, 1);
    const auto& strips = buildings->getStrips();
    // The strips are stored pair by pair, left before right: 0 and 1 are the lower pair, 2 and 3
    // the upper one.
    ASSERT_EQ(strips.size(), 4u);
    auto& textures = engine::TextureCache::getInstance();
    EXPECT_EQ(strips[0]->getTag(), SideBuildings::kLeftTag);
    EXPECT_EQ(strips[1]->getTag(), SideBuildings::kRightTag);
    // The draws count from 0 and the pictures from 1, so draw 0 is strip 1 and draw 2 is strip 3.
    // The cache returns the same texture for the same name, which lets the pointers be compared.
    EXPECT_EQ(strips[0]->getTexture(), textures.addImage("DDLeftSideStrip1.png"));
    EXPECT_EQ(strips[1]->getTexture(), textures.addImage("DDRightSideStrip3.png"));
    EXPECT_FLOAT_EQ(strips[0]->getPositionY(), 0.5f * kH);
    EXPECT_FLOAT_EQ(strips[2]->getPositionY(), 1.5f * kH);
    EXPECT_FLOAT_EQ(strips[0]->getPositionX(), 0.f);  // the play box fills a 9:16 window
    EXPECT_FLOAT_EQ(strips[1]->getPositionX(), kW);
    EXPECT_NEAR(strips[0]->getContentSize().height * strips[0]->getScaleY(), 0.8f * kH, 1e-3);

    buildings->updateBuildings(1.f / 60, -0.9f * kH);  // pair 0 at -0.4 H: not yet
    EXPECT_FLOAT_EQ(strips[0]->getPositionY(), -0.4f * kH);
    // The lower pair would now be at -0.6 of the height, past the limit of -0.5. It is put at
    // exactly 2.5, without carrying over the 0.1 by which it overshot.
    buildings->updateBuildings(1.f / 60, -0.2f * kH);
    EXPECT_FLOAT_EQ(strips[0]->getPositionY(), 2.5f * kH);
    EXPECT_FLOAT_EQ(strips[0]->getPositionX(), 0.f);
    EXPECT_EQ(strips[0]->getTexture(), textures.addImage("DDLeftSideStrip2.png"));
    EXPECT_FLOAT_EQ(strips[1]->getPositionY(), 2.5f * kH);
    EXPECT_EQ(strips[1]->getTexture(), textures.addImage("DDRightSideStrip2.png"));
    // The upper pair only scrolls: 1.5 - 0.9 - 0.2 is 0.4 of the height.
    EXPECT_FLOAT_EQ(strips[2]->getPositionY(), 0.4f * kH);
    // Four draws went into building the two pairs and two into recycling one, so none may be left
    // over.
    EXPECT_EQ(draws.remaining(), 0u);

    buildings->endScrolling();
    // Takes the upper pair from 0.4 to -0.6, past the limit that recycled the other pair. After
    // the end the strips still scroll, but they are no longer brought back up.
    buildings->updateBuildings(1.f / 60, -1.0f * kH);
    EXPECT_FLOAT_EQ(strips[2]->getPositionY(), -0.6f * kH) << "no recycling after the end";
}

}  // namespace
