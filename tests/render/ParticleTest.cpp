/*
 * Runs particle systems inside a driven scene and checks their counts, movement, fading, removal
 * and picture. A test configures an emitter, adds it to the scene, lets the FrameDriver advance
 * time and then reads the particle list or renders the scene through a RenderProbe. The first
 * three tests fix the random seed, so their spread repeats from run to run. The last one also puts
 * a frame into the shared SpriteFrameCache and takes it out again at its end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/FrameDriver.h"
#include "support/RenderProbe.h"

using engine::Color4B;
using engine::ParticleSystem;

// The rate is 40 / 0.05 = 800 a second, so the whole capacity of 40 is due within the 0.05 second
// duration. The four frames have to outlast that duration yet stay well inside the one second
// life, so that emission is over while all 40 are still alive.
TEST(Particles, BurstEmitsOnceThenRemovesItselfWhenDone) {
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    auto burst = ParticleSystem::create(40);
    burst->setRandomSeed(1);
    burst->setDuration(0.05f);
    burst->setEmissionRate(40 / 0.05f);
    burst->setLife(1.0f);
    burst->setSpeed(100);
    burst->setAngleVar(360);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(50, 50);
    scene->addChild(burst);
    driver.frames(4);
    EXPECT_EQ(burst->getParticleCount(), 40);
    EXPECT_FALSE(burst->isActive());
    // They fly outwards from the emitter.
    for (const auto& p : burst->getParticles()) EXPECT_GT(p.pos.length(), 1.f);
    // Longer than the one second life, so even the last particle emitted has died. The local
    // pointer must still hold the system after the scene lets it go, or the two checks below would
    // read a dead node.
    driver.seconds(1.1);
    EXPECT_EQ(burst->getParticleCount(), 0);
    EXPECT_EQ(burst->getParent(), nullptr);
}

// With 60 a second and a life of one second, births and deaths balance at about 60 particles; the
// tolerance of 3 allows for where the frames fall. Three seconds is long enough to reach that
// balance, and the capacity of 1000 is far too high to be what limits the count.
TEST(Particles, StreamKeepsAboutRateTimesLifeAndFadesOverLife) {
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    auto stream = ParticleSystem::create(1000);
    stream->setRandomSeed(2);
    stream->setEmissionRate(60);
    stream->setLife(1.0f);
    stream->setStartColor(Color4B(255, 0, 0, 255));
    stream->setEndColor(Color4B(255, 0, 0, 0));
    stream->setGravity(engine::Vec2(0, -100));
    scene->addChild(stream);
    driver.seconds(3);
    EXPECT_NEAR(stream->getParticleCount(), 60, 3);
    // The oldest particle is the most transparent and has fallen furthest.
    const auto& ps = stream->getParticles();
    ASSERT_FALSE(ps.empty());
    // The list is in order of birth, oldest first. Alpha runs from 255 down to 0 over the life and
    // gravity pulls towards negative y, so the front has the lower alpha and the lower y.
    const auto& oldest = ps.front();
    const auto& youngest = ps.back();
    EXPECT_LT(oldest.color[3], youngest.color[3]);
    EXPECT_LT(oldest.pos.y, youngest.pos.y);
    // Stopping ends emission but leaves living particles to finish, so the count reaches zero only
    // after another full life.
    stream->stopSystem();
    driver.seconds(1.1);
    EXPECT_EQ(stream->getParticleCount(), 0);
    EXPECT_NE(stream->getParent(), nullptr);  // not asked to remove itself
}

TEST(Particles, PresetsDrawSomething) {
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    testkit::RenderProbe probe(100, 100);
    for (auto make : {&ParticleSystem::createExplosion, &ParticleSystem::createFireworks,
                      &ParticleSystem::createSun, &ParticleSystem::createFire, &ParticleSystem::createSmoke,
                      &ParticleSystem::createRain, &ParticleSystem::createFlower}) {
        auto p = make();
        ASSERT_TRUE(p);
        p->setRandomSeed(3);
        p->setPosition(50, 60);
        scene->addChild(p);
        driver.frames(30);
        EXPECT_GT(p->getParticleCount(), 0);
        probe.render(*scene);
        // The probe has 100 x 100 = 10000 pixels; fewer black ones than that means at least one
        // pixel was drawn on.
        EXPECT_LT(probe.count(Color4B::black()), 100 * 100);
        // Taken out before the next preset, whose picture would otherwise include this one.
        p->removeFromParent();
    }
}

// A particle textured from a frame of a sheet shows that frame only, not the whole sheet.
TEST(Particles, AFrameRegionOfASheetIsEachParticlesPicture) {
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    // A 64 x 32 sheet: red on the left half, blue on the right.
    engine::Image sheet;
    sheet.initWithColor(64, 32, Color4B(255, 0, 0, 255));
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x) sheet.setPixel(x, y, Color4B(0, 0, 255, 255));
    auto texture = engine::Texture::create(std::move(sheet));
    // The frame covers x from 32 to 63, the blue half.
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(32, 0, 32, 32)), "ParticleTestBlue.png");

    struct Case {
        const char* how;
        // A std::function, since the second case's lambda captures the texture and so cannot be a
        // plain function pointer.
        std::function<bool(ParticleSystem&)> set;
        Color4B seen;
    };
    const Case cases[] = {
        {"frame by name", [](ParticleSystem& p) { return p.setSpriteFrame("ParticleTestBlue.png"); },
         Color4B(0, 0, 255, 255)},
        {"rectangle",
         [&](ParticleSystem& p) {
             p.setTextureWithRect(texture, engine::Rect(0, 0, 32, 32));
             return true;
         },
         Color4B(255, 0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Capacity 1 holds the count at one however high the rate, and a life of 10 seconds keeps
        // that particle through the frames. White at start and end leaves the texture's colours
        // untinted, so pixels can be compared exactly.
        auto p = ParticleSystem::create(1);
        p->setLife(10);
        p->setEmissionRate(100);
        p->setStartSize(40);
        p->setStartColor(Color4B::white());
        p->setEndColor(Color4B::white());
        p->setPosition(50, 50);
        ASSERT_TRUE(c.set(*p));
        // Both ways keep the whole sheet as the texture; the region is a rectangle within it.
        EXPECT_EQ(p->getTexture(), texture);
        scene->addChild(p);
        driver.frames(2);
        ASSERT_EQ(p->getParticleCount(), 1);
        testkit::RenderProbe probe(100, 100);
        probe.render(*scene);
        // The particle is 40 wide, so it covers the emitter's position, where the pixel is read.
        EXPECT_EQ(probe.at(50, 50), c.seen);
        // Only the frame's colour: the other half of the sheet is nowhere.
        EXPECT_EQ(probe.count(c.seen.r ? Color4B(0, 0, 255, 255) : Color4B(255, 0, 0, 255)), 0);
        p->removeFromParent();
    }
    // A missing frame leaves the picture as it was.
    auto p = ParticleSystem::create(1);
    const auto dot = p->getTexture();
    EXPECT_FALSE(p->setSpriteFrame("NoSuchFrame.png"));
    EXPECT_EQ(p->getTexture(), dot);
    EXPECT_EQ(p->getTextureRect(), engine::Rect(0, 0, 32, 32));
    // The cache outlives this test, so the name is removed for those that follow.
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("ParticleTestBlue.png");
}
