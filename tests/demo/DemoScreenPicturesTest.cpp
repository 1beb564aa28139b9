// Every row of the screen table names the sheets and pictures its screen loads as it is built and as
// its data arrives, so they are decoded on the workers before the switch and no picture is decoded on
// the engine thread in the entry frame or when an answer comes. Each screen is entered signed in to the demo
// family, as a fresh process would: the picture caches hold only what the start-up keeps.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/GlobalConfigs.h"
#include "engine/base/EngineThread.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/Font.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/AppScreens.h"
#include "host/common/ScreenEntry.h"
#include "screens/home/ResourcesScene.h"
#include "shell/FrameFontsHost.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"
#include "shell/SnoutlyThinkerLayer.h"
#include "shell/frame/AppDelegate.h"
#include "shell/frame/FrameFonts.h"
#include "support/CheckoutDirs.h"
#include "support/SceneTree.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "support/TestScreens.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"
#include "ui/widgets/host/DroidRateReminder.h"

namespace {

class DemoScreenPictures : public testkit::ScreenTest, public testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        demo::DemoOptions options;
        options.dataDir = folder.path();
        options.passwordIterations = 1000;  // quick sign-ins under the sanitizers
        options.videoDir = testkit::binaryDir() + "/lesson-videos";
        demo = std::make_unique<demo::DemoService>(options);
        env.writeAsset("cacert.der", demo->caDer());
        GlobalConfigs::API_URL = demo->apiUrl();
        testkit::useAppScreens();
        SceneManager::setSectionPictures(&AppDelegate::sectionPictures);
        FrameFontsHost::install(&FrameFonts::all);
    }
    void TearDown() override {
        engine::TextureCache::setEngineThreadDecodeObserver(nullptr);
        engine::FontCache::setEngineThreadOpenObserver(nullptr);
        engine::PicturePreloader::setReadyAtOnce(true);
        SceneManager::setSectionPictures(nullptr);
        FrameFontsHost::install(nullptr);
        ScreenTest::TearDown();
        demo.reset();
    }

    // Signed in to the demo family, as the entries under test are.
    void signIn() {
        const auto& parent = demo::DemoSeed::parentLogin();
        ASSERT_EQ(ScreenEntry::signIn(parent.email, parent.password, [this] { return settle(30.0); }), "");
    }

    // Signed in, `title` entered once (its data in), then the caches as a fresh process has them.
    void visitedThenFresh(const std::string& title) {
        signIn();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(ScreenEntry::enter(title, [this] { return settle(30.0); }));
        startFresh();
    }

    // The caches as a fresh process has them when its first screen is asked for: the start-up's
    // pictures, kept for good, and the family's own pictures the sign-in brought, nothing else.
    void startFresh() {
        engine::PicturePreloader::settle();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeUnusedTextures();
        const ScreenPictures startup = AppDelegate::startupPictures();
        bool loaded = false;
        engine::PicturePreloader::setReadyAtOnce(false);
        engine::PicturePreloader::whenLoaded(startup.sheets, startup.pictures, [&] { loaded = true; });
        engine::PicturePreloader::settle();
        engine::drainEngineThreadQueue();
        ASSERT_TRUE(loaded);
        AppDelegate::keepStartupPictures();
    }

    // The pictures decoded on the engine thread from the run of the row until its screen has drawn and
    // taken in the answers it asked for, its list decoded on the workers as the app does. With
    // `servedToo`, the family's pictures read back from the writable folder count as well.
    std::set<std::string> engineThreadDecodesEntering(const std::string& title, bool servedToo = false) {
        std::mutex mutex;
        std::set<std::string> decoded;
        // The family's own pictures the service sends (avatars, resource pictures) are read back from
        // the writable folder as their answers come: they are not the screen's to list.
        const std::string served = engine::Files::shared()->writablePath();
        engine::TextureCache::setEngineThreadDecodeObserver([&](const std::string& name) {
            if (!servedToo && name.rfind(served, 0) == 0)
                return;
            std::lock_guard<std::mutex> lock(mutex);
            decoded.insert(name);
        });
        engine::PicturePreloader::setReadyAtOnce(false);
        if (title == "Welcome!")
            SceneManager::runWelcome();
        else if (title == "Connection Lost")
            SceneManager::runConnectionLost();
        else
            SceneManager::getAllScenes().at(title)();
        // The switch waits for the list on the workers; it is built at the tick after they are ready.
        engine::PicturePreloader::settle();
        driver.frames(2);
        // And while the screen's own data arrives: what an answer brings is decoded before it shows.
        settle(10.0);
        // What a screen shows a moment after its data (Home's daily fact and service message come half
        // a second after its row), and what those bring in their turn.
        driver.seconds(2.0);
        settle(10.0);
        engine::TextureCache::setEngineThreadDecodeObserver(nullptr);
        engine::PicturePreloader::setReadyAtOnce(true);
        std::lock_guard<std::mutex> lock(mutex);
        return decoded;
    }

    // The fonts opened on the engine thread ("<file> at <n> px") from the run of the row until its
    // screen has drawn its entry frame, its list opened on the workers as the app does. A fresh process has
    // no font open yet: the ones the first entry opened are closed first.
    std::set<std::string> engineThreadFontsEntering(const std::string& title) {
        engine::FontCache::getInstance().reset();
        engine::Label::forgetFits();
        std::mutex mutex;
        std::set<std::string> opened;
        engine::FontCache::setEngineThreadOpenObserver([&](const std::string& path, int pixels) {
            std::lock_guard<std::mutex> lock(mutex);
            opened.insert(std::filesystem::path(path).filename().string() + " at " + std::to_string(pixels) +
                          " px");
        });
        engine::PicturePreloader::setReadyAtOnce(false);
        if (title == "Welcome!")
            SceneManager::runWelcome();
        else if (title == "Connection Lost")
            SceneManager::runConnectionLost();
        else
            SceneManager::getAllScenes().at(title)();
        // Pictures first, then the fonts whose sizes follow them; the screen is built at the tick after
        // they are ready, its entry frame.
        for (int tick = 0; tick < 10 && SceneManager::isWaitingForPictures(); ++tick) {
            engine::PicturePreloader::settle();
            driver.frames(1);
        }
        engine::FontCache::setEngineThreadOpenObserver(nullptr);
        engine::PicturePreloader::setReadyAtOnce(true);
        std::lock_guard<std::mutex> lock(mutex);
        return opened;
    }

    testkit::TempFolder folder{"coinwick-demo-screen-pictures"};
    std::unique_ptr<demo::DemoService> demo;
};

TEST_P(DemoScreenPictures, TheRowsListNamesEveryPictureItsScreenLoadsOnTheWayIn) {
    const std::string title = GetParam();
    visitedThenFresh(title);
    if (HasFatalFailure())
        return;

    std::string names;
    for (const auto& name : engineThreadDecodesEntering(title)) names += " " + name;
    EXPECT_TRUE(names.empty()) << title << " decodes on the engine thread, missing from its list:" << names;
    EXPECT_TRUE(running()) << "the switch has happened";
}

// The resource cards' pictures are the family's own (saved as their records came): the row lists
// them, so a visit decodes them on the workers too.
TEST_F(DemoScreenPictures, TheResourceCardsPicturesAreDecodedOnTheWorkers) {
    visitedThenFresh("Resources");
    if (HasFatalFailure())
        return;
    std::string names;
    for (const auto& name : engineThreadDecodesEntering("Resources", true)) names += " " + name;
    EXPECT_TRUE(names.empty()) << "decoded on the engine thread:" << names;
    ASSERT_TRUE(running());
    auto* screen = dynamic_cast<ResourcesScene*>(shownScreen());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getCards().size(), 2u) << "the demo family's two resources";
}

// From the third home screen on, the rate prompt comes up over it: its pictures are the row's too.
TEST_F(DemoScreenPictures, TheRatePromptsPicturesAreDecodedOnTheWorkersWhenItIsDue) {
    signIn();
    if (HasFatalFailure())
        return;
    engine::Settings::shared()->setInt(DroidRateReminder::numUsesKey(), 2);
    ASSERT_TRUE(DroidRateReminder::isDueOnNextHome());
    startFresh();
    if (HasFatalFailure())
        return;
    std::string names;
    for (const auto& name : engineThreadDecodesEntering("Home")) names += " " + name;
    EXPECT_TRUE(names.empty()) << "decoded on the engine thread:" << names;
    ASSERT_TRUE(running());
    EXPECT_TRUE(testkit::findFirst<DroidRateReminder>(*running())) << "the prompt is up";
}

// A row whose list names fonts names every one its screen opens in its entry frame; on every other
// row that waits for its list, the frame's and the busy layer's are never opened on the engine thread.
TEST_P(DemoScreenPictures, TheRowsListNamesEveryFontItsScreenOpensOnTheWayIn) {
    const std::string title = GetParam();
    visitedThenFresh(title);
    if (HasFatalFailure())
        return;
    const auto own = ScreenTableHost::picturesOf(title);
    const bool listsFonts = own && !own().texts.empty();
    // The fonts every switch opens on the workers, as the engine opens them ("<file> at <n> px").
    std::set<std::string> shared;
    auto named = [](const engine::Label::TextSpec& text) {
        auto font = engine::FontCache::getInstance().getFont(text.fontName, text.fontSize);
        return font ? std::filesystem::path(font->getPath()).filename().string() + " at " +
                          std::to_string(font->getSize()) + " px"
                    : std::string();
    };
    // The splash is built at once at launch, with no switch to wait behind.
    if (!listsFonts && title != "Welcome!") {
        const auto row = ScreenTableHost::find(title);
        auto texts = FrameFontsHost::texts(!row || row->framed);
        texts.push_back(SnoutlyThinkerLayer::workingText());
        for (const auto& text : texts) shared.insert(named(text));
    }

    std::string names;
    for (const auto& name : engineThreadFontsEntering(title))
        if (listsFonts || shared.count(name))
            names += "; " + name;
    EXPECT_TRUE(names.empty()) << title << " opens on the engine thread, missing from its list" << names;
    EXPECT_TRUE(running()) << "the switch has happened";
}

std::vector<std::string> everyRowThatOpensAScreen() {
    testkit::installScreenTable();
    std::vector<std::string> titles;
    for (const auto& row : ScreenTableHost::rows())
        if (!row.opensNothing)
            titles.push_back(row.title);
    return titles;
}

INSTANTIATE_TEST_SUITE_P(EveryTitle, DemoScreenPictures, testing::ValuesIn(everyRowThatOpensAScreen()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

}  // namespace
