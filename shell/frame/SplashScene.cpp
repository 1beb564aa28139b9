#include "shell/frame/SplashScene.h"

#include <algorithm>

#include "core/CircleMaths.h"
#include "core/DateManagerTest.h"
#include "core/ErrorManager.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"

using namespace engine;

std::shared_ptr<Scene> SplashScene::scene() {
    return engine::sceneHolding<SplashScene>();
}

std::shared_ptr<SplashScene> SplashScene::create() {
    return createNode<SplashScene>();
}

bool SplashScene::init() {
    // Once the navigation sheet is in, its frames serve; before that, the splash's own copies do.
    auto& frames = SpriteFrameCache::getInstance();
    if (!frames.isSpriteFramesWithFileLoaded("NavigationAndBGSpriteSheet.plist"))
        frames.addSpriteFramesWithFile(kSheet);
    menusWhenSheetReady_ = true;
    if (!StyleNode::init(Color4B(88, 89, 91, 255), Color3B(0, 144, 170), "", "Welcome!", "CUForeground.png",
                         LOGO_TOP))
        return false;
    setDisplayMenus(false);

    const Size win = Director::getInstance()->getWinSize();
    poweredBy_ = Sprite::create("PoweredByLogo.png");
    if (poweredBy_) {
        const float own = poweredBy_->getContentSize().width;
        if (own > 0)
            poweredBy_->setScale(0.75f * UITools::getScaleScreen().width / own);
        poweredBy_->setPosition(0.5f * win.width, 0.31f * win.height);
        getFrameLayer()->addChild(poweredBy_, 101);
    }

    // Its results go to the log only; the start does not wait on them.
    if (auto dateTest = DateManagerTest::create())
        dateTest->runAllTests();

    scheduleOnce([this](float dt) { getSubOwners(dt); }, kStartDelay, kStartKey);
    return true;
}

void SplashScene::getSubOwners(float) {
    auto manager = DataManager::getInstance();
    if (!manager)
        return;
    manager->queueDataAction(DM_ACTION(loadSubOwners), {}, 0);
    manager->recoverSavedLogin();
    scheduleCheck();
}

void SplashScene::successResponse() {
    if (DataManager::getCurrentLogin())
        SceneManager::runHome();
    else
        SceneManager::runUnlock();
}

void SplashScene::showBanner(DataManager& manager) {
    // The frame shows no message for a whole-number code, and a failed request without a service code
    // reports 0: every failed start still tells the user something went wrong.
    const std::string code = manager.getLastCode();
    if (ErrorManager* banner = getErrorMgr(); banner && !code.empty() && CircleMaths::isInteger(code))
        banner->showUserMsgFor(manager.getLastError(), MSG_ERROR);
}

void SplashScene::errorResponse() {
    auto manager = DataManager::getInstance();
    if (!manager)
        return;
    if (retried_) {
        showBanner(*manager);
        // The poll has already dropped the failed item; a second clear would drop the next one.
        if (manager->getManagerState() == DataManager::kError)
            manager->clearError();
        SceneManager::runUnlock();
        return;
    }
    retried_ = true;
    engine::log("Error getting subowners: %s", manager->getLastError().c_str());
    showBanner(*manager);
    // After a failed sub-owner load the saved sign-in still waits in the queue: a second one would
    // sign in twice.
    const auto queue = manager->getActionQueue();
    const bool signInQueued = std::any_of(
        queue.begin(), queue.end(), [](const DataQueueItem& item) { return item.action.name() == "login"; });
    if (!signInQueued)
        manager->recoverSavedLogin();
    scheduleCheck();
}
