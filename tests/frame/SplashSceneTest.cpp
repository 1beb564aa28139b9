// The start screen against the loopback service: what it asks, where it goes and when.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/LoginData.h"
#include "core/ErrorManager.h"
#include "engine/platform/Files.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/frame/AppDelegate.h"
#include "shell/frame/SplashScene.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"

using testkit::Reply;

namespace {

// Runs the start screen against scripted service replies and checks which requests go out, which
// screen follows and what the error banner says on the way. One parameterised test takes a table
// of reply sequences for the sub-owner load and the sign-in; the others cover the logo's layout,
// launching and pausing the app, and drawing before the large picture sheet is ready. Replies and
// a stored login have to be in place before the splash starts, because it acts on them as frame
// time passes.
constexpr const char* kDigest = "0123456789abcdef0123456789abcdef";
constexpr const char* kOwnersOk = R"({"status":"success","data":[]})";
constexpr const char* kOwnersFail = R"({"status":"error","message":"Owner unknown"})";
constexpr const char* kLoginOk =
    R"({"status":"success","token":"fresh","userid":"42","email":"ann@example.com"})";
constexpr const char* kLoginFail = R"({"status":"error","message":"Invalid password"})";

class SplashSceneTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        testkit::ScreenTest::SetUp();
        testkit::setScreenBuilder("Welcome!", [] { return SplashScene::scene(); });
    }
    // The user id is not a constructor argument and is set before saving. Call this before
    // start(). A failed assertion here leaves only this helper, not the test that called it.
    void storeLogin() {
        LoginData saved("ann@example.com", kDigest, "Droid", "tok-1");
        saved.userid = "42";
        ASSERT_TRUE(saved.save());
    }
    // Runs the splash as the first screen and keeps hold of it.
    std::shared_ptr<SplashScene> start() {
        // The splash is a child of the scene that runs, so it is found by its type among the
        // direct children. The shared pointer returned lets a test go on reading the splash after
        // another scene has replaced it.
        SceneManager::runWelcome();
        auto scene = running();
        EXPECT_TRUE(scene);
        for (const auto& child : scene->getChildren())
            if (auto splash = std::dynamic_pointer_cast<SplashScene>(child))
                return splash;
        ADD_FAILURE() << "no splash";
        return nullptr;
    }
    // Keeps the order of arrival and leaves out the log requests, so that a test can compare the
    // whole list exactly.
    std::vector<std::string> actionsAsked() {
        std::vector<std::string> asked;
        for (const auto& r : service.requests())
            if (r.action != "addownerlog")
                asked.push_back(r.action);
        return asked;
    }
};

}  // namespace

// One run of the splash: what is stored, what the service answers, and what must follow. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct Outcome {
    const char* name;
    bool stored;
    // Replies in the order they are given out, one per request. An empty login list means that no
    // login reply is registered.
    std::vector<Reply> owners, logins;
    std::string reached;
    std::vector<std::string> asked;
    std::vector<std::string> banners;  // the failures' texts, one banner each
};

// One failure still leaves another try, and the second ends at Unlock. It does not matter where
// they come from: in SignInFailsTwice both are the login's, in BothFail each request fails once.
// The sub-owner request is not repeated after it failed.
const Outcome kOutcomes[] = {
    {"NothingStored", false, {kOwnersOk}, {}, "Unlock", {"getownersubowners"}, {}},
    {"StoredAndAccepted", true, {kOwnersOk}, {kLoginOk}, "Home", {"getownersubowners", "login"}, {}},
    // The retry finds the saved sign-in still queued and does not queue a second one.
    {"SubOwnersFailThenSignInAccepted",
     true,
     {kOwnersFail},
     {kLoginOk},
     "Home",
     {"getownersubowners", "login"},
     {""}},
    {"SignInFailsTwice",
     true,
     {kOwnersOk},
     {kLoginFail, kLoginFail},
     "Unlock",
     {"getownersubowners", "login", "login"},
     {"Invalid password", "Invalid password"}},
    {"BothFail",
     true,
     {kOwnersFail},
     {kLoginFail},
     "Unlock",
     {"getownersubowners", "login"},
     {"", "Invalid password"}},
};

class SplashOutcomeTest : public SplashSceneTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(SplashOutcomeTest, ReachesItsScreenWithOneSignInPerTry) {
    const Outcome& c = GetParam();
    if (c.stored)
        storeLogin();
    service.onSequence("getownersubowners", c.owners);
    if (!c.logins.empty())
        service.onSequence("login", c.logins);

    // Read before the splash is built, so that its whole start delay falls inside the measured
    // time.
    const double began = driver.now();
    auto splash = start();
    ASSERT_TRUE(splash);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Welcome!");
    touch.backKey();  // nothing to go back to
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Welcome!");

    // Each banner shown is read and wiped, so the same message twice counts twice.
    std::vector<std::string> banners;
    // The wipe is needed because this runs again and again while a banner stays up; without it one
    // banner would be counted on each pass.
    auto readBanner = [&] {
        ErrorManager* banner = splash->getErrorMgr();
        if (banner && banner->isVisible() && !banner->getLabel()->getString().empty()) {
            banners.push_back(banner->getLabel()->getString());
            banner->getLabel()->setString("");
        }
    };
    // The banner is read inside the condition, since one that is shown and then replaced before
    // the screen changes would be missed by a single look at the end.
    const bool left = driver.until(
        [&] {
            readBanner();
            return SceneManager::getCurrentSceneTitle() != "Welcome!";
        },
        10.0);
    // Picks up a text set after the condition last ran.
    readBanner();
    ASSERT_TRUE(left);
    // The splash may not leave before its start delay and one poll interval have passed. The small
    // allowance covers rounding in the summed frame times.
    EXPECT_GE(driver.now() - began, SplashScene::kStartDelay + StyleNode::kPollSeconds - 1e-3);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), c.reached);
    // Gives a surplus request time to arrive before the list is compared.
    settle();
    EXPECT_EQ(actionsAsked(), c.asked);
    // What the banner says for each failure's text (the sub-owner load reports none).
    std::vector<std::string> expected;
    // Each failure's text goes through a fresh error manager, so the expected sentence follows the
    // manager's own wording instead of repeating it here.
    for (const auto& text : c.banners) {
        auto sentence = ErrorManager::create();
        sentence->showUserMsgFor(text, MSG_ERROR);
        expected.push_back(sentence->getLabel()->getString());
    }
    EXPECT_EQ(banners, expected);
    // If the splash were in the back queue, the back key on the next screen could return to it.
    for (const auto& title : testkit::takeBackQueue()) EXPECT_NE(title, "Welcome!");
    EXPECT_TRUE(audio->effectFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Splash, SplashOutcomeTest, ::testing::ValuesIn(kOutcomes),
                         [](const ::testing::TestParamInfo<Outcome>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SplashSceneTest, FrameAndLogo) {
    service.on("getownersubowners", kOwnersOk);
    auto splash = start();
    ASSERT_TRUE(splash);
    EXPECT_FALSE(splash->getSideMenuEnabled());
    EXPECT_FALSE(splash->getSettingsMenuEnabled());
    engine::Sprite* logo = splash->getPoweredByLogo();
    ASSERT_TRUE(logo);
    // On the 540 by 960 window this is a width of 405 and, on the next line, a y of 297.6.
    EXPECT_NEAR(logo->getBoundingBox().size.width, 0.75f * 540, 0.5);
    EXPECT_NEAR(logo->getPositionY(), 0.31f * 960, 1e-3);
    EXPECT_EQ(logo->getLocalZOrder(), 101);
    const auto box = worldBox(*logo);
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), 540);
}

TEST_F(SplashSceneTest, TheAppStartsOnTheSplashAndPausesInTheBackground) {
    service.on("getownersubowners", kOwnersOk);
    testkit::useAppScreens({"Unlock"});
    AppDelegate app;
    ASSERT_TRUE(app.launch());
    EXPECT_DOUBLE_EQ(driver.director().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Welcome!");
    ASSERT_TRUE(running());
    EXPECT_NE(dynamic_cast<SplashScene*>(shownScreen()), nullptr);

    app.enterBackground();
    EXPECT_FALSE(driver.director().isAnimating());
    driver.seconds(1.0);  // no frame time passes: the start does not run
    EXPECT_EQ(service.count("getownersubowners"), 0u);
    app.enterForeground();
    EXPECT_TRUE(driver.director().isAnimating());
    ASSERT_TRUE(driver.until([] { return SceneManager::getCurrentSceneTitle() != "Welcome!"; }));
    EXPECT_EQ(SceneManager::getCurrentSceneTitle(), "Unlock");
    // Pausing and resuming must carry on with the one start and not begin a second.
    EXPECT_EQ(service.count("getownersubowners"), 1u);
    EXPECT_TRUE(audio->events().empty());  // neither switch touches sound
}

// The splash shows before the navigation sheet is decoded: its bars, scenery and corner buttons come
// from its own small sheet, and the menus and panels it keeps closed are built once the large sheet
// is in.
TEST_F(SplashSceneTest, ShowsFromItsOwnSheetBeforeTheNavigationSheet) {
    constexpr const char* kNavigation = "NavigationAndBGSpriteSheet.plist";
    auto& frames = engine::SpriteFrameCache::getInstance();
    // The frame cache is shared by the whole process, so frames loaded earlier would hide which
    // sheet the splash really draws from.
    frames.removeSpriteFramesFromFile(kNavigation);
    frames.removeSpriteFramesFromFile(SplashScene::kSheet);
    engine::PicturePreloader::setReadyAtOnce(false);
    // A guard object, so that the setting is restored even when a failed assertion leaves the test
    // early. Waiting pictures are settled first, before the preloader goes back to being ready at
    // once.
    struct AtOnceAgain {
        ~AtOnceAgain() {
            engine::PicturePreloader::settle();
            engine::PicturePreloader::setReadyAtOnce(true);
        }
    } atOnceAgain;
    auto splash = start();
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->getHelpBox(), nullptr) << "the panels wait for the navigation sheet";

    // The sheets' textures as the frame cache loads them: by their full paths.
    auto texture = [](const char* picture) {
        return engine::TextureCache::getInstance().addImage(engine::Files::shared()->fullPathFor(picture));
    };
    const auto own = texture("SplashSpriteSheet.png");
    const auto navigation = texture("NavigationAndBGSpriteSheet.png");
    ASSERT_TRUE(own && navigation);
    size_t fromOwn = 0, fromNavigation = 0;
    // A std::function, because the lambda has to call itself for the children. Each comparison
    // adds 0 or 1, and textures are compared by identity, not by content.
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
            fromOwn += sprite->getTexture() == own;
            fromNavigation += sprite->getTexture() == navigation;
        }
        for (const auto& child : node.getChildren()) walk(*child);
    };
    walk(*splash);
    // The bottom bar, the credit union's scenery, the skyline, the clouds and the corner buttons.
    EXPECT_GE(fromOwn, 5u);
    EXPECT_EQ(fromNavigation, 0u);

    engine::PicturePreloader::settle();
    // Settling only finishes the pictures; the splash gets a frame in which to build its panels.
    driver.frame();
    EXPECT_NE(splash->getHelpBox(), nullptr) << "built once the navigation sheet is in";
}
