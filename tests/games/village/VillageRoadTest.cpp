// The road strip's vehicle and the birds on the play scene.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/kit/GameDraws.h"
#include "games/village/SVBuildingData.h"
#include "games/village/SVGull.h"
#include "games/village/SVRoadStrip.h"
#include "games/village/SVTreat.h"
#include "tests/games/village/VillageParts.h"
#include "tests/games/village/VillagePlayFixture.h"

using namespace villageplay;

namespace {

// Fixes the draws that decide pictures, trips and treats, so that the strip's timetable can be
// checked to the second.
class VillageRoad : public VillagePlay {
  protected:
    // Every process-wide draw answers `raw`; ranged draws their low end.
    void drawsOf(int raw) {
        // A raw draw is recognised by its upper limit, kRandMax. Any other range gets its low end,
        // whatever `raw` is, so ranged choices stay the same from test to test.
        GameDraws::replace([raw](int low, int high) { return high == SVMain::kRandMax ? raw : low; });
    }
    // Looked up afresh on each call, so it follows `game` when a test plays a second time.
    SVRoadStrip* strip() const { return villageparts::roadStrip(*game); }
    // Relative to the strip's centre, so x runs from -270 to 270 across the window. There must be
    // a vehicle; on an empty road getVehicle() gives null.
    Vec2 vehicleAt() const { return strip()->getVehicle()->getPosition(); }
    static bool shows(const engine::Sprite& sprite, const std::string& frame) {
        return sprite.isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
};

}  // namespace

TEST_F(VillageRoad, AnEmptyRoadHasNoVehicleHonkOrTreat) {
    // 98 is a draw with which a vehicle would drive and drop a treat, so nothing seen here comes
    // from an unlucky roll.
    drawsOf(98);
    village({"Ice Creamery"});
    ASSERT_TRUE(play());
    ASSERT_TRUE(strip());
    EXPECT_TRUE(strip()->getRoad());
    EXPECT_NEAR(strip()->getHeight(), 96, 0.01);
    EXPECT_FALSE(strip()->getVehicle());
    EXPECT_FALSE(strip()->getStopSign());
    // Long enough to pass the trip marks at 15 s and 30 s.
    driver.seconds(31);
    EXPECT_EQ(played(SVRoadStrip::kHonk), 0);
    // The building in the grid may drop treats of its own; only one belonging to plot 9 would have
    // come from the road.
    for (auto* treat : villageparts::treats(*game)) EXPECT_NE(treat->getSiteNum(), 9);
}

TEST_F(VillageRoad, BothLanesTimingsAndOneTripInFourSkipped) {
    drawsOf(50);
    village({"No", "No", "No", "No", "No", "No", "No", "No", "No", "Cars"});
    ASSERT_TRUE(play());
    auto* car = strip()->getVehicle();
    ASSERT_TRUE(car);
    EXPECT_TRUE(shows(*car, "SVcar.png"));
    EXPECT_TRUE(shows(*strip()->getStopSign(), "SVtrafficlight0.png"));
    // Sizes as drawn, content size times scale, since the positions below depend on the vehicle's
    // visible edges.
    const float vw = car->getContentSize().width * car->getScaleX();
    const float vh = car->getContentSize().height * car->getScaleY();
    const float road = strip()->getHeight();
    const float s = strip()->getStopSign()->getPositionX();
    EXPECT_FLOAT_EQ(s, -540.f / 5);
    // These are centre heights. On the lower lane the vehicle's bottom edge stands 0.48 of the
    // road's height below the middle, on the upper lane it stands on the middle line.
    const float lower = -0.48f * road + vh / 2, upper = vh / 2;
    // Left to right on the lower lane, started at set-up: 5/3 s to the stop, 2.5 s there, 5 s out.
    EXPECT_EQ(played(SVRoadStrip::kHonk), 1);
    driver.seconds(5.0 / 3 + 0.02);
    // Going right, the front is the right edge, so the centre stops half a width short of the
    // sign.
    EXPECT_NEAR(vehicleAt().x, s - vw / 2, 0.01);
    EXPECT_NEAR(vehicleAt().y, lower, 0.01);
    driver.seconds(2.4);
    EXPECT_NEAR(vehicleAt().x, s - vw / 2, 0.01);
    EXPECT_EQ(played(SVRoadStrip::kHonk), 1);
    // 2.4 s into the stop the vehicle still stood; this step carries it past 2.5 s, and the second
    // honk marks its pulling away. A full trip therefore honks twice.
    driver.seconds(0.2);
    EXPECT_EQ(played(SVRoadStrip::kHonk), 2);
    driver.seconds(5);
    EXPECT_NEAR(vehicleAt().x, 270 + vw / 2, 0.01);
    EXPECT_FALSE(car->isFlippedX());
    // Right to left on the upper lane at 15 s, mirrored: 5 s to the stop, 5/3 s out.
    driver.seconds(15 - driver.now() + 1000 + 0.02);
    // Read just after the 15 s mark, when the vehicle has already been mirrored and moved to the
    // upper lane.
    EXPECT_TRUE(car->isFlippedX());
    EXPECT_NEAR(vehicleAt().y, upper, 0.01);
    driver.seconds(5);
    // The front is now the left edge, so the centre rests half a width to the right of the sign.
    EXPECT_NEAR(vehicleAt().x, s + vw / 2, 0.01);
    driver.seconds(2.5 + 5.0 / 3 + 0.05);
    EXPECT_NEAR(vehicleAt().x, -270 - vw / 2, 0.01);
    EXPECT_EQ(played(SVRoadStrip::kHonk), 4);
    // A draw of 24 skips the trip at 30 s; 25 drives.
    drawsOf(24);
    // Carries the clock from about 24.2 s to 30.2 s, just past the mark whose trip is skipped: the
    // vehicle has not moved and no honk was added.
    driver.seconds(6);
    EXPECT_NEAR(vehicleAt().x, -270 - vw / 2, 0.01);
    EXPECT_EQ(played(SVRoadStrip::kHonk), 4);
    // 125 leaves 25 modulo 100, next to the 24 that was just skipped.
    drawsOf(125);
    driver.seconds(15);  // the trip at 45 s has started
    EXPECT_EQ(played(SVRoadStrip::kHonk), 5);
    // Pulling away comes 5/3 + 2.5 = 4.17 s into a trip on the lower lane and 7.5 s on the upper,
    // so the second honk falls within this step for either direction.
    driver.seconds(7.5);
    EXPECT_EQ(played(SVRoadStrip::kHonk), 6);
}

TEST_F(VillageRoad, AnOddDrawShowsTheSecondPictureAndTheNightLightTravelsWithTheFront) {
    // The hour is set before play(), because the light exists only in a scene that was set up at
    // night.
    today.set(2026, 12, 23, 21, 0);
    drawsOf(51);
    village({"No", "No", "No", "No", "No", "No", "No", "No", "No", "Buses"});
    ASSERT_TRUE(play());
    auto* bus = strip()->getVehicle();
    ASSERT_TRUE(bus);
    // An odd draw, 51, gives the second bus picture; the tests that draw 50 see the first.
    EXPECT_TRUE(shows(*bus, "SVbus1.png"));
    auto* light = strip()->getLight();
    ASSERT_TRUE(light);
    EXPECT_TRUE(light->isVisible());
    const float vw = bus->getContentSize().width * bus->getScaleX();
    const float vh = bus->getContentSize().height * bus->getScaleY();
    EXPECT_NEAR(light->getContentSize().height * light->getScaleY(), vh / 2, 0.01);
    const float lw = light->getContentSize().width * light->getScaleX();
    driver.seconds(0.5);
    EXPECT_EQ(light->getOpacity(), 255);
    driver.seconds(5.0 / 3 - 0.5 + 0.02);
    // The vehicle's front stands at the sign, and the light begins there, so its centre is half
    // its own width further on.
    EXPECT_NEAR(light->getPositionX(), strip()->getStopSign()->getPositionX() + lw / 2, 0.01);
    EXPECT_NEAR(light->getPositionY(), bus->getPositionY() - vh / 4, 0.01);
    driver.seconds(2.5 + 5 + 0.6);
    // Off the right end the front is at 270 + vw, and the light still leads it. The extra 0.6 s
    // lets it fade out as well.
    EXPECT_NEAR(light->getPositionX(), 270 + vw + lw / 2, 0.01);
    EXPECT_EQ(light->getOpacity(), 0);
    // By day there is no light.
    today.set(2026, 12, 23, 12, 0);
    ASSERT_TRUE(play());
    EXPECT_FALSE(strip()->getLight());
}

TEST_F(VillageRoad, TheVehicleDropsAtMostOneTreatWhileOneWaits) {
    drawsOf(98);  // every trip drives and every stop rolls a treat
    village({"No", "No", "No", "No", "No", "No", "No", "No", "No", "Trolleys"});
    ASSERT_TRUE(play());
    auto* trolley = strip()->getVehicle();
    const float vh = trolley->getContentSize().height * trolley->getScaleY();
    driver.seconds(5.0 / 3 + 0.05);
    ASSERT_EQ(villageparts::treats(*game).size(), 1u);
    SVTreat* treat = villageparts::treats(*game).front();
    EXPECT_EQ(treat->getSiteNum(), 9);
    // The plot remembers its waiting treat as well as the scene's list.
    EXPECT_TRUE(villageparts::site(*game, 9)->hasTreat());
    EXPECT_FLOAT_EQ(treat->getWidth(), 54);
    EXPECT_EQ(treat->getPictureName(), villageparts::site(*game, 9)->getTreatName());
    EXPECT_EQ(played("laser1.wav"), 1);
    driver.seconds(0.5);
    // The vehicle's x is relative to the strip, whose centre is at 270. The treat lies half its
    // own width, 27, further right and three vehicle heights lower.
    EXPECT_NEAR(treat->getPositionX(), 270 + trolley->getPositionX() + 27, 0.01);
    EXPECT_NEAR(treat->getPositionY(), 0.93f * 960 + trolley->getPositionY() - 3 * vh, 0.01);
    // Another stop while it waits drops nothing.
    strip()->treatRoll();
    EXPECT_EQ(villageparts::treats(*game).size(), 1u);
    EXPECT_EQ(played("laser1.wav"), 1);
    // Once it has faded the road may drop another.
    driver.seconds(10);
    // About 12.2 s have passed since set-up, before the 15 s trip, so no new stop can have
    // refilled the list.
    EXPECT_TRUE(villageparts::treats(*game).empty());
    strip()->treatRoll();
    EXPECT_EQ(villageparts::treats(*game).size(), 1u);
}

TEST_F(VillageRoad, ANewKindReplacesTheVehicleAndRestartsTheScheduleTheSameKindChangesNothing) {
    drawsOf(50);
    village({"No", "No", "No", "No", "No", "No", "No", "No", "No", "Cars"});
    ASSERT_TRUE(play());
    driver.seconds(10);  // the first trip is over
    auto* site = villageparts::site(*game, 9);
    auto* car = strip()->getVehicle();
    // updateSite() changes only the plot; the strip follows when updateRoadStrip() is called with
    // it. For the same kind it keeps the very same vehicle node.
    site->updateSite(SVBuildingData().getBuildingByName("Cars"));
    strip()->updateRoadStrip(site);
    EXPECT_EQ(strip()->getVehicle(), car);

    site->updateSite(SVBuildingData().getBuildingByName("Buses"));
    strip()->updateRoadStrip(site);
    // Fetched again, as `car` belongs to the vehicle that was replaced.
    auto* bus = strip()->getVehicle();
    ASSERT_TRUE(bus);
    EXPECT_TRUE(shows(*bus, "SVbus.png"));
    EXPECT_TRUE(shows(*strip()->getStopSign(), "SVbusstop0.png"));
    const Vec2 waiting = bus->getPosition();
    // The new vehicle waits beyond the left edge.
    EXPECT_LT(waiting.x, -270);
    driver.seconds(14.9);  // the old schedule's 15 s mark passed without a trip
    EXPECT_EQ(bus->getPosition(), waiting);
    // 14.9 + 0.2 = 15.1 s after the change, so the first trip of the new schedule has begun.
    driver.seconds(0.2);
    EXPECT_NE(bus->getPosition(), waiting);

    site->updateSite(SVBuildingData().getBuildingByName("No"));
    strip()->updateRoadStrip(site);
    EXPECT_FALSE(strip()->getVehicle());
    EXPECT_FALSE(strip()->getStopSign());
}

// The flock goes round corners 1, 2, 3 and back to 1. A leg starts at each 15 s mark and is over
// within 10 s, and the flock then rests at the corner.
TEST_F(VillageRoad, TheBirdsCircleTheVillageOneLegEveryFifteenSeconds) {
    ASSERT_TRUE(play());
    auto* gulls = villageparts::gulls(*game);
    ASSERT_TRUE(gulls);
    EXPECT_EQ(gulls->getPosition(), Vec2(270, 480));
    auto* flock = gulls->getFlock();
    EXPECT_EQ(flock->getPosition(), gulls->corner(1));
    EXPECT_FALSE(gulls->isBats());
    driver.seconds(15.05);
    for (int leg : {2, 3, 1}) {
        // Sampled 0.05 s after a mark, with the flock still on its way. At 25.05 s it must stand
        // exactly on corner 2, and the 5 s after that lead to the next start at 30 s.
        EXPECT_NE(flock->getPosition(), gulls->corner(leg));
        driver.seconds(10);
        EXPECT_EQ(flock->getPosition(), gulls->corner(leg)) << leg;
        driver.seconds(5);
    }
}
