/*
 * Drives an ErrorManager banner in a running scene and checks its label and the box behind it:
 * hidden at first, shown at once by a message, held for four seconds, then faded over two. The
 * fixture builds scene and banner anew for each test, and its FrameDriver moves time to the
 * moments at which the opacities are read. Further tests cover scaling to a maximum width, the box
 * colour for each message type, and the texts found for short codes. One of them renders the scene
 * and looks at pixels.
 */
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include "core/ErrorManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"
#include "support/RenderProbe.h"
#include "support/TestEnvironment.h"

namespace {

// A banner in a running scene, with the build tree's fonts and art.
struct BannerFixture : ::testing::Test {
    // The order of these members matters: they are destroyed in reverse, so the banner and scene
    // pointers are let go before the driver, and the environment goes last.
    testkit::TestEnvironment env;
    testkit::FrameDriver driver;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<ErrorManager> banner;

    void SetUp() override {
        // The path is set before the banner is created, because the label has its font and first
        // text from creation on.
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
        driver.director().setWinSize({1080, 1920});
        scene = driver.runEmptyScene();
        banner = ErrorManager::create();
        ASSERT_NE(banner, nullptr);
        // The middle of the 1080 by 1920 window. The pixel check in BoxColourFollowsTheType adds
        // the same 540 and 960 to get from banner to screen coordinates.
        banner->setPosition(540, 960);
        scene->addChild(banner, 100000);
    }
    uint8_t labelOpacity() const { return banner->getLabel()->getOpacity(); }
    uint8_t boxOpacity() const { return banner->getBox()->getOpacity(); }
};

}  // namespace

TEST_F(BannerFixture, StartsHiddenAroundItsOrigin) {
    EXPECT_EQ(banner->getLabel()->getString(), "No Error To Report");
    EXPECT_EQ(banner->getLabel()->getFontName(), "Archer-Bold-Pro.otf");
    EXPECT_EQ(labelOpacity(), 0);
    EXPECT_EQ(boxOpacity(), 0);
    // Hidden means zero opacity only. The node itself stays visible, here and after a fade.
    EXPECT_TRUE(banner->isVisible());
    // -1 means no limit; a limit of 0 acts the same way, as WideMessagesScaleDownToTheMaximumWidth
    // shows.
    EXPECT_EQ(banner->getMaxWidth(), -1.f);
    // Box and banner are 1.15 times the label. A label 200 wide gives a box 230 wide that starts
    // at x = -115, which centres it on the banner's origin.
    engine::Size s = banner->getLabel()->getContentSize() * 1.15f;
    EXPECT_GT(s.width, 0.f);
    EXPECT_EQ(banner->getContentSize(), s);
    EXPECT_EQ(banner->getBox()->getContentSize(), s);
    EXPECT_EQ(banner->getBox()->getPosition(), engine::Vec2(-s.width / 2, -s.height / 2));
    EXPECT_EQ(banner->getBox()->getColor(), engine::Color3B(88, 89, 91));
}

TEST_F(BannerFixture, ShowsFourSecondsThenFadesOverTwo) {
    banner->showUserMsg("Saved!", MSG_ERROR);
    EXPECT_EQ(banner->getLabel()->getString(), "Saved!");
    EXPECT_EQ(labelOpacity(), 255);
    EXPECT_EQ(boxOpacity(), 225);
    engine::Size s = banner->getLabel()->getContentSize() * 1.15f;
    EXPECT_EQ(banner->getBox()->getContentSize(), s);
    EXPECT_EQ(banner->getContentSize(), s);

    // 3.95 lies just inside the hold. Another 1.05 makes 5.0, one second into the fade, where 255
    // has dropped to about 128 and the box's 225 to about 112; the 6 allows for frame steps.
    driver.seconds(3.95);
    EXPECT_EQ(labelOpacity(), 255);
    EXPECT_EQ(boxOpacity(), 225);
    driver.seconds(1.05);  // half way through the fade
    EXPECT_NEAR(labelOpacity(), 128, 6);
    EXPECT_NEAR(boxOpacity(), 112, 6);
    driver.seconds(1.0);
    EXPECT_EQ(labelOpacity(), 0);
    EXPECT_EQ(boxOpacity(), 0);
    EXPECT_TRUE(banner->isVisible());
}

TEST_F(BannerFixture, ASecondMessageDuringTheFadeStartsAFullCycle) {
    banner->showUserMsg("First", MSG_ERROR);
    driver.seconds(5.0);
    // Makes sure that a fade is really under way, or the second message would interrupt nothing.
    ASSERT_LT(labelOpacity(), 255);
    banner->showUserMsg("Second", MSG_ERROR);
    EXPECT_EQ(labelOpacity(), 255);
    EXPECT_EQ(boxOpacity(), 225);
    // The hold is measured from the second message. A leftover of the first fade would have ended
    // one second after it and shown here as a lowered opacity.
    driver.seconds(3.95);
    EXPECT_EQ(labelOpacity(), 255);
    EXPECT_EQ(boxOpacity(), 225);
    driver.seconds(2.1);
    EXPECT_EQ(labelOpacity(), 0);
}

TEST_F(BannerFixture, WideMessagesScaleDownToTheMaximumWidth) {
    banner->setMaxWidth(300);
    banner->showUserMsg("A message far too wide for three hundred points", MSG_ERROR);
    EXPECT_LT(banner->getScale(), 1.f);
    // The limit applies to the drawn width, content times scale: content 600 wide would need a
    // scale of 0.5.
    EXPECT_NEAR(banner->getBoundingBox().size.width, 300.f, 0.01f);
    EXPECT_FLOAT_EQ(banner->getScaleX(), banner->getScaleY());
    // A short message has to undo the earlier shrinking. The assert confirms that it fits into
    // 300, without which a scale of 1 would prove nothing.
    banner->showUserMsg("Hi", MSG_ERROR);
    ASSERT_LT(banner->getContentSize().width, 300.f);
    EXPECT_EQ(banner->getScale(), 1.f);

    // The initial text is already wider than a narrow limit: setting the limit scales at once.
    auto other = ErrorManager::create();
    other->setMaxWidth(50);
    EXPECT_NEAR(other->getBoundingBox().size.width, 50.f, 0.01f);

    for (float limit : {-1.f, 0.f}) {
        banner->setMaxWidth(limit);
        banner->showUserMsg("A message far too wide for three hundred points", MSG_ERROR);
        EXPECT_EQ(banner->getScale(), 1.f) << limit;
    }
}

TEST_F(BannerFixture, EveryMessageKeepsTheOwnersScale) {
    banner->setScale(0.5f);
    // The limit is compared with the width after the owner's scale: content 700 wide at 0.5 draws
    // as 350 and needs no shrinking.
    banner->setMaxWidth(400);
    for (const char* text : {"Saved!", "Hi", "Saved!"}) {
        banner->showUserMsg(text, MSG_SUCCESS);
        EXPECT_FLOAT_EQ(banner->getScale(), 0.5f) << text;
    }
    banner->showUserMsg("A message far too wide for four hundred points, even at half its size", MSG_ERROR);
    EXPECT_NEAR(banner->getBoundingBox().size.width, 400.f, 0.01f);
    banner->showUserMsg("Hi", MSG_ERROR);
    EXPECT_FLOAT_EQ(banner->getScale(), 0.5f) << "back to the owner's size, not 1";
}

TEST_F(BannerFixture, BoxColourFollowsTheType) {
    struct Case {
        MsgType type;
        engine::Color3B colour;
    } cases[] = {{MSG_ERROR, {224, 32, 39}},
                 {MSG_SUCCESS, {0, 120, 70}},
                 {MSG_NEUTRAL, {255, 255, 255}},
                 {MsgType(7), {255, 255, 255}}};
    // The value 7 matches none of the types above it in the table and gets the same white as
    // MSG_NEUTRAL.
    for (const Case& c : cases) {
        banner->showUserMsg("x", c.type);
        EXPECT_EQ(banner->getBox()->getColor(), c.colour) << int(c.type);
        EXPECT_EQ(banner->getLabel()->getTextColor(), engine::Color4B::white());
    }

    // Drawn: the box shows red on the black background, behind white text.
    banner->showUserMsg("Oops", MSG_ERROR);
    testkit::RenderProbe probe(1080, 1920);
    probe.render(*scene);
    engine::Rect box = banner->getBox()->getBoundingBox();
    // The box's rectangle is in banner coordinates, hence the added position; the 3 keeps the
    // sample off the edge.
    engine::Color4B corner = probe.at(540 + box.getMinX() + 3, 960 + box.getMinY() + 3);
    // At opacity 225 over black, red 224 comes out near 198 and green 32 near 28, so both bounds
    // leave room.
    EXPECT_GT(corner.r, 150);
    EXPECT_LT(corner.g, 60);
    EXPECT_GT(probe.count(engine::Color4B(255, 255, 255, 255), 40), 20);
}

TEST_F(BannerFixture, TranslatedMessagesAndTheirFallbacks) {
    // The two lookups are separate: S01 and D03 give different texts depending on byCode. A key
    // without a text ends in the general "Something went wrong", but an empty key without byCode
    // reports a missing connection.
    struct Case {
        bool byCode;
        const char* text;
        std::string shown;
    } cases[] = {
        {false, "", "No connection to server found!"},
        {true, "", "Error: Something went wrong"},
        {true, "S01", "Oops! That didn't work! Try restarting the app"},
        {false, "S01", "Player not found"},
        {true, "D03", "Not a valid date"},
        {false, "D03", "Error: Something went wrong"},
        {false, "b36", "Error: Something went wrong"},
        {true, "B36 ", "Error: Something went wrong"},
        {true, "N02",
         "Unable to reach the internet... email " + ErrorManager::supportEmail() + " if this persists"},
    };
    for (const Case& c : cases) {
        if (c.byCode)
            banner->showUserMsgForCode(c.text, MSG_ERROR, {"unused"});
        else
            banner->showUserMsgFor(c.text, MSG_ERROR, {});
        EXPECT_EQ(banner->getLabel()->getString(), c.shown) << c.text;
        EXPECT_EQ(labelOpacity(), 255);
    }
}
