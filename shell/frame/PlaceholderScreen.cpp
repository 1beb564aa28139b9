/*
 * Sets up the inherited frame with the title as its style key, then adds one centred label with
 * the same title.
 */
#include "shell/frame/PlaceholderScreen.h"

#include "core/UITools.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace engine;

std::shared_ptr<Scene> PlaceholderScreen::scene(const std::string& title) {
    auto scene = Scene::create();
    auto screen = create(title);
    // Either failure gives null, so a caller does not get a scene without its screen.
    if (!scene || !screen)
        return nullptr;
    scene->addChild(screen);
    return scene;
}

std::shared_ptr<PlaceholderScreen> PlaceholderScreen::create(const std::string& title) {
    return createNode<PlaceholderScreen>(title);
}

bool PlaceholderScreen::init(const std::string& title) {
    // Stored first, so that frameTitle() already returns it while initFromStyle runs.
    title_ = title;
    if (!initFromStyle(title))
        return false;
    const Size win = Director::getInstance()->getWinSize();
    // The size follows the design width, 51.2 for a width of 640, while the text box follows the
    // window.
    auto label = Label::createWithTTF(title, "Archer-Semibold.otf", 0.08f * UITools::getScaleScreen().width,
                                      Size(0.9f * win.width, 0), TextHAlignment::CENTER);
    if (!label)
        return false;
    label->setTextColor(Color4B::white());
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0.5f * win.width, 0.5f * win.height);
    label->setName("placeholderTitle");
    getFrameLayer()->addChild(label, 2);
    return true;
}
