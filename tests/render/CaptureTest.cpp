/*
 * Checks screen capture, sprites, labels and the renderer through what a caller can observe:
 * pixels, sizes, log lines and callbacks. Frames come about in two ways: a Renderer attached to
 * the driver's director draws when the driver ticks, while a RenderProbe draws a given scene on
 * request. Image rows count down from the top but nodes are placed from the bottom, so something
 * low in the scene is found at a high row.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/RenderProbe.h"
#include "support/TestEnvironment.h"

using engine::Color4B;

TEST(ScreenCapture, SavesTheNextDrawnFrameInTheWritableFolder) {
    testkit::TestEnvironment env;
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    scene->addChild(engine::ColorLayer::create(Color4B(10, 200, 30, 255), 50, 50));
    engine::Renderer renderer(80, 60);
    renderer.attachTo(driver.director());
    std::vector<std::pair<bool, std::string>> results;
    // The callbacks write into a local vector by reference, so both have to run before the test
    // ends. Requests are answered in the order they were made.
    engine::ScreenCapture::captureNextFrame("goal.png", [&](bool ok, const std::string& path) {
        results.push_back({ok, path});
    });
    // A path leading out of the writable folder still gets its callback, with false and an empty
    // path.
    engine::ScreenCapture::captureNextFrame("../outside.png", [&](bool ok, const std::string& path) {
        results.push_back({ok, path});
    });
    EXPECT_TRUE(results.empty());  // nothing until a frame is drawn
    driver.frame();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].first);
    EXPECT_EQ(results[0].second, env.writable() + "goal.png");
    EXPECT_FALSE(results[1].first);
    EXPECT_EQ(results[1].second, "");
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(env.writable() + "goal.png"));
    EXPECT_EQ(shot.getWidth(), 80);
    // The layer fills the bottom left 50 by 50 of an 80 by 60 frame, which is rows 10 to 59. Row
    // 55 at column 5 lies inside it; column 70 at row 5 is outside on both axes.
    EXPECT_EQ(shot.getPixel(5, 55), Color4B(10, 200, 30, 255));
    EXPECT_EQ(shot.getPixel(70, 5), Color4B::black());
    // Served once: the next frame captures nothing.
    driver.frame();
    EXPECT_EQ(results.size(), 2u);
    EXPECT_FALSE(engine::ScreenCapture::hasPending());
    renderer.detach();
}

TEST(Sprite, AMissingPictureIsLoggedOnceAndGivesNull) {
    testkit::LogCapture log;
    EXPECT_FALSE(engine::Sprite::create("NotInTheArtList.png"));
    EXPECT_FALSE(engine::Sprite::create("NotInTheArtList.png"));
    auto sprite = engine::Sprite::createWithTexture(testkit::RenderProbe::solid(4, 4, Color4B::white()));
    EXPECT_FALSE(sprite->setTexture(std::string("NotInTheArtList.png")));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 4));  // unchanged
    int mentions = 0;
    // Adds one per line that holds the name, however often it occurs there. Two failed creations
    // and one failed setTexture must share a single mention.
    for (const auto& l : log.lines()) mentions += l.find("NotInTheArtList.png") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST(Label, AlignsInsideItsBoxAndChangesFontAndSize) {
    testkit::FrameDriver driver;
    auto scene = engine::Scene::create();
    auto label = engine::Label::createWithTTF("Hi", "fonts/Roboto-Regular.ttf", 20, engine::Size(100, 80),
                                              engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), engine::Size(100, 80));
    // Puts the box's lower left corner at the scene's origin, so the 100 by 80 box fills the probe
    // exactly.
    label->setAnchorPoint(engine::Vec2(0, 0));
    scene->addChild(label);
    testkit::RenderProbe probe(100, 80);
    // Redraws and returns the bounds of the bright pixels as least x, greatest x, least y,
    // greatest y. The threshold skips faint edge pixels. With nothing drawn it returns 1000 and
    // -1, which the checks on the right and bottom alignment alone would not notice.
    auto inkBox = [&]() {
        probe.render(*scene);
        int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                if (probe.image().getPixel(x, y).r > 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        return std::array<int, 4>{minX, maxX, minY, maxY};
    };
    auto br = inkBox();
    EXPECT_GT(br[0], 60);  // right aligned
    EXPECT_GT(br[2], 40);  // bottom aligned (image rows grow downwards)
    label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    auto tl = inkBox();
    EXPECT_LT(tl[0], 10);
    EXPECT_LT(tl[2], 20);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    auto c = inkBox();
    EXPECT_NEAR((c[0] + c[1]) / 2.0, 50, 4);
    EXPECT_NEAR((c[2] + c[3]) / 2.0, 40, 6);
    // A bigger size and another font change the measured text.
    auto free = engine::Label::createWithTTF("Points", "Archer-Bold-Pro.otf", 20);
    float w20 = free->getContentSize().width;
    free->setFontSize(40);
    // Twice the size should give about twice the width; the tolerance is a tenth of that doubled
    // width, as glyph widths needn't scale exactly.
    EXPECT_NEAR(free->getContentSize().width, 2 * w20, 0.2 * w20);
    free->setFontName("fonts/Roboto-Regular.ttf");
    EXPECT_NE(free->getContentSize().width, 0.f);
    // Two names resolving to one file would make the change of font above meaningless.
    EXPECT_NE(engine::FontCache::getInstance().resolveFontFile("Archer-Bold-Pro.otf"),
              engine::FontCache::getInstance().resolveFontFile("fonts/Roboto-Regular.ttf"));
}

TEST(Renderer, DrawsTheRunningSceneEachTickAndDetachesOnlyItself) {
    testkit::FrameDriver driver;
    driver.runEmptyScene();
    // On the heap, so it outlives the block below and can be destroyed at a chosen moment.
    auto second = std::make_unique<engine::Renderer>(10, 10);
    {
        engine::Renderer first(10, 10);
        first.attachTo(driver.director());
        driver.frame();
        EXPECT_EQ(first.getFramesDrawn(), 1);
        // Takes over while the first is still attached, so the first one's destructor runs when it
        // is no longer the director's renderer and must leave the second in place.
        second->attachTo(driver.director());
    }  // the first goes away after the second took over
    EXPECT_TRUE(driver.director().hasRenderer());
    driver.frames(2);
    // Exactly two: the frame drawn before it was attached doesn't count.
    EXPECT_EQ(second->getFramesDrawn(), 2);
    second.reset();
    EXPECT_FALSE(driver.director().hasRenderer());
    driver.frame();  // nothing draws, nothing breaks
}

TEST(Label, EmptyTextTakesNoRoomUnlessBoxed) {
    auto label = engine::Label::createWithTTF("", "Archer-Semibold.otf", 20);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(label->getLineCount(), 0);
    label->setString("Bank");
    EXPECT_GT(label->getContentSize().height, 0.f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), engine::Size(0, 0));
    // The size is now the box itself: the width is fixed at 120, and a height of 0 leaves it to
    // the text, which has no lines.
    label->setDimensions(120, 0);
    EXPECT_EQ(label->getContentSize(), engine::Size(120, 0));
    testkit::RenderProbe probe(50, 50);
    auto scene = engine::Scene::create();
    scene->addChild(label);
    probe.render(*scene);  // draws nothing, breaks nothing
    EXPECT_EQ(probe.count(Color4B::black()), 50 * 50);
}

TEST(Label, ATextTooLargeForOnePictureDrawsNothingAndDoesNotCrash) {
    auto label = engine::Label::createWithTTF(std::string(5000, 'W'), "Archer-Bold-Pro.otf", 120);
    ASSERT_TRUE(label);
    // Measuring still works at this length; it is the drawing that is given up.
    EXPECT_GT(label->getContentSize().width, 16384.f);
    label->enableShadow(Color4B(0, 0, 0, 255), engine::Size(2, -2), 3);
    auto scene = engine::Scene::create();
    scene->addChild(label);
    testkit::RenderProbe probe(40, 40);
    probe.render(*scene);
    // All 1600 pixels stay black, so neither the letters nor their shadow were drawn.
    EXPECT_EQ(probe.count(Color4B::black()), 40 * 40);
}
