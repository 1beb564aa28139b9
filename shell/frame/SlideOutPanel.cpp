/*
 * Builds the contents of a slide-out menu onto the menu node it is given. build sets the menu's
 * content size, and addShadow reads that size to place its layer, so build comes first.
 */
#include "shell/frame/SlideOutPanel.h"

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/frame/AppLogo.h"

using namespace engine;

Size SlideOutPanel::panelSize() {
    const Size S = UITools::getScaleScreen();
    return Size(0.75f * S.width, 0.75f * S.height);
}

Size SlideOutPanel::build(Node& menu, const std::string& logoName) {
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");
    const Size P = panelSize();
    if (auto bg = Sprite::createWithSpriteFrameName("SlideOutMenuBG.png")) {
        NodeTools::stretchTo(*bg, P.width, P.height);
        bg->setPosition(0, 0);
        menu.addChild(bg, 1, "bg");
    }
    menu.setContentSize(P);
    if (auto logo = AppLogo::create()) {
        const float w = logo->getContentSize().width;
        // A logo that reports no width keeps scale 1, which avoids a division by zero.
        const float scale = w > 0 ? 0.5f * P.width / w : 1.f;
        logo->setScale(scale);
        // One scaled logo height below the panel's top edge: a 900 high panel and a 100 high logo
        // at scale 1.5 give 450 - 150 = 300.
        logo->setPosition(0, 0.5f * P.height - logo->getContentSize().height * scale);
        if (logoName.empty())
            menu.addChild(logo, 2);
        else
            menu.addChild(logo, 2, logoName);
    }
    return P;
}

std::shared_ptr<ColorLayer> SlideOutPanel::addShadow(Node& menu) {
    const Size win = Director::getInstance()->getWinSize();
    const Size P = menu.getContentSize();
    auto shadow = ColorLayer::create(Color4B(0, 0, 0, 155), win.width, win.height);
    // Menu coordinates start at the panel's centre, so a 600 by 900 panel puts the shadow at
    // (-300, -450).
    shadow->setPosition(-0.5f * P.width, -0.5f * P.height);
    shadow->setVisible(false);
    menu.addChild(shadow, 0);
    return shadow;
}

void SlideOutPanel::coverWindow(Node& menu, ColorLayer& shadow) {
    // The result holds for the menu's present place; as a child, the shadow moves along when the
    // menu does.
    shadow.setPosition(menu.convertToNodeSpace(Vec2(0, 0)));
}
