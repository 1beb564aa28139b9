// The canvas draws the same bytes whatever the thread count, whether four pixels go at a time or
// one, and whether a label's picture comes from the shared cache or is made afresh.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/platform/Files.h"
#include "engine/render/Blend.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DemoScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelArtCache.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/FrameDriver.h"
#include "support/RenderProbe.h"

using engine::Color4B;
using engine::Sprite;
using testkit::RenderProbe;

namespace {

// The scenes, the canvas and the director's window size share these numbers, so a layer of kW by
// kH covers the whole picture.
constexpr int kW = 540, kH = 960;
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255);

// Returns the second frame's bytes. The renderer is new on each call, so nothing its canvas holds
// passes from one thread count to the next; the scene and the process-wide label cache do carry
// over.
std::vector<uint8_t> draw(engine::Scene& scene, int threads) {
    engine::Renderer r(kW, kH);
    r.getCanvas().setThreads(threads);
    r.render(scene);
    // A second frame too: what the first one cached must not change the picture.
    r.render(scene);
    engine::Image img = r.snapshot();
    return std::vector<uint8_t>(img.getData(), img.getData() + img.getDataLen());
}

// A picture with soft edges and holes, so every blending branch is taken.
engine::TexturePtr softPicture(int w, int h) {
    engine::Image img;
    img.initWithColor(w, h, Color4B::transparent());
    // The pointer moves on four bytes per pixel in the inner loop and is never reset per row,
    // which relies on rows lying end to end without padding.
    uint8_t* p = img.getData();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 4) {
            p[0] = uint8_t(x * 255 / w);
            p[1] = uint8_t(y * 255 / h);
            p[2] = uint8_t((x * y) & 255);
            // Distance in pixels to the nearest border, 0 on the border itself.
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            // Whole-number division makes cells 7 wide and 5 high, and every fourth diagonal of
            // cells is clear. Elsewhere alpha climbs by 40 per pixel from the border: 0, 40, 80
            // and so on, reaching 255 at the seventh pixel in. Pixel (10, 10) gives 1 + 2 = 3, so
            // it isn't a hole, and its edge distance of 10 makes it opaque.
            p[3] = (x / 7 + y / 5) % 4 == 0 ? 0 : uint8_t(std::min(255, edge * 40));
        }
    return engine::Texture::create(std::move(img));
}

// Fills a scene with a repeatable mix of sprites. The fixed seed makes two calls with the same
// arguments place them alike, which the hidden-layer test relies on when it compares two
// separately built scenes. The moduli 2 to 6 run out of step, so turning, scale, opacity, tint and
// blending meet in many combinations.
void addSprites(engine::Scene& scene, int count, bool additive) {
    engine::Random rnd(7);
    for (int i = 0; i < count; ++i) {
        auto s = Sprite::createWithTexture(
            i % 2 ? softPicture(90 + i, 70) : RenderProbe::quarters(80, 60, kRed, kGreen, kBlue, kYellow));
        s->setPosition(float(rnd.nextInt(0, kW)), float(rnd.nextInt(0, kH)));
        // The generator is asked for an angle for every third sprite only, so changing this
        // condition also moves all the sprites that come after.
        s->setRotation(i % 3 ? 0.f : float(rnd.nextInt(0, 359)));
        s->setScale(0.5f + 0.25f * float(i % 5));
        // Every fourth sprite is see-through, with an opacity that grows with i: 90 for the first,
        // 126 for i = 36. The cast holds as long as 90 + i stays within 255.
        s->setOpacity(uint8_t(i % 4 ? 255 : 90 + i));
        if (i % 5 == 1)
            s->setColor(engine::Color3B(200, 120, 40));
        if (additive && i % 6 == 0)
            s->setAdditiveBlending(true);
        // Sprites take z orders 0 to 3. Callers choose their layers' orders around that range:
        // negative ones go beneath the sprites, 5 and above go on top.
        scene.addChild(s, i % 4);
    }
}

// Holds a function and not a finished scene, because the parameters are set up before a test
// starts, while the scene has to be built after SetUp has set the window size and the asset
// folder.
struct SceneCase {
    const char* name;
    std::function<std::shared_ptr<engine::Scene>()> make;
};

std::shared_ptr<engine::Scene> demoWithTurnedPieces() {
    auto scene = engine::DemoScene::create(engine::Size(kW, kH));
    addSprites(*scene, 24, false);
    return scene;
}

std::shared_ptr<engine::Scene> softSpritesOverSeeThroughLayers() {
    auto scene = engine::Scene::create();
    // A transparent clear colour and see-through layers: pixels that are not opaque underneath.
    scene->addChild(engine::ColorLayer::create(Color4B(10, 60, 90, 120), kW, kH / 2), -2);
    auto band = engine::ColorLayer::create(Color4B(250, 200, 10, 200), kW, 100);
    band->setPosition(0, 500);
    scene->addChild(band, -1);
    auto glow = engine::ColorLayer::create(Color4B(40, 40, 200, 90), 300, 300);
    glow->setPosition(100, 300);
    glow->setBlendMode(engine::BlendMode::Additive);
    scene->addChild(glow, 5);
    addSprites(*scene, 40, true);
    return scene;
}

// Builds labels whose effects overlap in different ways because each has its own modulus. Label 9,
// for instance, gets a shadow, an outline and italics at once, label 12 a wrapped box, a shadow
// and a glow, and label 2 a glow alone.
std::shared_ptr<engine::Scene> labelsWithEffects() {
    auto scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create(Color4B(27, 187, 194, 255), kW, kH), -1);
    const char* fonts[] = {"Archer-Semibold.otf", "Bryant-Bold.ttf", "fonts/Roboto-Regular.ttf"};
    for (int i = 0; i < 18; ++i) {
        auto l = engine::Label::createWithTTF("Saved $" + std::to_string(i * 7) + ".25 for a bike",
                                              fonts[i % 3], float(18 + 4 * (i % 5)),
                                              i % 4 == 0 ? engine::Size(160, 0) : engine::Size::zero());
        // The remainder binds before the sum, so x runs from 80 to 479: label 11 gives 407 % 400 =
        // 7 and lands at 87. The last label's y is 890, still inside the window.
        l->setPosition(float(80 + 37 * i % 400), float(40 + 50 * i));
        if (i % 3 == 0)
            l->enableShadow(Color4B(88, 89, 91, 225), engine::Size(1, -1), i % 2 ? 2 : 0);
        if (i % 4 == 1)
            l->enableOutline(Color4B(20, 20, 20, 255), 2);
        if (i % 5 == 2)
            l->enableGlow(Color4B(255, 240, 120, 255));
        if (i % 6 == 3)
            l->enableItalics();
        // The red value wraps round past 255 on purpose of the cast: label 7 gives 280, which
        // becomes 24.
        l->setTextColor(Color4B(uint8_t(40 * i), 255, uint8_t(255 - 10 * i), 255));
        l->setRotation(i % 7 == 0 ? 12.f : 0.f);
        scene->addChild(l);
    }
    return scene;
}

// The z orders matter here: sprites lie at 0 to 3, the covering layer at 10, and what must stay
// visible at 11 and 12. The test of hidden sprites picks them out by an order below 10.
std::shared_ptr<engine::Scene> opaqueWindowLayerOverBusyPicture() {
    auto scene = engine::Scene::create();
    addSprites(*scene, 30, true);
    // A full-window opaque layer hides all of the above; a clipped corner and a few sprites go on top.
    scene->addChild(engine::ColorLayer::create(Color4B(240, 230, 210, 255), kW, kH), 10);
    auto clip = engine::ClippingRectangleNode::create(engine::Rect(50, 50, 200, 300));
    clip->addChild(Sprite::createWithTexture(softPicture(400, 500)));
    scene->addChild(clip, 11);
    auto top = Sprite::createWithTexture(softPicture(120, 90));
    top->setPosition(400, 700);
    top->setRotation(33.f);
    scene->addChild(top, 12);
    return scene;
}

// The driver is a member, so it exists before SetUp sets the window size and lives until the test
// body is done.
class CanvasThreadsTest : public ::testing::TestWithParam<SceneCase> {
  protected:
    void SetUp() override {
        engine::Director::getInstance()->setWinSize(engine::Size(kW, kH));
        engine::Files::shared()->addSearchPath(testkit::binaryDir() + "/assets/", true);
    }
    testkit::FrameDriver driver;
};

// The single-threaded picture is the reference. All counts draw the same scene object, so a
// difference can't come from building the scene twice.
TEST_P(CanvasThreadsTest, EveryThreadCountDrawsTheSameBytes) {
    auto scene = GetParam().make();
    const std::vector<uint8_t> one = draw(*scene, 1);
    for (int threads : {2, 4, 8}) {
        const std::vector<uint8_t> many = draw(*scene, threads);
        // Has to stop the test on a mismatch, as memcmp reads one.size() bytes from both buffers.
        ASSERT_EQ(one.size(), many.size());
        EXPECT_EQ(0, std::memcmp(one.data(), many.data(), one.size())) << threads << " threads";
    }
}

// The last argument names each test after its scene. The names must be unique and made of letters
// and digits, or googletest refuses them.
INSTANTIATE_TEST_SUITE_P(
    Scenes, CanvasThreadsTest,
    ::testing::Values(SceneCase{"DemoWithTurnedPieces", demoWithTurnedPieces},
                      SceneCase{"SoftSpritesOverSeeThroughLayers", softSpritesOverSeeThroughLayers},
                      SceneCase{"LabelsWithEffects", labelsWithEffects},
                      SceneCase{"OpaqueWindowLayerOverBusyPicture", opaqueWindowLayerOverBusyPicture}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, AnOpaqueWindowLayerHidesExactlyWhatLiesUnderIt) {
    testkit::FrameDriver driver;
    engine::Director::getInstance()->setWinSize(engine::Size(kW, kH));
    auto busy = opaqueWindowLayerOverBusyPicture();
    // The same scene without the hidden sprites.
    auto plain = opaqueWindowLayerOverBusyPicture();
    std::vector<std::shared_ptr<engine::Node>> hidden;
    // The children are gathered first and removed afterwards, so the list isn't changed while it
    // is being walked.
    for (const auto& child : plain->getChildren())
        if (child->getLocalZOrder() < 10)
            hidden.push_back(child);
    for (auto& child : hidden) child->removeFromParent();
    // With nothing removed the two scenes would be identical and the comparison below would prove
    // nothing.
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(draw(*busy, 4), draw(*plain, 4));
}

// Texels and pixels of every kind: clear, opaque, soft; over opaque and see-through pixels.
std::vector<uint32_t> samplePixels(uint32_t seed, size_t n) {
    engine::Random rnd(seed);
    std::vector<uint32_t> v(n);
    for (auto& p : v) {
        // Kinds 2 and 3 both fall through to a random alpha of 1 to 254, so about half the pixels
        // are soft and a quarter each clear and opaque.
        const int kind = rnd.nextInt(0, 3);
        const uint32_t a = kind == 0 ? 0u : kind == 1 ? 255u : uint32_t(rnd.nextInt(1, 254));
        p = (a << 24) | uint32_t(rnd.nextInt(0, 255)) << 16 | uint32_t(rnd.nextInt(0, 255)) << 8 |
            uint32_t(rnd.nextInt(0, 255));
    }
    // Runs of four alike, so the all-clear, all-opaque and all-opaque-under shortcuts are taken.
    for (size_t i = 0; i + 4 <= n / 2; i += 4) {
        // Runs in the first half alternate, starting clear: indices 0 to 3 are clear, 4 to 7
        // opaque. Only alpha is replaced, so clear pixels keep their random colours. Texels and
        // the pixels under them get the same pattern, while the second half stays mixed, so groups
        // of four with unlike alphas are covered too.
        const uint32_t a = (i / 4) % 2 ? 0xFF000000u : 0u;
        for (size_t k = 0; k < 4; ++k) v[i + k] = (v[i + k] & 0x00FFFFFFu) | a;
    }
    return v;
}

TEST(Blend, FourPixelsAtATimeMatchOneAtATime) {
    // A multiple of four, so the loops that take four pixels at a time end exactly at the last
    // one.
    const size_t n = 4096;
    const std::vector<uint32_t> texels = samplePixels(1, n), under = samplePixels(2, n);
    // Red, green, blue, alpha, then whether to add. The list covers no tint at all, colour alone,
    // alpha alone, both together, and adding with and without a tint.
    const engine::blend::Modulate mods[] = {
        {255, 255, 255, 255, false}, {200, 100, 50, 255, false}, {255, 255, 255, 128, false},
        {30, 220, 140, 77, false},   {255, 255, 255, 255, true}, {90, 180, 250, 200, true},
    };
    // Both ways start from the same pixels, and are set back to them before every tint, so one
    // blend's result never feeds the next.
    std::vector<uint32_t> wide = under, single = under;
    for (size_t i = 0; i < n; i += 4)
        engine::blend::plain4(&wide[i], texels[i], texels[i + 1], texels[i + 2], texels[i + 3]);
    for (size_t i = 0; i < n; ++i) engine::blend::plain1(single[i], texels[i]);
    EXPECT_EQ(wide, single) << "untinted";
    for (const auto& m : mods) {
        wide = under;
        single = under;
        for (size_t i = 0; i < n; i += 4)
            engine::blend::tinted4(&wide[i], texels[i], texels[i + 1], texels[i + 2], texels[i + 3], m);
        for (size_t i = 0; i < n; ++i) engine::blend::tinted1(single[i], texels[i], m);
        EXPECT_EQ(wide, single) << "tint " << m.r << "," << m.g << "," << m.b << " a " << m.a << " add "
                                << m.additive;
    }
    for (const auto& m : mods) {
        using engine::blend::mul255;
        // The span functions take a colour already multiplied by its alpha. It is the same for the
        // whole span, so it is worked out once here.
        const uint32_t pr = mul255(m.r, m.a), pg = mul255(m.g, m.a), pb = mul255(m.b, m.a);
        wide = under;
        single = under;
        // Fills 4093 pixels, which is 1023 groups of four and one left over, so the tail is tested
        // as well. The last three pixels must stay as they were: the loop below stops before them,
        // and the comparison takes in the whole vector.
        engine::blend::fillSpan(wide.data(), int(n) - 3, pr, pg, pb, m.a, m.additive);
        for (size_t i = 0; i + 3 < n; ++i)
            single[i] = m.additive ? engine::blend::add(single[i], pr, pg, pb)
                                   : engine::blend::over(single[i], pr, pg, pb, m.a);
        EXPECT_EQ(wide, single) << "fill a " << m.a << " add " << m.additive;
    }
}

// The two words order their bytes differently: a texel has red in its lowest byte, a canvas pixel
// has blue there. Equal red and blue values would hide a swap, so the colours here differ.
TEST(Blend, UntintedTexelsBlendAsPremultipliedSourceOver) {
    using engine::blend::plain1;
    uint32_t d = 0xFF102030u;
    plain1(d, 0x00FFFFFFu);  // clear: nothing changes
    EXPECT_EQ(d, 0xFF102030u);
    plain1(d, 0xFF332211u);  // opaque RGBA 11 22 33: copied as ARGB
    EXPECT_EQ(d, 0xFF112233u);
    d = 0xFF000000u;
    // Alpha 0x80 scales the full red to 0x80, the black beneath adds nothing, and the pixel stays
    // opaque.
    plain1(d, 0x800000FFu);  // half red over black
    EXPECT_EQ(d, 0xFF800000u);
}

class LabelArtTest : public ::testing::Test {
  protected:
    // Draws the node alone in a new scene, taking it from any earlier parent without cleanup so
    // that it can be drawn again later. The node must be owned by a shared_ptr for
    // shared_from_this to work. The bytes are copied because one probe draws all the pictures of a
    // test.
    std::vector<uint8_t> pixels(engine::Node& node) {
        auto scene = engine::Scene::create();
        node.removeFromParentAndCleanup(false);
        scene->addChild(node.shared_from_this());
        const auto& img = probe.render(*scene);
        return std::vector<uint8_t>(img.getData(), img.getData() + img.getDataLen());
    }
    std::shared_ptr<engine::Label> label(const std::string& text) {
        auto l = engine::Label::createWithTTF(text, "Bryant-Bold.ttf", 30);
        l->setPosition(150, 40);
        l->enableShadow(Color4B(0, 0, 0, 200), engine::Size(2, -2), 2);
        l->enableOutline(Color4B(0, 0, 255, 255), 1);
        return l;
    }
    testkit::FrameDriver driver;
    RenderProbe probe{300, 80};
};

TEST_F(LabelArtTest, AChangedTextDrawsAsAFreshLabelOfThatText) {
    auto changing = label("Balance $1.00");
    const auto first = pixels(*changing);
    for (int n = 2; n < 6; ++n) {
        const std::string text = "Balance $" + std::to_string(n) + ".00";
        changing->setString(text);
        // Emptied after the text has changed, so the fresh label's picture is made now and not
        // found in the cache.
        engine::LabelArtCache::getInstance().clear();
        const auto fresh = pixels(*label(text));
        EXPECT_EQ(pixels(*changing), fresh) << text;
        // If the text had no effect on the picture, the comparison above would pass for nothing.
        EXPECT_NE(fresh, first);
    }
}

TEST_F(LabelArtTest, LabelsOfTheSameTextAndEffectsShareOnePicture) {
    auto& cache = engine::LabelArtCache::getInstance();
    cache.clear();
    auto a = label("Goal reached"), b = label("Goal reached"), c = label("Goal reached");
    c->disableOutline();
    const auto pa = pixels(*a);
    // Three labels exist by now, one with other effects, yet there is a single entry: pictures are
    // made on drawing, not on creating or changing a label.
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(pixels(*b), pa);
    EXPECT_EQ(cache.size(), 1u);
    // Other effects are another picture, drawn differently.
    EXPECT_NE(pixels(*c), pa);
    EXPECT_EQ(cache.size(), 2u);
}

// Every new amount is a new text: the pictures kept for texts no label shows any more stay within the
// cache's byte budget however many come, whether short or long, plain or with effects, while the
// latest ones are still there to be shared.
TEST_F(LabelArtTest, TheTextsKeptAfterTheirLabelsStayUnderTheByteBudget) {
    auto& cache = engine::LabelArtCache::getInstance();
    cache.clear();
    auto font = engine::FontCache::getInstance().getFont("Bryant-Bold.ttf", 30);
    ASSERT_TRUE(font);
    engine::LabelArtCache::Effects effects;
    std::shared_ptr<const engine::LabelArt> latest;
    std::string latestKey;
    size_t made = 0;
    for (int n = 0; n < 10000; ++n) {
        // Now and then a long wrapped text with a shadow and an outline, which weighs many short ones.
        const bool long_ = n % 50 == 0;
        const std::string text =
            long_ ? "Savings balance after the weekly deposit: $" + std::to_string(n) + ".00 of your goal"
                  : "$" + std::to_string(n) + "." + std::to_string(n % 100);
        // Plain texts pass -1 for both widths, long ones get a blur of 2 and an outline of 1.
        effects.shadowBlur = long_ ? 2 : -1;
        effects.outlineWidth = long_ ? 1 : -1;
        const float wrap = long_ ? 240.f : 0.f;
        engine::TextLayout layout;
        layout.build(*font, text, wrap, engine::Size(), engine::TextHAlignment::LEFT,
                     engine::TextVAlignment::TOP);
        // The key must be made from the same font, text, wrap and alignments as the layout, since
        // the picture is looked up by it.
        latestKey =
            engine::LabelArtCache::makeKey(*font, text, wrap, engine::Size(), engine::TextHAlignment::LEFT,
                                           engine::TextVAlignment::TOP, effects);
        // Assigning lets go of the previous picture, so when the budget is checked the test itself
        // holds just the newest one.
        latest = cache.get(latestKey, layout, font, effects);
        made += engine::LabelArtCache::bytesOf(*latest);
        ASSERT_LE(cache.keptBytes(), engine::LabelArtCache::kKeptBytes) << "after " << n + 1 << " texts";
    }
    EXPECT_GT(made, 4 * engine::LabelArtCache::kKeptBytes) << "the texts together are well over the budget";
    EXPECT_GT(cache.keptBytes(), engine::LabelArtCache::kKeptBytes / 2) << "the budget is used, not emptied";
    // The newest text is still shared once its label has gone.
    const engine::LabelArt* kept = latest.get();
    latest.reset();
    engine::TextLayout again;
    // The loop's last text: n = 9999 gives "$9999.99", and 9999 % 50 is 49, so it was a short one
    // without wrapping.
    again.build(*font, "$9999.99", 0.f, engine::Size(), engine::TextHAlignment::LEFT,
                engine::TextVAlignment::TOP);
    EXPECT_EQ(cache.get(latestKey, again, font, effects).get(), kept);
    cache.clear();
}

}  // namespace

// New texts' pictures go to the workers a handful at a time: a frame showing fewer than a handful, a
// handful or many more draws every one of them in that frame, as a frame drawn once they are all made.
TEST_F(LabelArtTest, AFrameOfManyNewTextsDrawsEveryOneOfThem) {
    auto& cache = engine::LabelArtCache::getInstance();
    const size_t batch = engine::LabelArtCache::kBatch;
    // Sizes on both sides of a full batch, and one that leaves a remainder of two after three
    // batches.
    for (size_t count : {size_t(1), batch - 1, batch, batch + 1, 3 * batch + 2}) {
        SCOPED_TRACE(std::to_string(count) + " texts");
        cache.clear();
        auto scene = engine::Scene::create();
        for (size_t i = 0; i < count; ++i) {
            // The count is part of the text and i makes it unique within the scene, so no two
            // labels share a picture and the cache must end up with exactly count entries.
            auto l = engine::Label::createWithTTF("$" + std::to_string(count * 100 + i) + ".25",
                                                  "Bryant-Bold.ttf", 14);
            l->setPosition(30.f + 60.f * float(i % 4), 10.f + 9.f * float(i / 4));
            scene->addChild(l);
        }
        // Copied, as the same probe draws again below.
        const engine::Image first = probe.render(*scene);
        const std::vector<uint8_t> drawn(first.getData(), first.getData() + first.getDataLen());
        EXPECT_EQ(cache.size(), count);
        const engine::Image again = probe.render(*scene);
        EXPECT_EQ(drawn, std::vector<uint8_t>(again.getData(), again.getData() + again.getDataLen()));
        EXPECT_NE(drawn, std::vector<uint8_t>(drawn.size(), 0)) << "the texts are drawn";
    }
}
