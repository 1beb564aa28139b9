/*
 * Draws small scenes into a 100x100 picture and checks its pixels, so placement, layering, colour,
 * clipping, stretching and text are tested by what is seen. A fixture test adds nodes to the
 * shared scene, calls probe.render and then reads the picture; a later change to a node needs
 * another render before it can be read. Probe points have y upward and often lie half a pixel to
 * either side of an edge. Blended colours and glyphs are compared with a tolerance. The canvas
 * test instead renders one larger scene with two renderers and compares their bytes.
 */
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <cstring>

#include "engine/platform/Files.h"
#include "engine/scene/DemoScene.h"

#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/FrameDriver.h"
#include "support/RenderProbe.h"

using engine::Color4B;
using engine::Sprite;
using engine::Vec2;
using testkit::RenderProbe;

namespace {

// These colours differ from each other by a full channel, so one picture cannot pass for another;
// black is what the tests expect where nothing was drawn.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255),
    kBlack(0, 0, 0, 255), kYellow(255, 255, 0, 255);

// GoogleTest builds a new fixture for each test, so the scene and the picture start afresh.
// Members are destroyed in reverse order, so the driver outlasts the scene and the probe.
class DrawTest : public ::testing::Test {
  protected:
    testkit::FrameDriver driver;
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
    RenderProbe probe{100, 100};
};

}  // namespace

TEST_F(DrawTest, PositionAndAnchorPlaceTheSprite) {
    auto centred = Sprite::createWithTexture(RenderProbe::solid(20, 20, kRed));
    centred->setPosition(30, 30);
    auto corner = Sprite::createWithTexture(RenderProbe::solid(20, 20, kGreen));
    corner->setAnchorPoint(Vec2(0, 0));
    corner->setPosition(60, 60);
    scene->addChild(centred);
    scene->addChild(corner);
    probe.render(*scene);
    EXPECT_EQ(centred->getContentSize(), engine::Size(20, 20));
    // Centred: covers 20..40 on both axes.
    EXPECT_EQ(probe.at(20.5f, 20.5f), kRed);
    EXPECT_EQ(probe.at(39.5f, 39.5f), kRed);
    EXPECT_EQ(probe.at(19.5f, 30), kBlack);
    EXPECT_EQ(probe.at(30, 40.5f), kBlack);
    // Lower-left anchor: covers 60..80.
    EXPECT_EQ(probe.at(60.5f, 60.5f), kGreen);
    EXPECT_EQ(probe.at(79.5f, 79.5f), kGreen);
    EXPECT_EQ(probe.at(59.5f, 70), kBlack);
    EXPECT_EQ(probe.at(70, 80.5f), kBlack);
}

TEST_F(DrawTest, ZOrderThenInsertionOrderDecidesWhatIsOnTop) {
    auto front = Sprite::createWithTexture(RenderProbe::solid(40, 40, kGreen));
    auto back = Sprite::createWithTexture(RenderProbe::solid(40, 40, kRed));
    auto behindParent = Sprite::createWithTexture(RenderProbe::solid(60, 60, kBlue));
    // front covers x 20..60 and back 40..80, both y 30..70, so they share x 40..60 and (75, 50)
    // belongs to back alone.
    front->setPosition(40, 50);
    back->setPosition(60, 50);
    scene->addChild(front, 2);
    scene->addChild(back, 1);  // added later but lower z
    // A child with a negative z is drawn before its parent.
    behindParent->setPosition(20, 20);
    // The child's position counts from front's lower-left corner at (20, 30), which puts its
    // centre at (40, 50) and its area at 10..70 by 20..80. It shows around front, as at (15, 25),
    // and is hidden under it at (30, 40).
    front->addChild(behindParent, -1);
    probe.render(*scene);
    EXPECT_EQ(probe.at(50, 50), kGreen);  // overlap of front and back
    EXPECT_EQ(probe.at(75, 50), kRed);
    EXPECT_EQ(probe.at(30, 40), kGreen);  // parent over its z<0 child
    EXPECT_EQ(probe.at(15, 25), kBlue);   // the child where the parent is not
}

TEST_F(DrawTest, OpacityAndTintModulateThePicture) {
    auto tinted = Sprite::createWithTexture(RenderProbe::solid(20, 20, kWhite));
    tinted->setColor(engine::Color3B(255, 128, 0));
    tinted->setPosition(20, 50);
    auto faded = Sprite::createWithTexture(RenderProbe::solid(20, 20, kWhite));
    faded->setOpacity(128);
    faded->setPosition(50, 50);
    auto parent = engine::Node::create();
    // With cascading on, the parent's opacity multiplies into the child's: 128 x 255 / 255 = 128,
    // which over black gives the same grey as the sprite faded directly.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    auto child = Sprite::createWithTexture(RenderProbe::solid(20, 20, kWhite));
    child->setPosition(80, 50);
    parent->addChild(child);
    auto invisible = Sprite::createWithTexture(RenderProbe::solid(20, 20, kWhite));
    invisible->setPosition(50, 20);
    invisible->setVisible(false);
    scene->addChild(tinted);
    scene->addChild(faded);
    scene->addChild(parent);
    scene->addChild(invisible);
    probe.render(*scene);
    EXPECT_TRUE(testkit::near(probe.at(20, 50), Color4B(255, 128, 0, 255), 2));
    EXPECT_TRUE(testkit::near(probe.at(50, 50), Color4B(128, 128, 128, 255), 2));
    EXPECT_TRUE(testkit::near(probe.at(80, 50), Color4B(128, 128, 128, 255), 2));
    EXPECT_EQ(probe.at(50, 20), kBlack);
}

TEST_F(DrawTest, ColorLayerSitsOnItsLowerLeftCornerWithItsAlpha) {
    auto layer = engine::ColorLayer::create(Color4B(0, 0, 255, 255), 30, 10);
    layer->setPosition(10, 10);
    // Alpha 64 over black leaves 255 x 64 / 255 = 64 in each channel, hence the grey expected at
    // (70, 70).
    auto glass = engine::ColorLayer::create(Color4B(255, 255, 255, 64), 20, 20);
    glass->setPosition(60, 60);
    scene->addChild(layer);
    scene->addChild(glass);
    probe.render(*scene);
    EXPECT_EQ(probe.at(10.5f, 10.5f), kBlue);
    EXPECT_EQ(probe.at(39.5f, 19.5f), kBlue);
    EXPECT_EQ(probe.at(40.5f, 15), kBlack);
    EXPECT_EQ(probe.at(20, 20.5f), kBlack);
    EXPECT_TRUE(testkit::near(probe.at(70, 70), Color4B(64, 64, 64, 255), 2));
}

TEST_F(DrawTest, RotatedSpriteTurnsClockwise) {
    // Red top-left, green top-right, blue bottom-left, yellow bottom-right.
    auto s = Sprite::createWithTexture(RenderProbe::quarters(40, 40, kRed, kGreen, kBlue, kYellow));
    s->setPosition(50, 50);
    s->setRotation(90);
    scene->addChild(s);
    probe.render(*scene);
    // A quarter turn clockwise moves the top-left quarter to the top-right, and so on.
    EXPECT_EQ(probe.at(60, 60), kRed);
    EXPECT_EQ(probe.at(60, 40), kGreen);
    EXPECT_EQ(probe.at(40, 60), kBlue);
    EXPECT_EQ(probe.at(40, 40), kYellow);
    // At 45 degrees the corners lie 20 x 1.414 = 28.3 from the centre along the axes, so (50, 77),
    // 27 up, is covered while (72, 72) is not. The first check asks only for something other than
    // black, because it is about reach, not colour.
    s->setRotation(45);
    probe.render(*scene);
    // The diagonal reaches beyond the unrotated box along the axes.
    EXPECT_NE(probe.at(50, 77), kBlack);
    EXPECT_EQ(probe.at(72, 72), kBlack);
}

TEST_F(DrawTest, RotatedSheetFrameDrawsUpright) {
    // The frame's picture is stored a quarter turn clockwise in the sheet's texture.
    auto sheet = RenderProbe::quarters(20, 40, kBlue, kRed, kYellow, kGreen);
    // The frame gives its size as 40x20, that of the upright picture, while with rotated set it
    // takes up 20 wide by 40 high in the sheet. Drawing must undo the quarter turn, and the
    // content size must stay 40x20.
    const char* plist = R"(<plist version="1.0"><dict><key>frames</key><dict>
      <key>turned.png</key><dict><key>frame</key><string>{{0,0},{40,20}}</string>
      <key>offset</key><string>{0,0}</string><key>rotated</key><true/>
      <key>sourceSize</key><string>{40,20}</string></dict></dict>
      <key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>)";
    auto& cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithContent(plist, sheet, "turned.plist"));
    auto s = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), engine::Size(40, 20));
    s->setPosition(50, 50);
    scene->addChild(s);
    probe.render(*scene);
    // Turning the stored picture back: its top-right (red) is the picture's top-left.
    EXPECT_EQ(probe.at(35, 55), kRed);
    EXPECT_EQ(probe.at(65, 55), kGreen);
    EXPECT_EQ(probe.at(35, 45), kBlue);
    EXPECT_EQ(probe.at(65, 45), kYellow);
    // The cache is a shared instance that outlives the test, so the frames are taken out under the
    // same name they were added with.
    cache.removeSpriteFramesFromFile("turned.plist");
}

TEST_F(DrawTest, ClippingRectangleHidesWhatLiesOutside) {
    // The region is in the clip's own space: at position (40, 40) it shows 40..60 of the scene on
    // both axes. The sprite, centred at scene (50, 50), covers 20..80, so the black found just
    // outside 40..60 is the clip's work.
    auto clip = engine::ClippingRectangleNode::create(engine::Rect(0, 0, 20, 20));
    clip->setPosition(40, 40);
    auto big = Sprite::createWithTexture(RenderProbe::solid(60, 60, kGreen));
    big->setPosition(10, 10);
    clip->addChild(big);
    scene->addChild(clip);
    probe.render(*scene);
    EXPECT_EQ(probe.at(40.5f, 40.5f), kGreen);
    EXPECT_EQ(probe.at(59.5f, 59.5f), kGreen);
    EXPECT_EQ(probe.at(39.5f, 50), kBlack);
    EXPECT_EQ(probe.at(60.5f, 50), kBlack);
    EXPECT_EQ(probe.at(50, 60.5f), kBlack);
    // Nested clips intersect; a sibling drawn after the clip is not clipped.
    auto inner = engine::ClippingRectangleNode::create(engine::Rect(0, 0, 40, 40));
    // big's lower-left corner is at scene (20, 20), so inner's region starts there. The red square
    // is centred on that corner and spans -30..70, past the edges of both clips, so only they
    // shape it: (30, 30) passes inner but not the outer clip.
    big->addChild(inner);
    auto dot = Sprite::createWithTexture(RenderProbe::solid(100, 100, kRed));
    inner->addChild(dot);
    auto after = Sprite::createWithTexture(RenderProbe::solid(10, 10, kBlue));
    after->setPosition(10, 90);
    scene->addChild(after);
    probe.render(*scene);
    // inner covers scene 20..60, clip covers 40..60: red only in 40..60.
    EXPECT_EQ(probe.at(45, 45), kRed);
    EXPECT_EQ(probe.at(30, 30), kBlack);
    EXPECT_EQ(probe.at(10, 90), kBlue);
    // Clipping follows the node's content box when no region is set.
    clip->clearClippingRegion();
    // The 10x10 content box now clips in place of the 20x20 region: (45, 45) is still inside, and
    // (55, 55), red before, falls outside.
    clip->setContentSize(engine::Size(10, 10));
    probe.render(*scene);
    EXPECT_EQ(probe.at(45, 45), kRed);
    EXPECT_EQ(probe.at(55, 55), kBlack);
}

TEST_F(DrawTest, NineSliceCornersKeepTheirSizeWhenStretched) {
    // A 30x30 picture: red 10-pixel corners, green edges, blue centre.
    engine::Image img;
    img.initWithColor(30, 30, kBlue);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
            if (edgeX && edgeY)
                img.setPixel(x, y, kRed);
            else if (edgeX || edgeY)
                img.setPixel(x, y, kGreen);
        }
    auto frame = engine::SpriteFrame::createWithTexture(engine::Texture::create(img));
    // The rectangle marks the part that stretches; the 10 pixels around it on each side are the
    // borders that keep their thickness.
    auto nine = engine::NineSlice::createWithSpriteFrame(frame, engine::Rect(10, 10, 10, 10));
    ASSERT_TRUE(nine);
    nine->setAnchorPoint(Vec2(0, 0));
    nine->setPosition(5, 5);
    // The slice covers 5..95 by 5..65, so the middle grows from 10x10 to 70x40 and the far corner
    // starts at (85, 55).
    nine->setPreferredSize(engine::Size(90, 60));
    scene->addChild(nine);
    probe.render(*scene);
    // Corners: exactly 10x10 at each end.
    EXPECT_EQ(probe.at(5.5f, 5.5f), kRed);
    EXPECT_EQ(probe.at(14.5f, 14.5f), kRed);
    EXPECT_EQ(probe.at(15.5f, 10), kGreen);
    EXPECT_EQ(probe.at(10, 15.5f), kGreen);
    EXPECT_EQ(probe.at(85.5f, 55.5f), kRed);
    EXPECT_EQ(probe.at(94.5f, 64.5f), kRed);
    EXPECT_EQ(probe.at(84.5f, 60), kGreen);
    // Edges stretch along their side, the centre both ways.
    EXPECT_EQ(probe.at(50, 10), kGreen);
    EXPECT_EQ(probe.at(10, 35), kGreen);
    EXPECT_EQ(probe.at(50, 35), kBlue);
    EXPECT_EQ(probe.at(95.5f, 35), kBlack);
}

// What a nine-slice covers is what it draws: a point over a clear pixel of its picture, stretched or
// not, is not covered; a slice without a picture covers its box.
TEST_F(DrawTest, NineSliceCoversWhatItDraws) {
    // A 30x30 picture whose top-left corner (10x10) and the top-left quarter of its centre are clear.
    engine::Image img;
    img.initWithColor(30, 30, kBlue);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if ((x < 10 && y < 10) || (x >= 10 && x < 15 && y >= 10 && y < 15))
                img.setPixel(x, y, Color4B(0, 0, 0, 0));
    auto frame = engine::SpriteFrame::createWithTexture(engine::Texture::create(img));
    auto nine = engine::NineSlice::createWithSpriteFrame(frame, engine::Rect(10, 10, 10, 10));
    ASSERT_TRUE(nine);
    nine->setAnchorPoint(Vec2(0, 0));
    // At the origin with a lower-left anchor and no scaling, a point has the same numbers in the
    // node and in the scene, so one list serves both the probe and coversPoint.
    nine->setPosition(0, 0);
    nine->setPreferredSize(engine::Size(90, 60));
    scene->addChild(nine);
    probe.render(*scene);
    // The clear corner lies at 0..10 by 50..60, because picture rows count down from the top. The
    // clear quarter of the centre, 5x5 in the picture, stretches over 10..45 by 30..50: (30, 40)
    // falls in it and (50, 40) beside it.
    const Vec2 points[] = {{2, 58},  {8, 52},  {12, 58}, {2, 48}, {30, 40}, {20, 45}, {50, 40},
                           {30, 20}, {88, 58}, {88, 2},  {2, 2},  {60, 55}, {12, 45}};
    for (const Vec2& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        const bool drawn = probe.at(p.x, p.y) != kBlack;
        EXPECT_EQ(nine->coversPoint(p), drawn);
    }
    EXPECT_FALSE(nine->coversPoint({2, 58}));   // the clear corner, kept at its size
    EXPECT_FALSE(nine->coversPoint({20, 45}));  // the clear part of the centre, stretched
    EXPECT_TRUE(nine->coversPoint({88, 58}));
    EXPECT_FALSE(nine->coversPoint({-1, 30}));
    EXPECT_FALSE(nine->coversPoint({91, 30}));

    // Without a picture there are no pixels to ask, so the answer rests on the 20x20 box alone.
    engine::NineSlice empty;
    empty.setContentSize({20, 20});
    EXPECT_TRUE(empty.coversPoint({10, 10}));
    EXPECT_FALSE(empty.coversPoint({21, 10}));
}

TEST_F(DrawTest, BarProgressGrowsFromItsMidpoint) {
    auto bar = engine::ProgressTimer::create(Sprite::createWithTexture(RenderProbe::solid(80, 10, kGreen)));
    bar->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint x 0 fixes the left edge, and the change rate of 1 by 0 lets only the width follow
    // the percentage: at 25 % the bar is 80 x 0.25 = 20 wide, from 10 to 30, at its full height of
    // 10.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setAnchorPoint(Vec2(0, 0.5f));
    bar->setPosition(10, 50);
    scene->addChild(bar);
    probe.render(*scene);
    EXPECT_EQ(probe.count(kGreen), 0);  // 0 % shows nothing
    bar->setPercentage(25);
    probe.render(*scene);
    EXPECT_EQ(probe.at(10.5f, 50), kGreen);
    EXPECT_EQ(probe.at(29.5f, 50), kGreen);
    EXPECT_EQ(probe.at(30.5f, 50), kBlack);
    EXPECT_EQ(probe.count(kGreen), 20 * 10);
    bar->setPercentage(150);  // clamped
    EXPECT_EQ(bar->getPercentage(), 100.f);
    probe.render(*scene);
    EXPECT_EQ(probe.count(kGreen), 80 * 10);
}

TEST_F(DrawTest, RadialProgressSweepsClockwiseFromTwelve) {
    auto pie = engine::ProgressTimer::create(Sprite::createWithTexture(RenderProbe::solid(40, 40, kWhite)));
    pie->setPosition(50, 50);
    pie->setPercentage(25);
    scene->addChild(pie);
    probe.render(*scene);
    EXPECT_EQ(probe.at(60, 60), kWhite);  // top-right quarter
    EXPECT_EQ(probe.at(40, 60), kBlack);
    EXPECT_EQ(probe.at(60, 40), kBlack);
    // Three quarters of the turn leave only the last one, the top-left, unfilled.
    pie->setPercentage(75);
    probe.render(*scene);
    EXPECT_EQ(probe.at(60, 40), kWhite);
    EXPECT_EQ(probe.at(40, 40), kWhite);
    EXPECT_EQ(probe.at(40, 60), kBlack);
}

TEST_F(DrawTest, AdditiveBlendingAndGreyScale) {
    auto base = Sprite::createWithTexture(RenderProbe::solid(40, 40, Color4B(100, 0, 0, 255)));
    base->setPosition(30, 50);
    auto glow = Sprite::createWithTexture(RenderProbe::solid(20, 20, Color4B(0, 0, 100, 255)));
    glow->setPosition(30, 50);
    // Additive blending sums the channels: red 100 below plus blue 100 gives (100, 0, 100). An
    // ordinary draw of the opaque glow would have replaced the red.
    glow->setAdditiveBlending(true);
    auto grey = Sprite::createWithTexture(RenderProbe::solid(20, 20, Color4B(255, 0, 0, 255)));
    grey->setPosition(75, 50);
    grey->setGrayScale(true);
    scene->addChild(base);
    scene->addChild(glow);
    scene->addChild(grey);
    probe.render(*scene);
    EXPECT_TRUE(testkit::near(probe.at(30, 50), Color4B(100, 0, 100, 255), 1));
    Color4B g = probe.at(75, 50);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_NEAR(g.r, 76, 2);  // luminance of pure red
}

TEST_F(DrawTest, ReplacingTheTextureInPlaceKeepsTheNode) {
    auto s = Sprite::createWithTexture(RenderProbe::solid(10, 10, kRed));
    s->setPosition(50, 50);
    scene->addChild(s);
    // Swapping the texture after the sprite joined the scene must resize it about its centre: the
    // new area is 35..65 by 40..60, so (36, 50) lies outside the old 10x10 one.
    s->setTexture(RenderProbe::solid(30, 20, kBlue));
    EXPECT_EQ(s->getContentSize(), engine::Size(30, 20));
    probe.render(*scene);
    EXPECT_EQ(probe.at(36, 50), kBlue);
    EXPECT_EQ(probe.at(50, 61), kBlack);
    // A missing file or frame name gives an empty result rather than a placeholder sprite, so
    // callers have to test it.
    EXPECT_FALSE(Sprite::create("definitely-missing-picture.png"));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("DefinitelyMissingFrame.png"));
}

TEST_F(DrawTest, LabelWrapsAndItsHeightGrowsWithTheText) {
    // A height of 0 leaves the height to the text, while the width of 80 is a fixed wrap width: it
    // is reported even though the one word is narrower.
    auto label = engine::Label::createWithTTF("Save", "fonts/Roboto-Regular.ttf", 16, engine::Size(80, 0));
    ASSERT_TRUE(label);
    float oneLine = label->getContentSize().height;
    EXPECT_EQ(label->getLineCount(), 1);
    EXPECT_EQ(label->getContentSize().width, 80.f);
    label->setString("Save some of every dollar you earn for later");
    EXPECT_GT(label->getLineCount(), 2);
    EXPECT_GT(label->getContentSize().height, oneLine * 2);
    // Without a width the label is as wide as its text.
    auto free = engine::Label::createWithTTF("Save", "fonts/Roboto-Regular.ttf", 16);
    EXPECT_LT(free->getContentSize().width, 60.f);
    EXPECT_GT(free->getContentSize().width, 20.f);
    label->setPosition(50, 50);
    scene->addChild(label);
    probe.render(*scene);
    // Smoothed glyph edges are not pure white, so pixels within 40 of it count, and only a lower
    // bound is asked.
    EXPECT_GT(probe.count(kWhite, 40), 50);
}

TEST_F(DrawTest, LabelTextColourAndShadowOffset) {
    auto label = engine::Label::createWithTTF("IIII", "Archer-Bold-Pro.otf", 30);
    ASSERT_TRUE(label);
    label->setTextColor(kRed);
    label->setPosition(50, 50);
    scene->addChild(label);
    probe.render(*scene);
    // The count without a shadow is the reference: the shadow goes beneath the text and so must
    // not change it.
    int red = probe.count(kRed, 10);
    EXPECT_GT(red, 40);
    EXPECT_EQ(probe.count(kGreen, 10), 0);
    // A green shadow 6 points right and 6 down shows beside the text, not on it.
    label->enableShadow(kGreen, engine::Size(6, -6), 0);
    probe.render(*scene);
    EXPECT_GT(probe.count(kGreen, 10), 20);
    EXPECT_EQ(probe.count(kRed, 10), red);
    // The shadow is down-right of the text: find a red pixel whose down-right neighbour is green.
    bool found = false;
    // Image rows count downwards, so the scene offset (6, -6) becomes +6 in both x and y here, and
    // x stops at 93 to keep x + 6 within the picture. The up-left neighbour, clamped at the
    // border, must not be green, so the match shows which side the shadow falls on.
    for (int y = 0; y < 100 && !found; ++y)
        for (int x = 0; x < 94 && !found; ++x)
            found =
                testkit::near(probe.image().getPixel(x, y), kRed, 10) &&
                testkit::near(probe.image().getPixel(x + 6, y + 6), kGreen, 10) &&
                !testkit::near(probe.image().getPixel(x - 6 < 0 ? 0 : x - 6, y >= 6 ? y - 6 : 0), kGreen, 10);
    EXPECT_TRUE(found);
    label->disableEffect();
    probe.render(*scene);
    EXPECT_EQ(probe.count(kGreen, 10), 0);
}

TEST_F(DrawTest, LabelLettersCanBeColouredOneByOne) {
    auto label = engine::Label::createWithTTF("AB C", "Archer-Semibold.otf", 30);
    label->setPosition(50, 50);
    scene->addChild(label);
    // Letter indexes count the characters of the string, spaces included, so C is letter 3. A
    // space and an index past the end both give a null letter, which has to be tested before use.
    EXPECT_EQ(label->getStringLength(), 4);
    ASSERT_TRUE(label->getLetter(0));
    EXPECT_FALSE(label->getLetter(2));  // the space draws nothing
    EXPECT_FALSE(label->getLetter(9));
    label->getLetter(1)->setColor(engine::Color3B(0, 0, 255));
    probe.render(*scene);
    EXPECT_GT(probe.count(kBlue, 10), 20);
    EXPECT_GT(probe.count(kWhite, 10), 20);
    // Letters are placed left to right.
    EXPECT_LT(label->getLetter(0)->getPositionX(), label->getLetter(1)->getPositionX());
    EXPECT_LT(label->getLetter(1)->getPositionX(), label->getLetter(3)->getPositionX());
    EXPECT_GT(label->getLetter(0)->getContentSize().width, 0.f);
}

// The number of threads may change the speed of drawing but not one byte of the picture, so the
// same scene is drawn with one and with four.
TEST(Canvas, BandsOnSeveralThreadsDrawTheSamePixels) {
    testkit::FrameDriver driver;
    engine::Director::getInstance()->setWinSize(engine::Size(540, 960));
    auto files = engine::Files::shared();
    files->addSearchPath(testkit::binaryDir() + "/assets/", true);
    auto scene = engine::DemoScene::create(engine::Size(540, 960));
    // Turned and tinted pieces cross the band edges too.
    for (int i = 0; i < 12; ++i) {
        // The pieces step by 40 and 50 but measure 90x70, so neighbours overlap; being
        // translucent, they would show a wrong drawing order in the mixed colours. Opacity runs
        // from 120 to 230, within uint8_t.
        auto s = Sprite::createWithTexture(RenderProbe::quarters(90, 70, kRed, kGreen, kBlue, kYellow));
        s->setPosition(40.f + 40 * i, 240.f + 50 * i);
        s->setRotation(17.f * i);
        s->setOpacity(uint8_t(120 + 10 * i));
        scene->addChild(s, 20);
    }
    engine::Renderer one(540, 960), four(540, 960);
    one.getCanvas().setThreads(1);
    four.getCanvas().setThreads(4);
    one.render(*scene);
    four.render(*scene);
    engine::Image a = one.snapshot(), b = four.snapshot();
    // memcmp reads a's length from both pictures, so equal lengths are required first.
    ASSERT_EQ(a.getDataLen(), b.getDataLen());
    EXPECT_EQ(0, std::memcmp(a.getData(), b.getData(), a.getDataLen()));
}

TEST_F(DrawTest, FlippedAndTrimmedFramesDrawInPlace) {
    auto s = Sprite::createWithTexture(RenderProbe::quarters(40, 40, kRed, kGreen, kBlue, kYellow));
    s->setPosition(50, 50);
    s->setFlippedX(true);
    scene->addChild(s);
    probe.render(*scene);
    EXPECT_EQ(probe.at(40, 60), kGreen);
    EXPECT_EQ(probe.at(60, 60), kRed);
    // The first flip is undone so that the vertical one is tested alone; with both, the top-left
    // would show yellow.
    s->setFlippedX(false);
    s->setFlippedY(true);
    probe.render(*scene);
    EXPECT_EQ(probe.at(40, 60), kBlue);
    EXPECT_EQ(probe.at(40, 40), kRed);
    // A trimmed frame: 10x10 of picture inside an original 40x20, offset 5 right and 3 up of centre.
    auto frame = engine::SpriteFrame::create(RenderProbe::solid(10, 10, kWhite), engine::Rect(0, 0, 10, 10),
                                             false, Vec2(5, 3), engine::Size(40, 20));
    // The content size is the untrimmed 40x20, so the anchor acts as if the cut-off margin were
    // still there.
    auto t = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(t->getContentSize(), engine::Size(40, 20));
    t->setAnchorPoint(Vec2(0, 0));
    t->setPosition(0, 0);
    s->removeFromParent();
    scene->addChild(t);
    probe.render(*scene);
    // Centre (20, 10) + offset (5, 3) = (25, 13): the picture covers 20..30 by 8..18.
    EXPECT_EQ(probe.at(20.5f, 8.5f), kWhite);
    EXPECT_EQ(probe.at(29.5f, 17.5f), kWhite);
    EXPECT_EQ(probe.at(19.5f, 12), kBlack);
    EXPECT_EQ(probe.at(25, 18.5f), kBlack);
    // 100 white pixels are exactly the 10x10 picture, so it was not stretched to fill the 40x20
    // box.
    EXPECT_EQ(probe.count(kWhite), 100);
}
