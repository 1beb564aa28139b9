// The village resident figure: the mascot or a picture of its building kind, its sizes, hit points
// on one-shot timers, and its effects after their delays.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "games/kit/Snoutly.h"
#include "games/village/SVCharacter.h"
#include "tests/games/village/VillageFixture.h"

using namespace engine;

namespace {

// Each test makes one figure through make, which puts it on the fixture's scene, and then steps
// the driver, so delays and effects run in driven time and can be checked just before and just
// after they are due.
class VillageCharacter : public villagetest::VillageTest {
  protected:
    // A null from create is handed back without touching the scene, so callers assert the result
    // before using it.
    std::shared_ptr<SVCharacter> make(const std::string& name, const std::string& kind, float scale = 0.2f) {
        auto c = SVCharacter::create(scale, name, catalogue.getBuildingByName(kind));
        if (c) {
            c->setPosition(270, 480);
            scene->addChild(c, 6);
        }
        return c;
    }
};

TEST_F(VillageCharacter, TheMascotLivesInTheMayorsHouse) {
    auto c = make("Snoutly", "Mayor's House", 0.2f);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->getMascot());
    EXPECT_FALSE(c->getSprite());
    EXPECT_EQ(c->getBuildingName(), "Mayor's House");
    // At scale 0.2 the width is 83.34 and the height 72; the vertical adjustment leaves out the
    // 0.9 and is 80.
    EXPECT_FLOAT_EQ(c->getWidth(), 0.2f * 463 * 0.9f);
    EXPECT_FLOAT_EQ(c->getHeight(), 0.2f * 400 * 0.9f);
    EXPECT_FLOAT_EQ(c->getYAdjust(), 0.2f * 400);
    // The figure itself is 0.13 of the design width wide.
    EXPECT_NEAR(c->getMascot()->getContentSize().width, 0.13f * 540, 0.5f);
    EXPECT_EQ(c->getMascot()->getLocalZOrder(), SVCharacter::kFigureZ);
    EXPECT_EQ(c->getHitPoints(), 0);
}

TEST_F(VillageCharacter, HitPointsChangeTogetherAfterTheDelay) {
    auto c = make("Snoutly", "Mayor's House");
    ASSERT_TRUE(c);
    c->scheduleHPChange(3, 2.f);
    // Three points mean three timers, keyed from 0, so there must be no Add3.
    for (const char* key : {"Add0", "Add1", "Add2"}) EXPECT_TRUE(c->isScheduled(key)) << key;
    EXPECT_FALSE(c->isScheduled("Add3"));
    driver.seconds(1.9);
    EXPECT_EQ(c->getHitPoints(), 0);
    // 1.9 + 0.2 passes the 2 second delay, and the three timers have fired together.
    driver.seconds(0.2);
    EXPECT_EQ(c->getHitPoints(), 3);
    c->scheduleHPChange(-5, 1.f);
    // Five losses against 3 points: the surplus ones must leave the count at 0.
    EXPECT_TRUE(c->isScheduled("Subtract4"));
    driver.seconds(1.1);
    EXPECT_EQ(c->getHitPoints(), 0);  // never below 0
    c->scheduleHPChange(0, 1.f);
    EXPECT_FALSE(c->isScheduled("Add0"));
    EXPECT_FALSE(c->isScheduled("Subtract0"));
    c->setHitPoints(1);
    c->subtractHitPoint();
    c->subtractHitPoint();
    EXPECT_EQ(c->getHitPoints(), 0);
    c->addHitPoint();
    EXPECT_EQ(c->getHitPoints(), 1);
}

TEST_F(VillageCharacter, AResidentWithoutItsPictureIsAnEmptyFigure) {
    auto c = make("SVnobody0.png", "Park");
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->getSprite());
    EXPECT_FALSE(c->getMascot());
    EXPECT_FLOAT_EQ(c->getWidth(), 0.f);
    // Its effects still run and end; they are the figure's, not a walk of the resident.
    c->fadeCharOut(0);
    c->flashCharacter();
    c->flipCharacterX(0.5f, true);
    EXPECT_FALSE(c->isActing());
    EXPECT_GT(c->getSprite()->getNumberOfRunningActions(), 0u);
    // Long enough for the flash and the 0.5 flip to end; the flip and the faded opacity stay
    // behind.
    driver.seconds(1.2);
    EXPECT_EQ(c->getSprite()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(c->getSprite()->isFlippedX());
    EXPECT_EQ(c->getSprite()->getOpacity(), 0);
    c->fadeCharIn(1.f);
    // The argument of fadeCharIn works as a delay: at 0.5 s nothing shows yet, at 1.1 s the figure
    // is opaque.
    driver.seconds(0.5);
    EXPECT_EQ(c->getSprite()->getOpacity(), 0);
    driver.seconds(0.6);
    EXPECT_EQ(c->getSprite()->getOpacity(), 255);
}

}  // namespace
