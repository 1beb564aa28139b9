#include "shell/frame/PlaceholderScreen.h"

#include "core/UITools.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "shell/SceneManager.h"

using namespace engine;

std::shared_ptr<Scene> PlaceholderScreen::scene(const std::string& title) {
    auto scene = Scene::create();
    auto screen = create(title);
    if (!scene || !screen)
        return nullptr;
    scene->addChild(screen);
    return scene;
}

std::shared_ptr<PlaceholderScreen> PlaceholderScreen::create(const std::string& title) {
    return createNode<PlaceholderScreen>(title);
}

bool PlaceholderScreen::init(const std::string& title) {
    if (!Node::init())
        return false;
    title_ = title;
    const Size win = Director::getInstance()->getWinSize();
    setContentSize(win);
    addChild(ColorLayer::create(Color4B(0, 144, 170, 255), win.width, win.height), 0);
    const float topBar = UITools::getTopBarHeight();
    auto bar = ColorLayer::create(Color4B(88, 89, 91, 255), win.width, topBar);
    bar->setPosition(0, win.height - topBar);
    addChild(bar, 1);

    auto label = Label::createWithTTF(title, "Archer-Semibold.otf", 0.08f * UITools::getScaleScreen().width,
                                      Size(0.9f * win.width, 0), TextHAlignment::CENTER);
    if (!label)
        return false;
    label->setTextColor(Color4B::white());
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0.5f * win.width, 0.5f * win.height);
    addChild(label, 2);

    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode key, Event*) {
        if (key != KeyCode::BACK)
            return;
        if (SceneManager::getIsTransition()) {
            log("Hardware Back Key Pressed but transition:(%d)", 1);
            return;
        }
        log("Hardware Back Key Pressed...");
        SceneManager::runPreviousScene();
    };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}
