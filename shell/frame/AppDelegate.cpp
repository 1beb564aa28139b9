#include "shell/frame/AppDelegate.h"

#include "core/LoadingBar.h"
#include "data/DataManager.h"
#include "engine/base/EngineThread.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"
#include "shell/SnoutlyThinkerLayer.h"
#include "shell/frame/LostConnectionScene.h"
#include "shell/frame/PlaceholderScreen.h"
#include "shell/frame/SplashScene.h"
#include "shell/frame/UnlockScene.h"
#include "ui/dialogs/BankThinkerPUB.h"
#include "ui/overlays/TipManager.h"

AppDelegate::AppDelegate(ScreenRegistration registerScreens) : registerScreens_(std::move(registerScreens)) {}

void AppDelegate::registerPlaceholders() {
    // Every row with a screen of its own shows at least its placeholder; the screens the host links
    // replace theirs.
    for (const auto& row : ScreenTableHost::rows()) {
        if (ScreenTableHost::hasOwnScreen(row.title))
            SceneManager::setScreenBuilder(row.title,
                                           [title = row.title] { return PlaceholderScreen::scene(title); });
    }
    SceneManager::setScreenBuilder("Connection Lost", [] { return LostConnectionScene::scene(); });
}

void AppDelegate::installBusyIndicators() {
    SceneManager::installBusyLayers();
    BankThinkerPUB::install();
    // The tip manager rides along with every scene switch, as the busy layer does.
    TipManager::install();
}

ScreenPictures AppDelegate::startupPictures() {
    return ScreenPictures{
        {SplashScene::kSheet, "NavigationAndBGSpriteSheet.plist", LoadingBar::kSheet,
         "SnoutlyThinkerWheel.plist", "CWClockSS.plist"},
        {"ThinkerWheelBG.png", "shadow.png", "CoinwickHorizontal.png", "DropDownPanelBG.png",
         "PoweredByLogo.png",
         // The frame of the screens outside the sections: the splash's, the sign-in's.
         "EditBoxBG.png", SceneManager::getIsCreditUnion() ? "NCUALogo.png" : "FDIClogo.png"}};
}

void AppDelegate::keepStartupPictures() {
    static std::vector<engine::TexturePtr> kept;
    const ScreenPictures startup = startupPictures();
    for (const auto& sheet : startup.sheets)
        if (sheet != SplashScene::kSheet)
            engine::SpriteFrameCache::getInstance().holdSpriteFramesFromFile(sheet);
    for (const auto& name : startup.pictures)
        if (auto texture = engine::TextureCache::getInstance().getTextureForKey(name))
            kept.push_back(texture);
}

ScreenPictures AppDelegate::sectionPictures() {
    return ScreenPictures{{"Avatar.plist"},
                          {"AvatarBorderRing.png", "AlertIcon.png", "MissedChoresAlert.png"}};
}

bool AppDelegate::prepare() {
    if (prepared_)
        return true;
    engine::markEngineThread();
    // The start-up's pictures (the busy indicators', the loading bar's, the splash's) decode on the
    // workers while the rest of the start-up runs; each is waited for only where it is first used.
    const ScreenPictures startup = startupPictures();
    engine::PicturePreloader::whenLoaded(startup.sheets, startup.pictures, &keepStartupPictures);
    engine::Director::getInstance()->setAnimationInterval(1.0 / 60.0);
    SceneManager::installSwitches();
    installBusyIndicators();
    if (!DataManager::getInstance())
        return false;

    registerPlaceholders();
    // The bars of a section's screens show the current player's avatar button with its ring and
    // alerts: decoded with each screen's own pictures, not in its first frame.
    SceneManager::setSectionPictures(&sectionPictures);
    SceneManager::setScreenBuilder("Welcome!", [] { return SplashScene::scene(); });
    SceneManager::setScreenBuilder("Unlock", [] { return UnlockScene::scene(); });
    if (registerScreens_)
        registerScreens_();
    prepared_ = true;
    return true;
}

bool AppDelegate::applicationDidFinishLaunching() {
    if (!prepare())
        return false;
    SceneManager::runWelcome();
    return engine::Director::getInstance()->getRunningScene() != nullptr;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
