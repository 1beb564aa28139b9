#include "shell/frame/LostConnectionScene.h"

#include "api/LoginData.h"
#include "core/CircleMaths.h"
#include "core/ErrorManager.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"

using namespace engine;

std::shared_ptr<Scene> LostConnectionScene::scene() {
    auto scene = Scene::create();
    auto screen = create();
    if (!scene || !screen)
        return nullptr;
    scene->addChild(screen);
    return scene;
}

std::shared_ptr<LostConnectionScene> LostConnectionScene::create() {
    return createNode<LostConnectionScene>();
}

bool LostConnectionScene::init() {
    if (!Node::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    setContentSize(win);
    auto manager = DataManager::getInstance();

    // Drawn plainly: the sky, the landscape and the top bar with its text.
    const Color3B sky = manager ? manager->getSkyColor() : Color3B(0, 144, 170);
    addChild(ColorLayer::create(Color4B(sky.r, sky.g, sky.b, 255), win.width, win.height), 0);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");
    const char* landscape = SceneManager::getIsCreditUnion() ? "CUForeground.png" : "BankForeground.png";
    if (auto land = Sprite::createWithSpriteFrameName(landscape)) {
        const Size own = land->getContentSize();
        if (own.width > 0)
            land->setScale(win.width / own.width);
        land->setAnchorPoint({0.5f, 0.f});
        land->setPosition(0.5f * win.width, 0.f);
        addChild(land, 1);
    }
    const float topBar = UITools::getTopBarHeight();
    auto bar = ColorLayer::create(Color4B(88, 89, 91, 255), win.width, topBar);
    bar->setPosition(0, win.height - topBar);
    addChild(bar, 2);
    if (auto top = Label::createWithTTF("Connection Lost!", "Archer-Semibold.otf", 0.4f * topBar)) {
        top->setTextColor(Color4B::white());
        top->setAnchorPoint({0.5f, 0.5f});
        // Under the red bar, which covers the top of the title strip.
        top->setPosition(0.5f * win.width, win.height - topBar - 0.6f * topBar);
        addChild(top, 3);
    }
    banner_ = ErrorManager::create();
    if (banner_)
        addChild(banner_, 100000);

    SceneManager::addConnectionLostToNode(this);

    loginAtEntry_ = DataManager::getCurrentLogin();
    if (loginAtEntry_) {
        if (manager)
            manager->recoverSavedLogin();
        scheduleCheck();
    } else {
        scheduleOnce([this](float dt) { delayedUnlock(dt); }, kUnlockDelay, kUnlockKey);
    }
    return true;
}

void LostConnectionScene::scheduleCheck() {
    schedule([this](float dt) { checkMgrState(dt); }, kPollSeconds, kPollKey);
}

void LostConnectionScene::checkMgrState(float) {
    auto manager = DataManager::getInstance();
    if (!manager)
        return;
    if (manager->getDMReadyToProceed()) {
        unschedule(kPollKey);
        successResponse();
        return;
    }
    if (manager->getManagerState() != DataManager::kError)
        return;
    unschedule(kPollKey);
    const std::string error = manager->getLastError();
    const std::string code = manager->getLastCode();
    const std::vector<std::string> params = manager->getLastParams();
    manager->clearError();
    if (banner_) {
        if (code.empty()) {
            banner_->showUserMsgFor(error, MSG_ERROR, params);
        } else if (!CircleMaths::isInteger(code)) {
            banner_->showUserMsgForCode(code, MSG_ERROR, params);
        }
    }
    errorResponse();
}

void LostConnectionScene::successResponse() {
    SceneManager::setConnectionLost(false);
    SceneManager::runHome();
}

void LostConnectionScene::errorResponse() {
    ++attempts_;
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
