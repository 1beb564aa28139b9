// A switch to a screen whose pictures are not loaded yet: they decode on the workers while the shown
// screen stays up, and the screen is built at the tick after they are ready; a later switch gives the
// waiting one up. (The frame driver has every switch happen at once; these tests turn that off.)
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/platform/Image.h"
#include "engine/render/Font.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionPageTurn.h"
#include "engine/scene/TransitionScene.h"
#include "shell/ScreenTableHost.h"
#include "shell/SnoutlyThinkerLayer.h"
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
        // The busy layer's font, which every switch opens, is open as after the app's first switch.
        engine::Label::prepare(SnoutlyThinkerLayer::workingText());
        engine::PicturePreloader::setReadyAtOnce(false);
    }
    void TearDown() override {
        engine::FontCache::setEngineThreadOpenObserver(nullptr);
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

// A row's texts: each font at its size is opened on the workers before the screen is built; a text
// whose size follows a picture is asked for once that picture is in, and opened on the workers too.
TEST_F(PictureWait, TheSwitchOpensTheRowsFontsOnTheWorkersBeforeItBuildsTheScreen) {
    struct Case {
        const char* name;
        ScreenRow::Pictures list;
        float size;  // of the text the screen then lays out
    };
    // Sizes no other test opens, so each is opened here first.
    const Case cases[] = {
        {"a font at a size",
         [] {
             return ScreenPictures{{}, {}, {{"", "Archer-Semibold.otf", 71.f}}};
         },
         71.f},
        {"a text laid out in it",
         [] {
             return ScreenPictures{{}, {}, {{"Wait for me", "Archer-Bold-Pro.otf", 73.f}}};
         },
         73.f},
        {"a size that follows a picture's",
         [] {
             // From the picture's height (32), known only once the picture is in.
             ScreenPictures list{{}, {"WaitPicture.png"}};
             if (auto picture = engine::TextureCache::getInstance().getTextureForKey("WaitPicture.png"))
                 list.texts.emplace_back("", "Archer-Book-Pro.otf", 2.25f * float(picture->getPixelsHigh()));
             return list;
         },
         72.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        built.clear();
        engine::TextureCache::getInstance().removeTextureForKey("WaitPicture.png");
        ScreenTableHost::setPictures("Closet Store", c.list);
        const std::string font = c.list().texts.empty() ? "Archer-Book-Pro.otf" : c.list().texts[0].fontName;
        ASSERT_FALSE(engine::FontCache::getInstance().isOpen(font, c.size));
        std::set<std::pair<std::string, int>> openedHere;
        engine::FontCache::setEngineThreadOpenObserver(
            [&](const std::string& path, int pixels) { openedHere.emplace(path, pixels); });
        SceneManager::runClosetStore();
        EXPECT_TRUE(SceneManager::isWaitingForPictures());
        for (int tick = 0; tick < 4 && SceneManager::isWaitingForPictures(); ++tick) {
            engine::PicturePreloader::settle();
            driver.frame();
        }
        engine::FontCache::setEngineThreadOpenObserver(nullptr);
        EXPECT_FALSE(SceneManager::isWaitingForPictures());
        EXPECT_TRUE(shows("Closet Store"));
        EXPECT_TRUE(engine::FontCache::getInstance().isOpen(font, c.size)) << "opened before the build";
        const auto opened = engine::FontCache::getInstance().getFont(font, c.size);
        ASSERT_TRUE(opened);
        EXPECT_EQ(openedHere.count({opened->getPath(), opened->getSize()}), 0u) << "not on the engine thread";
        driver.seconds(1.0);  // the page turn ends
    }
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
    // Its row's pictures are in already, the frame's sheet in use as while a framed screen shows.
    testkit::useAppScreens({"Connection Lost"});
    std::vector<engine::TexturePtr> held;
    for (const auto& name : ScreenTableHost::picturesOf("Connection Lost")().pictures)
        held.push_back(engine::TextureCache::getInstance().addImage(name));
    auto& frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(engine::PicturePreloader::load({"NavigationAndBGSpriteSheet.plist"}));
    frames.holdSpriteFramesFromFile("NavigationAndBGSpriteSheet.plist");
    SceneManager::runClosetStore();
    ASSERT_TRUE(SceneManager::isWaitingForPictures());
    SceneManager::runConnectionLost();
    frames.releaseSpriteFramesFromFile("NavigationAndBGSpriteSheet.plist");
    EXPECT_FALSE(SceneManager::isWaitingForPictures());
    engine::PicturePreloader::settle();
    driver.frames(2);
    EXPECT_EQ(built.count("Closet Store"), 0u);
}

TEST_F(PictureWait, TheLostConnectionScreenOverAFramelessGameDecodesTheFrameOnTheWorkers) {
    // The row as the app has it, with a placeholder screen.
    testkit::useAppScreens({"Connection Lost"});
    registerScreen("Connection Lost");
    // The start-up's pictures are kept for good; a game that draws no frame shows, so the frame's
    // sheet went with the switch to it.
    std::vector<engine::TexturePtr> keptForGood;
    for (const auto& name : AppDelegate::startupPictures().pictures)
        keptForGood.push_back(engine::TextureCache::getInstance().addImage(name));
    auto& frames = engine::SpriteFrameCache::getInstance();
    frames.removeSpriteFramesFromFile("NavigationAndBGSpriteSheet.plist");
    engine::TextureCache::getInstance().removeUnusedTextures();
    std::vector<std::string> decodedOnEngineThread;
    engine::TextureCache::setEngineThreadDecodeObserver(
        [&](const std::string& name) { decodedOnEngineThread.push_back(name); });
    SceneManager::runConnectionLost();
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Connection Lost");
    EXPECT_TRUE(SceneManager::isWaitingForPictures());
    EXPECT_EQ(built.count("Connection Lost"), 0u) << "not built before its pictures";
    engine::PicturePreloader::settle();
    driver.frame();
    engine::TextureCache::setEngineThreadDecodeObserver(nullptr);
    ASSERT_EQ(built.count("Connection Lost"), 1u);
    EXPECT_EQ(running(), built.at("Connection Lost")) << "switched to at once, with no effect";
    EXPECT_FALSE(SceneManager::isWaitingForPictures());
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("NavigationAndBGSpriteSheet.plist"));
    // (The placeholder's own logo is no picture of the row's.)
    for (const auto& name : decodedOnEngineThread)
        EXPECT_EQ(name.find("NavigationAndBGSpriteSheet"), std::string::npos)
            << "decoded on the engine thread: " << name;
}

// Two screens whose builders hold their own pictures: after the switch from the first to the second,
// the first's pictures (nobody holds them any more) go, what the second's row lists stays even where
// its screen does not draw it, and going back decodes the first's again on the workers.
class PictureTrim : public PictureWait {
  protected:
    void SetUp() override {
        PictureWait::SetUp();
        for (const char* name : {"TrimLeft1.png", "TrimLeft2.png", "TrimNew.png", "TrimNewSpare.png"}) {
            engine::Image picture;
            ASSERT_TRUE(picture.initWithColor(256, 256, engine::Color4B(200, 10, 30, 255)));
            ASSERT_TRUE(picture.saveToFile(env.assets() + name));
            engine::TextureCache::getInstance().removeTextureForKey(name);
        }
        engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kLeftSheet);
        // The first screen draws its two pictures and a frame of its sheet.
        ScreenTableHost::setPictures("Closet Store", [] {
            return ScreenPictures{{kLeftSheet}, {"TrimLeft1.png", "TrimLeft2.png"}};
        });
        testkit::setScreenBuilder("Closet Store", [this] {
            return sceneOf("Closet Store", {"TrimLeft1.png", "TrimLeft2.png"}, kLeftFrame);
        });
        // The second draws only one of its row's pictures; the other and the sheet are listed.
        ScreenTableHost::setPictures("Closet", [] {
            return ScreenPictures{{kNewSheet}, {"TrimNew.png", "TrimNewSpare.png"}};
        });
        testkit::setScreenBuilder("Closet", [this] { return sceneOf("Closet", {"TrimNew.png"}); });
        engine::TextureCache::setEngineThreadDecodeObserver(
            [this](const std::string& name) { decodedOnEngineThread.push_back(name); });
    }
    void TearDown() override {
        engine::TextureCache::setEngineThreadDecodeObserver(nullptr);
        PictureWait::TearDown();
    }
    // A scene holding a sprite of each picture (and of the frame); the test keeps only a weak pointer,
    // so the scene goes with the switch.
    std::shared_ptr<engine::Scene> sceneOf(const std::string& title, const std::vector<std::string>& pictures,
                                           const char* frame = nullptr) {
        auto scene = engine::Scene::create();
        for (const auto& name : pictures) scene->addChild(engine::Sprite::create(name));
        if (frame)
            scene->addChild(engine::Sprite::createWithSpriteFrameName(frame));
        shownScene[title] = scene;
        return scene;
    }
    // Runs the row and lets its pictures load, the switch and its effect end.
    void switchTo(void (*run)()) {
        run();
        engine::PicturePreloader::settle();
        driver.frame();
        driver.seconds(1.0);
        driver.frames(2);
    }
    static constexpr const char* kLeftSheet = "LessonsSpriteSheet.plist";
    static constexpr const char* kLeftFrame = "DevevuziPanelBG.png";
    static constexpr const char* kNewSheet = "GoalsSpriteSheet.plist";
    std::map<std::string, std::weak_ptr<engine::Scene>> shownScene;
    std::vector<std::string> decodedOnEngineThread;
};

TEST_F(PictureTrim, TheScreenLeftLetsItsPicturesGoAndGoingBackDecodesThemOnTheWorkers) {
    auto& textures = engine::TextureCache::getInstance();
    auto& frames = engine::SpriteFrameCache::getInstance();
    switchTo(&SceneManager::runClosetStore);
    ASSERT_FALSE(shownScene["Closet Store"].expired());
    ASSERT_TRUE(textures.hasTexture("TrimLeft1.png"));
    ASSERT_TRUE(frames.isSpriteFramesWithFileLoaded(kLeftSheet));
    const std::weak_ptr<engine::Texture> leftSheet = frames.getSpriteFrameByName(kLeftFrame)->getTexture();

    switchTo(&SceneManager::runCloset);
    ASSERT_TRUE(shownScene["Closet Store"].expired()) << "the screen left is gone";
    ASSERT_FALSE(shownScene["Closet"].expired());
    for (const char* left : {"TrimLeft1.png", "TrimLeft2.png"})
        EXPECT_FALSE(textures.hasTexture(left)) << left << " stayed after its screen went";
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(kLeftSheet));
    EXPECT_TRUE(leftSheet.expired()) << "the sheet's picture stayed after its screen went";
    // Listed by the row shown: kept, drawn or not.
    for (const char* listed : {"TrimNew.png", "TrimNewSpare.png"})
        EXPECT_TRUE(textures.hasTexture(listed)) << listed;
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(kNewSheet));
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("NavigationAndBGSpriteSheet.plist"))
        << "the frame's sheet, which every framed row lists";

    decodedOnEngineThread.clear();
    SceneManager::runClosetStore();
    EXPECT_TRUE(SceneManager::isWaitingForPictures()) << "the pictures are decoded again before the switch";
    engine::PicturePreloader::settle();
    driver.frame();
    EXPECT_FALSE(shownScene["Closet Store"].expired());
    EXPECT_TRUE(textures.hasTexture("TrimLeft1.png"));
    EXPECT_TRUE(decodedOnEngineThread.empty())
        << "decoded on the engine thread: " << decodedOnEngineThread.front();
}

}  // namespace
