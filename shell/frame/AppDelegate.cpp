#include "shell/frame/AppDelegate.h"

#include "core/LoadingBar.h"
#include "data/DataManager.h"
#include "engine/base/EngineThread.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/FrameFontsHost.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"
#include "shell/SnoutlyThinkerLayer.h"
#include "shell/frame/FrameFonts.h"
#include "shell/frame/SplashScene.h"
#include "ui/dialogs/BankThinkerPUB.h"
#include "ui/overlays/TipManager.h"

AppDelegate::AppDelegate(std::vector<ScreenRow> screens, LinkedParts linkParts)
    : linkParts_(std::move(linkParts)) {
    // Before anything reads the table: the hosts read it for their options.
    if (!screens.empty())
        ScreenTableHost::install(std::move(screens));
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
         // Every panel's close mark, as its background, and the tips' close cross.
         "WhiteXMark.png", "PoweredByLogo.png",
         // The frame of the screens outside the sections: the splash's, the sign-in's.
         "EditBoxBG.png", SceneManager::getIsCreditUnion() ? "NCUALogo.png" : "FDIClogo.png"}};
}

void AppDelegate::keepStartupPictures() {
    static std::vector<engine::TexturePtr> kept;
    const ScreenPictures startup = startupPictures();
    // The frame's sheet is not among them: each framed screen's row lists it (SceneManager), so it
    // goes while a game that draws no frame shows.
    for (const auto& sheet : startup.sheets)
        if (sheet != SplashScene::kSheet && sheet != "NavigationAndBGSpriteSheet.plist")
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

    // The bars of a section's screens show the current player's avatar button with its ring and
    // alerts: decoded with each screen's own pictures, not in its first frame.
    SceneManager::setSectionPictures(&sectionPictures);
    FrameFontsHost::install(&FrameFonts::all);
    if (linkParts_)
        linkParts_();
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
