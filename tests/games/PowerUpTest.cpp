// Power-ups: their effects, the glow and the fit of the picture, and consuming, which pays once.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "games/dash/PowerUp.h"
#include "tests/games/DashFixture.h"

using dashtest::DashTest;
using dashtest::kH;

namespace {

class PowerUpTest : public DashTest {
  protected:
    std::shared_ptr<PowerUp> make(const std::string& type) {
        auto p = PowerUp::create(type, {side, side});
        EXPECT_TRUE(p);
        if (p) {
            p->setPosition(270, 300);
            set->addChild(p, 1, "Power Up");
        }
        return p;
    }
    void SetUp() override {
        DashTest::SetUp();
        set = engine::Node::create();
        set->setPositionY(50);
        scene->addChild(set);
    }
    static float drawnWidth(const engine::Sprite& s) { return s.getContentSize().width * s.getScaleX(); }

    const float side = 0.05f * kH;
    std::shared_ptr<engine::Node> set;
};

TEST_F(PowerUpTest, TypesCarryTheirEffects) {
    struct Case {
        const char* type;
        const char* effect;
        float value;
    } cases[] = {
        {PowerUp::kCoin, "Plus Points", 5.f}, {PowerUp::kDashOrb, "Plus Dashes", 1.f}, {"DDBird", "", 0.f}};
    for (const auto& c : cases) {
        auto p = make(c.type);
        EXPECT_EQ(p->getPowerUpType(), c.type);
        EXPECT_EQ(p->getPowerUpEffect(), c.effect) << c.type;
        EXPECT_FLOAT_EQ(p->getEffectValue(), c.value) << c.type;
        ASSERT_NE(p->getSprite(), nullptr) << "an unknown type still shows its picture";
        EXPECT_NE(p->getSprite()->getActionByTag(PowerUp::kFloatTag), nullptr) << c.type;
    }
}

TEST_F(PowerUpTest, TheGlowIsAsWideAsACoinAndHalfAsWideAsAnyOther) {
    auto coin = make(PowerUp::kCoin);
    auto orb = make(PowerUp::kDashOrb);
    auto other = make("DDBird");
    for (auto* p : {coin.get(), orb.get(), other.get()}) {
        auto* glow = p->getGlow();
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->getBlendMode(), engine::BlendMode::Additive);
        EXPECT_EQ(glow->getOpacity(), 50);
        EXPECT_EQ(glow->getAnchorPoint(), engine::Vec2(0.5f, 1.f));
        EXPECT_EQ(glow->getLocalZOrder(), -1);
    }
    EXPECT_NEAR(drawnWidth(*coin->getGlow()), drawnWidth(*coin->getSprite()), 1e-3);
    EXPECT_NEAR(drawnWidth(*orb->getGlow()), 0.5f * drawnWidth(*orb->getSprite()), 1e-3);
    EXPECT_NEAR(drawnWidth(*other->getGlow()), 0.5f * drawnWidth(*other->getSprite()), 1e-3);
}

TEST_F(PowerUpTest, APictureIsFittedByItsLargerSide) {
    auto wide = make("DDBird");          // 128 x 96: by its width
    auto tall = make("DDTrafficCone");   // 96 x 128: by its height
    auto square = make(PowerUp::kCoin);  // 64 x 64: by its width
    EXPECT_FLOAT_EQ(wide->getSprite()->getScaleX(), side / 128);
    EXPECT_FLOAT_EQ(tall->getSprite()->getScaleX(), side / 128);
    EXPECT_FLOAT_EQ(square->getSprite()->getScaleX(), side / 64);
    tall->setPowerUpSize({2 * side, 2 * side});
    EXPECT_FLOAT_EQ(tall->getSprite()->getScaleX(), 2 * side / 128);
}

TEST_F(PowerUpTest, TheBoxIsTheContentSizeAroundThePositionInTheSet) {
    auto coin = make(PowerUp::kCoin);
    const engine::Rect box = coin->getCollisionRect();
    EXPECT_FLOAT_EQ(box.getMinX(), 270 - side / 2);
    EXPECT_FLOAT_EQ(box.getMinY(), 300 + 50 - side / 2);
    EXPECT_FLOAT_EQ(box.size.width, side);
    EXPECT_FLOAT_EQ(box.size.height, side);
    EXPECT_TRUE(coin->getCollision({270, 350, 1, 1}));
    EXPECT_FALSE(coin->getCollision({270, 300, 1, 1}));
}

TEST_F(PowerUpTest, ACoinPaysOnceWhileItVanishes) {
    auto coin = make(PowerUp::kCoin);
    const engine::Rect runner = coin->getCollisionRect();
    ASSERT_TRUE(coin->getCollision(runner));
    coin->consumePowerUp();
    EXPECT_FALSE(coin->getCollision(runner)) << "a second touch in the vanish collides no more";
    EXPECT_EQ(coin->getSprite()->getActionByTag(PowerUp::kFloatTag), nullptr);
    driver.seconds(0.2);
    EXPECT_EQ(coin->getParent(), set.get());
    EXPECT_FALSE(coin->getCollision(runner));
    driver.seconds(0.1);
    EXPECT_EQ(coin->getParent(), nullptr) << "gone 0.25 s after consuming";
    EXPECT_EQ(coin->getSprite()->getOpacity(), 0);
}

TEST_F(PowerUpTest, AHiddenPowerUpNeverCollides) {
    auto orb = make(PowerUp::kDashOrb);
    const engine::Rect runner = orb->getCollisionRect();
    orb->setVisible(false);
    EXPECT_FALSE(orb->getCollision(runner));
    orb->setVisible(true);
    EXPECT_TRUE(orb->getCollision(runner));
}

}  // namespace
