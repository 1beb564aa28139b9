// Text effects of a label as drawn: outline, glow and italics each change the picture, and
// disableEffect takes every one of them away again, the shadow included.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"
#include "support/RenderProbe.h"

using engine::Color4B;
using testkit::RenderProbe;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kBlack(0, 0, 0, 255);

class LabelEffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        label = engine::Label::createWithTTF("HIH", "Bryant-Bold.ttf", 40);
        ASSERT_TRUE(label);
        label->setTextColor(kRed);
        label->setPosition(100, 50);
        scene->addChild(label);
    }
    std::vector<uint8_t> pixels() {
        const auto& image = probe.render(*scene);
        return std::vector<uint8_t>(image.getData(), image.getData() + image.getDataLen());
    }

    testkit::FrameDriver driver;
    std::shared_ptr<engine::Scene> scene = engine::Scene::create();
    RenderProbe probe{200, 100};
    std::shared_ptr<engine::Label> label;
};

}  // namespace

TEST_F(LabelEffectsTest, OutlineGlowAndItalicsEachChangeTheDrawnText) {
    const auto plain = pixels();
    const int red = probe.count(kRed, 10);
    ASSERT_GT(red, 100);

    label->enableOutline(kGreen, 2);
    pixels();
    EXPECT_TRUE(label->isOutlineEnabled());
    // The outline rings the glyphs: green appears, the glyphs' own pixels stay red.
    EXPECT_GT(probe.count(kGreen, 10), red / 4);
    EXPECT_NEAR(probe.count(kRed, 10), red, red / 20);
    label->disableOutline();
    EXPECT_EQ(pixels(), plain);

    label->enableGlow(kBlue);
    pixels();
    EXPECT_GT(probe.count(kBlue, 200), red / 4);
    int blueFar = 0;  // a soft halo reaches further out than a one-pixel outline would
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 100; ++y) {
            const Color4B p = probe.image().getPixel(x, y);
            if (p.b > 0 && p.r == 0 && p.b < 200)
                ++blueFar;
        }
    EXPECT_GT(blueFar, 0);
    label->disableGlow();
    EXPECT_EQ(pixels(), plain);

    label->enableItalics();
    const auto slanted = pixels();
    EXPECT_NE(slanted, plain);
    // The same ink, leaning: roughly as many red pixels, top rows shifted right of the bottom ones.
    EXPECT_NEAR(probe.count(kRed, 10), red, red / 5);
    auto firstRedX = [&](int y) {
        for (int x = 0; x < 200; ++x)
            if (testkit::near(probe.image().getPixel(x, y), kRed, 10))
                return x;
        return -1;
    };
    int top = -1, bottom = -1;
    for (int y = 0; y < 100 && top < 0; ++y) top = firstRedX(y) >= 0 ? y : -1;
    for (int y = 99; y >= 0 && bottom < 0; --y) bottom = firstRedX(y) >= 0 ? y : -1;
    ASSERT_GE(top, 0);
    ASSERT_GT(bottom, top + 10);
    EXPECT_GE(firstRedX(top + 1), firstRedX(bottom - 1) + 4);
    label->disableItalics();
    EXPECT_EQ(pixels(), plain);
}

TEST_F(LabelEffectsTest, DisableEffectRemovesEveryEffectAndTheShadowStillWorks) {
    const auto plain = pixels();
    label->enableShadow(kGreen, engine::Size(5, -5), 0);
    pixels();
    EXPECT_GT(probe.count(kGreen, 10), 50);

    label->enableOutline(kBlack, 1);
    label->enableGlow(kBlue);
    label->enableItalics();
    EXPECT_NE(pixels(), plain);
    label->disableEffect();
    EXPECT_FALSE(label->isShadowEnabled());
    EXPECT_FALSE(label->isOutlineEnabled());
    EXPECT_FALSE(label->isGlowEnabled());
    EXPECT_FALSE(label->isItalicsEnabled());
    EXPECT_EQ(pixels(), plain);

    // Effects made for one text are made anew for the next.
    label->enableOutline(kGreen, 1);
    pixels();
    const int before = probe.count(kGreen, 10);
    label->setString("HIHIH");
    pixels();
    EXPECT_GT(probe.count(kGreen, 10), before);
}
