// The "Quick Tip" bubble on its own: layout, its shown flag, its touches and its closing animation.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventListener.h"
#include "engine/platform/Settings.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/FrameDriver.h"
#include "support/RenderProbe.h"
#include "support/TestEnvironment.h"
#include "support/TouchInjector.h"
#include "ui/overlays/TipPopUpBox.h"
#include "ui/widgets/text/TextInk.h"

namespace {

// Opens single tip bubbles in a scene without the tip manager and checks their geometry, colours,
// touches and removal. A bubble is created with its text and side, added to the scene and then
// given its settings key, which takes it off again at once if the flag is stored. The cross stores
// the flag and closes, a tap on the body only closes, and both lead to the same short animation
// that ends in removal. Expected sizes are worked out from the two constants here.
constexpr float kB = 432.f;  // 0.4 of the 1080-wide design box
// The layout unit, a tenth of kB: 432 / 10 = 43.2. Gaps, text heights and the cross are given as
// multiples of it.
constexpr float kU = 43.2f;

// The environment is declared first and so destroyed last, after the scene and the bubbles in it.
struct BubbleTest : ::testing::Test {
    testkit::TestEnvironment env;
    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    std::shared_ptr<engine::Scene> scene;

    void SetUp() override {
        // The search path must be in place before a bubble is created, as its labels and sprites
        // load their files then.
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
        driver.director().setWinSize({1080, 1920});
        scene = driver.runEmptyScene();
    }
    // The box joins the scene before it gets its key: a stored flag removes it from its parent,
    // and with the order reversed it would be added after the check and stay. The returned pointer
    // keeps a removed box alive, so its state can still be read.
    std::shared_ptr<TipPopUpBox> open(const std::string& text, TPUB_Orientation o = TPUB_BELOW,
                                      const std::string& key = "Tip42") {
        auto box = TipPopUpBox::create(text, o);
        EXPECT_NE(box, nullptr);
        box->setPosition(540, 960);
        scene->addChild(box);
        box->setKeyToCheck(key);
        return box;
    }
    // Finds the tip's text as the first label that is not the title. The pointer belongs to the
    // box, and null means there is no such label.
    static engine::Label* textLabel(TipPopUpBox& box) {
        for (const auto& child : box.getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child.get());
            if (label && label->getString() != TipPopUpBox::kTitle)
                return label;
        }
        return nullptr;
    }
    static bool flag(const std::string& key) { return engine::Settings::shared()->getBool(key, false); }
};

TEST_F(BubbleTest, LayoutPerOrientation) {
    struct Case {
        TPUB_Orientation o;
        float rotation;
        engine::Vec2 backgroundCentre;  // in the bubble's space
    };
    // Distance from the bubble's origin, where the tip points, to the near edge of the body: 0.65
    // * 43.2 = 28.08. For a bubble below, the body's centre is then at y = -28.08 - 216 = -244.08.
    const float g = 0.65f * kU;
    const Case cases[] = {
        {TPUB_BELOW, 0, {0, -g - kB / 2}},
        {TPUB_ABOVE, 180, {0, g + kB / 2}},
        {TPUB_RIGHT, -90, {g + kB / 2, 0}},
        {TPUB_LEFT, 90, {-g - kB / 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.o);
        auto box = open("Short tip", c.o);
        EXPECT_FLOAT_EQ(box->getContentSize().width, kB);
        EXPECT_FLOAT_EQ(box->getContentSize().height, kB);
        EXPECT_FLOAT_EQ(box->getPointer()->getRotation(), c.rotation);
        const engine::Rect bg = box->getBackground()->getBoundingBox();
        EXPECT_NEAR(bg.size.width, kB, 0.01);
        EXPECT_NEAR(bg.size.height, kB, 0.01);
        EXPECT_NEAR(bg.origin.x + bg.size.width / 2, c.backgroundCentre.x, 0.01);
        EXPECT_NEAR(bg.origin.y + bg.size.height / 2, c.backgroundCentre.y, 0.01);
        // The next case opens at the same spot, so this one is taken away first.
        box->removeFromParent();
    }
}

TEST_F(BubbleTest, ALongTextShrinksToFourAndAHalfUnits) {
    auto shortOne = open("Get those chores done!");
    EXPECT_FLOAT_EQ(textLabel(*shortOne)->getScale(), 1.f);
    std::string longText;
    // The sentence has 45 characters with its closing space, so the text reaches 1800, far more
    // than the square holds at normal size.
    for (int i = 0; i < 40; ++i) longText += "Retrieving your balances can take some time. ";
    auto longOne = open(longText);
    engine::Label* label = textLabel(*longOne);
    EXPECT_LT(label->getScale(), 1.f);
    // The content size is the height before scaling, so the product is the height as drawn: 4.5 *
    // 43.2 = 194.4. A label 1944 high would need a scale of 0.1.
    EXPECT_NEAR(label->getContentSize().height * label->getScale(), 4.5f * kU, 0.01);
}

// The contrast ratio of two colours, as the app's text colours are chosen by it.
double contrast(const engine::Color4B& a, const engine::Color4B& b) {
    // Alpha is dropped, so both colours are compared as if opaque.
    return contrastRatio(engine::Color3B(a.r, a.g, a.b), engine::Color3B(b.r, b.g, b.b));
}

TEST_F(BubbleTest, TheTitleReadsOnTheWhiteBody) {
    auto box = open("Get those chores done!");
    // 4.5:1 is the usual accessibility minimum for text of normal size.
    EXPECT_GE(contrast(box->getTitleLabel()->getTextColor(), engine::Color4B(255, 255, 255, 255)), 4.5);
}

// The shapes offered for a text hold it at its normal size, hanging from under the title with the body
// ending under its last line; a text the square would shrink gets wider shapes only.
struct ShapeCase {
    const char* what;
    std::string text;
    bool squareWide;  // the narrowest shape is the square's width
    bool fullSize;    // every shape holds the text unshrunk
};

std::string repeated(const std::string& sentence, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += sentence;
    return out;
}

TEST_F(BubbleTest, EveryShapeHoldsItsTextUnderTheTitle) {
    // The flags part three outcomes: the square will do, only wider shapes hold the text unshrunk,
    // or even the widest has to shrink it.
    const ShapeCase cases[] = {
        {"short", "Get those chores done!", true, true},
        {"too long for the square",
         "Match transactions between your Young Savers account and your savings register", false, true},
        {"too long for any shape", repeated("Retrieving your balances can take some time. ", 40), false,
         false},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sizes = TipPopUpBox::bodySizes(c.text);
        ASSERT_FALSE(sizes.empty());
        // Compares two truths, so it also fails when a text too long for the square is still
        // offered the square's width.
        EXPECT_EQ(sizes[0].width <= kB + 0.5f, c.squareWide);
        // The shapes run strictly from narrow and tall to wide and flat, so no two are equal and
        // none is larger than another in both directions.
        for (size_t i = 1; i < sizes.size(); ++i) {
            EXPECT_GT(sizes[i].width, sizes[i - 1].width);
            EXPECT_LT(sizes[i].height, sizes[i - 1].height);
        }
        for (const engine::Size& size : sizes) {
            EXPECT_LE(size.width, 1080.f);
            EXPECT_LE(size.height, 1920.f);
            for (TPUB_Orientation o : {TPUB_BELOW, TPUB_ABOVE, TPUB_RIGHT, TPUB_LEFT}) {
                SCOPED_TRACE(o);
                // A size from bodySizes is passed back to create, which must build the body to
                // exactly that size on each of the four sides. No key is set, so no flag plays a
                // part.
                auto box = TipPopUpBox::create(c.text, o, size);
                ASSERT_NE(box, nullptr);
                box->setPosition(540, 960);
                scene->addChild(box);
                const engine::Rect bg = box->getBackground()->getBoundingBox();
                EXPECT_NEAR(bg.size.width, size.width, 0.01);
                EXPECT_NEAR(bg.size.height, size.height, 0.01);
                // Title, text and background are children of the same box, so their bounding boxes
                // share one space and compare directly.
                const engine::Rect title = box->getTitleLabel()->getBoundingBox();
                const engine::Rect words = box->getTextLabel()->getBoundingBox();
                if (c.fullSize) {
                    EXPECT_FLOAT_EQ(box->getTextLabel()->getScale(), 1.f) << "the text keeps its size";
                }
                for (const engine::Rect& r : {title, words}) {
                    EXPECT_GE(r.getMinX(), bg.getMinX() - 0.5f);
                    EXPECT_LE(r.getMaxX(), bg.getMaxX() + 0.5f);
                    EXPECT_GE(r.getMinY(), bg.getMinY() - 0.5f);
                    EXPECT_LE(r.getMaxY(), bg.getMaxY() + 0.5f);
                }
                EXPECT_LE(words.getMaxY(), title.getMinY() + 0.5f) << "the text stands under the title";
                // With y pointing up this is the gap between title and text, at most half a unit
                // or 21.6; below the text up to a full unit is allowed.
                EXPECT_LE(title.getMinY() - words.getMaxY(), 0.5f * kU) << "no band under the title";
                EXPECT_LE(words.getMinY() - bg.getMinY(), kU) << "no band under the text";
                box->removeFromParent();
            }
        }
    }
}

// The close cross reads on the white body: its disc, all round between the cross's arms, at least 3:1.
TEST_F(BubbleTest, TheCrossStandsOutOnTheBody) {
    auto box = open("Get those chores done!");
    // The purple backdrop is far from white, so a sample that misses the body is noticed.
    testkit::RenderProbe probe(1080, 1920, engine::Color4B(127, 80, 151, 255));
    probe.render(*scene);
    const engine::Rect bg = box->getBackground()->getBoundingBox();
    // A quarter unit, 10.8, above the body's lower edge, which is beneath the text.
    const engine::Vec2 bare = box->convertToWorldSpace({bg.getMidX(), bg.getMinY() + 0.25f * kU});
    const engine::Color4B body = probe.at(bare.x, bare.y);
    // If this point were not plain body, the contrasts below would be measured against the wrong
    // colour, so the test stops here.
    ASSERT_TRUE(testkit::near(body, engine::Color4B(255, 255, 255, 255), 8)) << "a bare point of the body";
    engine::Sprite* cross = box->getCloseButton()->getButtonSprite();
    const engine::Size drawn = cross->getContentSize();
    // The content size is in the sprite's own unscaled space; the conversion applies its scale and
    // gives the centre in window coordinates.
    const engine::Vec2 centre = cross->convertToWorldSpace({0.5f * drawn.width, 0.5f * drawn.height});
    // 0.3 units is 12.96, well within the 21.6 from the centre of a one-unit cross to its edge.
    // The four points lie straight up, down, right and left, between the slanting arms.
    for (const engine::Vec2& off : {engine::Vec2(0, 0.3f * kU), engine::Vec2(0, -0.3f * kU),
                                    engine::Vec2(0.3f * kU, 0), engine::Vec2(-0.3f * kU, 0)}) {
        const engine::Color4B disc = probe.at(centre.x + off.x, centre.y + off.y);
        EXPECT_GE(contrast(disc, body), 3.0) << "at " << off.x << "," << off.y << ": " << int(disc.r) << ","
                                             << int(disc.g) << "," << int(disc.b);
    }
}

TEST_F(BubbleTest, AStoredFlagRemovesIt) {
    engine::Settings::shared()->setBool("Tip42", true);
    auto box = open("Seen already");
    EXPECT_EQ(box->getParent(), nullptr);
    // The flag is tied to the exact key: "Tip43" is not stored, so this bubble stays in the scene.
    EXPECT_EQ(open("Other", TPUB_BELOW, "Tip43")->getParent(), scene.get());
}

TEST_F(BubbleTest, ClosingAnimationShrinksThenRemoves) {
    auto box = open("Closing");
    box->handleTouchClose();
    EXPECT_TRUE(box->isClosing());
    EXPECT_FALSE(box->getCloseButton()->isVisible());
    const float pointerScale = box->getPointer()->getScale();
    driver.seconds(0.2);
    // At 0.2 s the body has shrunk to nothing, while the pointer still has its full scale.
    EXPECT_NEAR(box->getBackground()->getScaleX(), 0.f, 1e-4);
    EXPECT_FLOAT_EQ(box->getPointer()->getScale(), pointerScale);
    // A restart at 0.2 s would keep the bubble until about 0.6 s and fail the check at 0.41 s.
    box->handleTouchClose();  // a second close does not restart the animation
    // The total is now 0.39 s, just before the end; the next 0.02 s brings it to 0.41 and past the
    // removal.
    driver.seconds(0.19);
    EXPECT_EQ(box->getParent(), scene.get());
    driver.seconds(0.02);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_FALSE(flag("Tip42"));
}

TEST_F(BubbleTest, TheCrossStoresTheFlagUnlessTheKeyIsEmpty) {
    auto keyed = open("With key");
    EXPECT_TRUE(touch.tap(testkit::TouchInjector::centreOf(*keyed->getCloseButton())));
    EXPECT_TRUE(flag("Tip42"));
    EXPECT_TRUE(keyed->isClosing());

    // The default key's flag was stored just above, so a bubble opened with it would vanish at
    // once; the empty key avoids that.
    auto keyless = open("No key", TPUB_BELOW, "");
    keyless->menuButtonClose();
    EXPECT_TRUE(keyless->isClosing());
    // Asks whether the entry exists, since getBool with its default would not reveal a stored
    // false.
    EXPECT_FALSE(engine::Settings::shared()->contains(""));
}

TEST_F(BubbleTest, TheTopStripIsLeftToTheCross) {
    auto box = open("Strip");
    // Just inside the background's top edge, away from the cross: not taken by the body.
    const engine::Rect bg = box->getBackground()->getBoundingBox();
    // 10 in from the left and 10 down from the top, a place where a near miss of the cross could
    // land; the body must not treat it as a tap to close.
    const engine::Vec2 strip =
        box->convertToWorldSpace({bg.origin.x + 10, bg.origin.y + bg.size.height - 10});
    EXPECT_FALSE(touch.tap(strip));
    EXPECT_FALSE(box->isClosing());
    const engine::Vec2 body = box->convertToWorldSpace({bg.origin.x + 10, bg.origin.y + 10});
    EXPECT_TRUE(touch.tap(body));
    EXPECT_TRUE(box->isClosing());
    EXPECT_FALSE(flag("Tip42"));
}

TEST_F(BubbleTest, AClosingBubbleStillSwallowsTapsOnItsBody) {
    bool below = false;
    auto other = engine::EventListenerTouchOneByOne::create();
    other->onTouchBegan = [&](engine::Touch*, engine::Event*) { return below = true; };
    scene->getEventDispatcher().addEventListenerWithSceneGraphPriority(other, scene.get());

    auto box = open("Closing");
    // Worked out before closing starts: 244.08 below the origin, or (540, 715.92) in the window.
    // The bounding box would shrink with the animation.
    const engine::Vec2 centre = box->convertToWorldSpace({0, -0.65f * kU - kB / 2});
    box->handleTouchClose();
    driver.seconds(0.05);  // the body has shrunk a little but still covers its centre
    EXPECT_TRUE(touch.tap(centre));
    EXPECT_FALSE(below);
    // Hidden, the bubble no longer takes touches though it is still in the scene, so the same tap
    // now reaches the listener.
    box->setVisible(false);
    EXPECT_TRUE(touch.tap(centre));
    EXPECT_TRUE(below);
}

TEST_F(BubbleTest, OpacityReachesEveryDirectChild) {
    auto box = open("Fade");
    box->setOpacity(100);
    for (const auto& child : box->getChildren()) EXPECT_EQ(child->getOpacity(), 100);
}

}  // namespace

namespace {

TEST_F(BubbleTest, TheCrossIsATouchAreaButtonThreeUnitsWide) {
    auto box = open("Cross");
    DoubleAreaButton* cross = box->getCloseButton();
    EXPECT_NEAR(cross->getButtonSprite()->getBoundingBox().size.width, kU, 1e-3);
    // Three units are 129.6, so the area reaches 64.8 to either side of its centre, while the
    // visible cross reaches only 21.6.
    EXPECT_NEAR(cross->getTouchAreaSize().width, 3 * kU, 1e-3);
    // A press 1.4 units off the cross still closes the bubble and stores the flag.
    const engine::Vec2 off = cross->convertToWorldSpace({-1.4f * kU, 0});
    EXPECT_TRUE(touch.tap(off));
    // A tap on the body closes without storing, so the flag proves that the press went to the
    // cross.
    EXPECT_TRUE(flag("Tip42"));
    EXPECT_TRUE(box->isClosing());
    EXPECT_FALSE(cross->isVisible());
}

}  // namespace
