// The candy factory coin: kinds, sizes and pictures, the touch area, the 0.2 s motion steps with their
// retries, and the explosion that keeps the picture hidden until the coin is reset.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/arcade/CFCoin.h"
#include "games/arcade/CFSessionData.h"
#include "tests/games/KitFixture.h"

using engine::Vec2;

namespace {

// Checks a single coin without a game around it: what its kind and side give it, how its timed
// moves follow each other, and what an explosion hides. `SetUp()` loads the sprite sheet first,
// because the coins take their pictures from it. `coin()` then puts a coin in the scene away from
// its return point, and the driver's seconds carry its moves along. The session values are tested
// at the end without the fixture, as they are static and need no scene.
class CFCoinTest : public kittest::KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // A fatal failure in `SetUp()` keeps the test body from running, so no test goes on
        // without the sheet.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(CFCoin::kSheet));
    }
    std::shared_ptr<CFCoin> coin(int kind = 3, const std::string& side = "front") {
        auto c = CFCoin::create(kind, side);
        EXPECT_TRUE(c);
        c->setPosition(200, 300);
        c->setReturnPoint(Vec2(100, 100));
        scene->addChild(c);
        return c;
    }
    size_t pickups() const { return audio->effectFiles().size(); }
};

}  // namespace

TEST_F(CFCoinTest, KindsSizesPicturesAndTouchArea) {
    struct Case {
        int kind;
        const char* side;
        const char* name;
        const char* picture;
        float factor;
        const char* treat;
    };
    const Case cases[] = {{0, "front", "penny", "penny.png", 0.85f, "Lollipop"},
                          {1, "back", "nickel", "nickelback.png", 0.95f, "Gumball"},
                          {2, "front", "dime", "dime.png", 0.75f, "Popcorn"},
                          {3, "back", "quarter", "quarterback.png", 1.0f, "Candy Bar"},
                          {7, "front", "bonus", nullptr, 0.95f, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto piece = coin(c.kind, c.side);
        // Kinds above 4 count as the bonus kind: the 7 in the last case comes back as 4.
        EXPECT_EQ(piece->getCoinNum(), std::min(c.kind, 4));
        EXPECT_EQ(piece->getCoinName(), c.name);
        EXPECT_EQ(piece->getTreat(), c.treat);
        if (c.picture) {
            EXPECT_EQ(piece->getCoinString(), c.picture);
        }
        // 0.2 of the 540-wide design box times the kind's factor; the square pictures stay square.
        EXPECT_FLOAT_EQ(piece->getContentSize().width, 108.f * c.factor);
        EXPECT_FLOAT_EQ(piece->getContentSize().height, 108.f * c.factor);
        // The touch area is a quarter larger than the picture and shares its centre: the penny is
        // 91.8 wide and answers over 114.75.
        const auto area = piece->getTouchArea();
        EXPECT_FLOAT_EQ(area.size.width, 1.25f * 108.f * c.factor);
        EXPECT_FLOAT_EQ(area.getMidX(), 200.f);
        EXPECT_FLOAT_EQ(area.getMidY(), 300.f);
        EXPECT_FALSE(piece->getIsActivated());
        EXPECT_EQ(piece->getMotion(), CFCoin::Ready);
    }
    // A bonus piece draws its treat picture anew each time.
    std::vector<int> draws = {2, 0};
    // The coin keeps this function and its reference to `draws`, which is declared first and so
    // outlives it. Each call uses up the front value, so the list must not run dry: `front()` on
    // an empty vector is undefined.
    auto bonus = CFCoin::create(4, "front", [&](int lo, int hi) {
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 3);
        int d = draws.front();
        draws.erase(draws.begin());
        return d;
    });
    ASSERT_TRUE(bonus);  // its first picture took a draw (2: popcorn)
    // This replaces the unused 0. The picture call takes the 1 and the treat call the 3, so each
    // of them makes a draw of its own.
    draws = {1, 3};
    EXPECT_EQ(bonus->getCoinString(), "SCFgum.png");
    EXPECT_EQ(bonus->getTreatFileName(), "SCFpigbar.png");
    // The kind changes the size; the side the picture.
    auto piece = coin(2, "front");
    piece->setCoinNum(3);
    EXPECT_FLOAT_EQ(piece->getContentSize().width, 108.f);
    piece->setCoinSide("back");
    EXPECT_EQ(piece->getCoinString(), "quarterback.png");
}

TEST_F(CFCoinTest, MotionTimeline) {
    struct Step {
        double at;                             // seconds after the start
        std::function<void(CFCoin&)> request;  // what is asked then
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        double checkAt;
        CFCoin::Motion motion;
        bool picked;
        // Whether a pick that had to wait is still scheduled to be tried again at `checkAt`.
        bool pickRetryPending;
    };
    auto pick = [](CFCoin& c) { c.pickCoin(); };
    auto drop = [](CFCoin& c) { c.dropCoin(); };
    auto back = [](CFCoin& c) { c.goToReturnPoint(); };
    auto hide = [](CFCoin& c) { c.setVisible(false); };
    const Case cases[] = {
        // The drop waits for the pick's 0.2 s, then runs: dropping at 0.25 s, picked until 0.2 s after.
        {"drop 0.1 s after a pick, seen at 0.15 s",
         {{0, pick}, {0.1, drop}},
         0.15,
         CFCoin::Picking,
         true,
         false},
        {"drop 0.1 s after a pick, seen at 0.3 s",
         {{0, pick}, {0.1, drop}},
         0.3,
         CFCoin::Dropping,
         true,
         false},
        {"drop 0.1 s after a pick, seen at 0.5 s",
         {{0, pick}, {0.1, drop}},
         0.5,
         CFCoin::Ready,
         false,
         false},
        {"pick during a return waits", {{0, back}, {0.1, pick}}, 0.15, CFCoin::Returning, false, true},
        {"pick during a return runs after it", {{0, back}, {0.1, pick}}, 0.3, CFCoin::Picking, true, false},
        // Still marked picked: nothing, and nothing is retried.
        {"pick 0.1 s after a drop began",
         {{0, pick}, {0.3, drop}, {0.4, pick}},
         0.45,
         CFCoin::Dropping,
         true,
         false},
        {"pick 0.1 s after a drop began, later",
         {{0, pick}, {0.3, drop}, {0.4, pick}},
         0.9,
         CFCoin::Ready,
         false,
         false},
        {"a hidden coin is not picked", {{0, hide}, {0.05, pick}}, 0.3, CFCoin::Ready, false, false},
        {"a hidden coin is not dropped",
         {{0, pick}, {0.3, hide}, {0.35, drop}},
         0.6,
         CFCoin::Ready,
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto piece = coin();
        double t = 0;
        for (const auto& step : c.steps) {
            // Step times are absolute and must rise, so the wait is the difference: steps at 0,
            // 0.3 and 0.4 with a check at 0.45 wait 0, 0.3, 0.1 and 0.05 s.
            driver.seconds(step.at - t);
            t = step.at;
            step.request(*piece);
        }
        driver.seconds(c.checkAt - t);
        EXPECT_EQ(piece->getMotion(), c.motion);
        EXPECT_EQ(piece->getIsPicked(), c.picked);
        EXPECT_EQ(piece->isScheduled("pickCoin"), c.pickRetryPending);
        // A coin at rest must not have a drop still waiting, or it would move again later by
        // itself.
        EXPECT_FALSE(piece->isScheduled("dropCoin") && c.motion == CFCoin::Ready);
        piece->removeFromParent();
    }
}

TEST_F(CFCoinTest, APickGrowsThePictureAndADropBringsItBack) {
    auto piece = coin(0);
    // The picture's own scale need not be 1, so the growth is measured against the scale it starts
    // with.
    const float base = piece->getPicture()->getScale();
    piece->pickCoin();
    // 0.25 s is just past the 0.2 s a move takes, so each one has ended before the next is asked
    // for and nothing waits on a retry.
    driver.seconds(0.25);
    EXPECT_NEAR(piece->getPicture()->getScale(), 1.5f * base, 1e-4);
    EXPECT_EQ(audio->effectFiles().back(), "coinpickup.wav");
    piece->dropCoin();
    driver.seconds(0.25);
    EXPECT_NEAR(piece->getPicture()->getScale(), base, 1e-4);
    piece->goToReturnPoint();
    driver.seconds(0.25);
    EXPECT_EQ(piece->getPosition(), Vec2(100, 100));
    EXPECT_EQ(piece->getMotion(), CFCoin::Ready);
}

TEST_F(CFCoinTest, AfterAnExplosionThePictureStaysHiddenUntilReset) {
    auto piece = coin(1);
    piece->playExplodeCoin();
    EXPECT_TRUE(piece->getIsExploded());
    EXPECT_FALSE(piece->getPicture()->isVisible());
    // Only the picture is hidden. The burst is a child of the coin, so hiding the coin itself
    // would hide the burst too.
    EXPECT_TRUE(piece->isVisible());
    // The burst is the glob frame of the sheet, not the whole sheet.
    engine::ParticleSystem* burst = nullptr;
    for (const auto& child : piece->getChildren())
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get()))
            burst = p;
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->getTotalParticles(), 10);
    const auto glob = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(CFCoin::kGlob);
    ASSERT_TRUE(glob);
    EXPECT_EQ(burst->getTextureRect(), glob->getRect());
    // `setCoinReady()` respects the exploded flag, so the picture returns only once the flag is
    // cleared; `resetCoin()` does both by itself.
    piece->setCoinReady();
    EXPECT_FALSE(piece->getPicture()->isVisible());
    piece->setExploded(false);
    piece->setCoinReady();
    EXPECT_TRUE(piece->getPicture()->isVisible());
    piece->playExplodeCoin();
    piece->resetCoin();
    EXPECT_TRUE(piece->getPicture()->isVisible());
}

TEST(CFSessionData, KeepsWhatItIsGiven) {
    EXPECT_EQ(CFSessionData::getLevel(), 0);
    EXPECT_EQ(CFSessionData::getMultiplier(), 0);
    CFSessionData::setMultiplier(7);
    // Different values show that the two are stored apart, and -3 comes back unclamped.
    CFSessionData::setLevel(-3);
    EXPECT_EQ(CFSessionData::getMultiplier(), 7);
    EXPECT_EQ(CFSessionData::getLevel(), -3);
    // Static values outlast the test, and the checks at its top need 0, so a repeated run in the
    // same process depends on this.
    CFSessionData::setMultiplier(0);
    CFSessionData::setLevel(0);
}
