/*
 * Shows the lost-connection screen and picks one of two ways out of it when it is built. With a
 * login present it tries to recover the saved one, and successResponse leads home while
 * errorResponse tries again until the attempts run out. Without a login it waits for a fixed delay
 * and goes to the unlock screen.
 */
#include "shell/frame/LostConnectionScene.h"

#include "api/LoginData.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "shell/SceneManager.h"
#include "shell/frame/AppLogo.h"

using namespace engine;

std::shared_ptr<Scene> LostConnectionScene::scene() {
    return engine::sceneHolding<LostConnectionScene>();
}

std::shared_ptr<LostConnectionScene> LostConnectionScene::create() {
    return createNode<LostConnectionScene>();
}

bool LostConnectionScene::init() {
    auto manager = DataManager::getInstance();
    const char* landscape = SceneManager::getIsCreditUnion() ? "CUForeground.png" : "BankForeground.png";
    const Color3B sky = manager ? manager->getSkyColor() : Color3B(0, 144, 170);
    if (!StyleNode::init(Color4B(88, 89, 91, 255), sky, "", "Connection Lost!", landscape, LOGO_TOP))
        return false;

    SceneManager::addConnectionLostToNode(this);

    loginAtEntry_ = DataManager::getCurrentLogin();
    if (loginAtEntry_) {
        setDisplayMenus(false);
        if (auto logo = AppLogo::create()) {
            const float w = logo->getContentSize().width;
            // Guards the division for an empty logo. With a scale width of 1000, a logo 500 wide
            // is scaled by 1.5 to 750.
            if (w > 0)
                logo->setScale(0.75f * UITools::getScaleScreen().width / w);
            const Size win = Director::getInstance()->getWinSize();
            logo->setPosition(0.5f * win.width, 0.3f * win.height);
            addChild(logo, 101);
        }
        // The first recovery round; errorResponse starts each further one with the same two steps.
        if (manager)
            manager->recoverSavedLogin();
        scheduleCheck();
    } else {
        scheduleOnce([this](float dt) { delayedUnlock(dt); }, kUnlockDelay, kUnlockKey);
    }
    return true;
}

void LostConnectionScene::successResponse() {
    // Cleared before the switch, so the home screen is not entered with the connection still
    // marked as lost.
    SceneManager::setConnectionLost(false);
    SceneManager::runHome();
}

void LostConnectionScene::errorResponse() {
    ++attempts_;
    // The failure is counted before the test, so a limit of 3 allows two more rounds after the
    // first and the third error goes to the unlock screen.
    if (attempts_ >= maxAttempts_) {
        SceneManager::runUnlock();
        return;
    }
    if (auto manager = DataManager::getInstance())
        manager->recoverSavedLogin();
    scheduleCheck();
}

void LostConnectionScene::delayedUnlock(float) {
    SceneManager::runUnlock();
}
