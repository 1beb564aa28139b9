// A switch to a screen whose pictures are not loaded yet: they decode on the workers while the shown
// screen stays up, and the screen is built at the tick after they are ready; a later switch gives the
// waiting one up. (The frame driver has every switch happen at once; these tests turn that off.)
#include <gtest/gtest.h>

#include "engine/platform/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionPageTurn.h"
#include "engine/scene/TransitionScene.h"
#include "shell/ScreenTableHost.h"
#include "support/ShellFixture.h"

namespace {

class PictureWait : public shellkit::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        registerAllScreens();
        engine::Image picture;
        ASSERT_TRUE(picture.initWithColor(64, 32, engine::Color4B(10, 200, 30, 255)));
        ASSERT_TRUE(picture.saveToFile(env.assets() + "WaitPicture.png"));
        engine::TextureCache::getInstance().removeTextureForKey("WaitPicture.png");
        ScreenTableHost::setPictures("Closet Store", [] {
            return ScreenPictures{{}, {"WaitPicture.png", "WaitMissing.png"}};
        });
        engine::PicturePreloader::setReadyAtOnce(false);
    }
    void TearDown() override {
        engine::PicturePreloader::settle();
        engine::PicturePreloader::setReadyAtOnce(true);
        engine::TextureCache::getInstance().removeTextureForKey("WaitPicture.png");
        ShellFixture::TearDown();
    }
    bool shows(const std::string& title) {
        // The scene shown: the running one, or during an effect the one being switched to.
        auto scene = running();
        if (auto transition = std::dynamic_pointer_cast<engine::TransitionScene>(scene))
            scene = transition->getInScene();
        return built.count(title) && scene == built.at(title);
    }
};

TEST_F(PictureWait, TheShownScreenStaysUpUntilThePicturesAreReady) {
    SceneManager::runClosetStore();
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Closet Store") << "the title is the new one at once";
    EXPECT_TRUE(SceneManager::isWaitingForPictures());
    EXPECT_EQ(built.count("Closet Store"), 0u) << "not built before its pictures";
    EXPECT_EQ(running(), first);

    engine::PicturePreloader::settle();
    EXPECT_EQ(running(), first) << "the switch waits for the engine thread's next tick";
    driver.frame();
    EXPECT_FALSE(SceneManager::isWaitingForPictures());
    ASSERT_EQ(built.count("Closet Store"), 1u);
    EXPECT_TRUE(shows("Closet Store"));
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::TransitionPageTurn>(running())) << "with its own effect";
    EXPECT_TRUE(engine::TextureCache::getInstance().hasTexture("WaitPicture.png")) << "decoded on a worker";
    EXPECT_FALSE(engine::TextureCache::getInstance().hasTexture("WaitMissing.png"));
}

TEST_F(PictureWait, PicturesAlreadyLoadedSwitchInTheSameCall) {
    ScreenTableHost::setPictures("Closet Store", [] { return ScreenPictures{{}, {"WaitPicture.png"}}; });
    // Held, as a picture the shown screen uses is: the switch's clean-up keeps it.
    auto held = engine::TextureCache::getInstance().addImage("WaitPicture.png");
    ASSERT_TRUE(held);
    // And the frame's sheet, which a framed screen's row lists besides its own, in use as it is
    // while a framed screen shows.
    auto& frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist"));
    frames.holdSpriteFramesFromFile("NavigationAndBGSpriteSheet.plist");
    SceneManager::runClosetStore();
    frames.releaseSpriteFramesFromFile("NavigationAndBGSpriteSheet.plist");
    EXPECT_FALSE(SceneManager::isWaitingForPictures());
    EXPECT_TRUE(shows("Closet Store"));
}

TEST_F(PictureWait, ALaterSwitchGivesTheWaitingOneUp) {
    struct Case {
        const char* name;
        void (*later)();
        const char* shown;
    };
    const Case cases[] = {
        {"a screen with nothing to load", &SceneManager::runParentHome, "Parent Home"},
        {"the same screen asked for again", &SceneManager::runClosetStore, "Closet Store"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        built.clear();
        engine::TextureCache::getInstance().removeTextureForKey("WaitPicture.png");
        SceneManager::runClosetStore();
        ASSERT_TRUE(SceneManager::isWaitingForPictures());
        c.later();
        engine::PicturePreloader::settle();
        driver.frames(2);
        EXPECT_FALSE(SceneManager::isWaitingForPictures());
        EXPECT_EQ(SceneManager::getCurrentSceneTitle(), c.shown);
        EXPECT_TRUE(shows(c.shown));
        // Only the later switch built its screen.
        EXPECT_EQ(built.size(), 1u);
        driver.seconds(1.0);  // the page turn ends
    }
}

TEST_F(PictureWait, TheLostConnectionScreenGivesAWaitingSwitchUp) {
    SceneManager::runClosetStore();
    ASSERT_TRUE(SceneManager::isWaitingForPictures());
    SceneManager::runConnectionLost();
    EXPECT_FALSE(SceneManager::isWaitingForPictures());
    engine::PicturePreloader::settle();
    driver.frames(2);
    EXPECT_EQ(built.count("Closet Store"), 0u);
}

}  // namespace
