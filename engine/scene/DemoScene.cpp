/*
 * Assembles a sample scene from two colour layers, labels, sprites, a progress bar, a nine-slice
 * panel and particles. Positions and most sizes are fractions of the given size, so the layout
 * follows the window. Child z orders decide what covers what, and a label, sprite, panel or
 * particle system that could not be created is left out.
 */
#include "engine/scene/DemoScene.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

std::shared_ptr<Scene> DemoScene::create(const Size& size) {
    auto scene = Scene::create("Demo");
    const float W = size.width, H = size.height;
    scene->addChild(ColorLayer::create(kBackground, W, H), -10);
    // At z 100 the corner square stays above the bottom bar, which covers the same spot at z 2.
    scene->addChild(ColorLayer::create(kCorner, 40, 40), 100);
    // The sheets are loaded before the sprites below look up their frames by name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("LoadBarSS.plist");

    auto title = Label::createWithTTF("Coinwick", "Bryant-RegularAlt.ttf", 0.06f * H);
    if (title) {
        title->setPosition(W / 2, 0.9f * H);
        title->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
        scene->addChild(title, 5);
    }
    auto text =
        Label::createWithTTF("Save some of every dollar you earn, give some, and spend the rest wisely.",
                             "Archer-Semibold.otf", 0.03f * H, Size(0.8f * W, 0), TextHAlignment::CENTER);
    if (text) {
        text->setPosition(W / 2, 0.78f * H);
        scene->addChild(text, 5);
    }
    const char* icons[] = {"HomeButtonUnselected.png", "BankButtonUnselected.png",
                           "GamesButtonUnselected.png", "GoalsButtonUnselected.png",
                           "ChoresButtonUnselected.png"};
    // Each icon is scaled to 0.12 W wide, with centres 0.175 W apart. At W = 960 they are 115.2
    // wide and centred at x = 144, 312, 480, 648 and 816, which leaves gaps of 52.8.
    for (int i = 0; i < 5; ++i) {
        if (auto s = Sprite::createWithSpriteFrameName(icons[i])) {
            s->setScale(0.12f * W / s->getContentSize().width);
            s->setPosition(W * (0.15f + 0.175f * i), 0.62f * H);
            if (i == 4)
                s->setGrayScale(true);
            scene->addChild(s, 3);
        }
    }
    if (auto bg = Sprite::createWithSpriteFrameName("LoadBarBG.png")) {
        bg->setPosition(W / 2, 0.5f * H);
        bg->setScale(0.8f * W / bg->getContentSize().width);
        scene->addChild(bg, 3);
        if (auto fill = ProgressTimer::create(Sprite::createWithSpriteFrameName("LoadBarFG.png"))) {
            fill->setType(ProgressTimer::Type::BAR);
            fill->setMidpoint(Vec2(0, 0.5f));
            fill->setBarChangeRate(Vec2(1, 0));
            fill->setPercentage(60);
            // The fill takes the track's position and scale and sits one z level higher, so it is
            // drawn over the track.
            fill->setPosition(bg->getPosition());
            fill->setScale(bg->getScale());
            scene->addChild(fill, 4);
        }
    }
    // The inner rectangle leaves a border of 30 on each side: 30 + 406 + 30 = 466 across and 30 +
    // 45 + 30 = 105 up.
    if (auto panel = NineSlice::create("EditBoxBG.png", Rect(0, 0, 466, 105), Rect(30, 30, 406, 45))) {
        panel->setPreferredSize(Size(0.8f * W, 0.12f * H));
        panel->setPosition(W / 2, 0.36f * H);
        scene->addChild(panel, 3);
    }
    if (auto bar = Sprite::createWithSpriteFrameName("BotBorderBar.png")) {
        // The two axes are scaled separately, to the full width and 0.07 H tall. At H = 640 that
        // is 44.8 high, centred at 22.4.
        bar->setScale(W / bar->getContentSize().width, 0.07f * H / bar->getContentSize().height);
        bar->setPosition(W / 2, 0.035f * H);
        scene->addChild(bar, 2);
    }
    if (auto sparks = ParticleSystem::createSun()) {
        sparks->setPosition(0.8f * W, 0.2f * H);
        scene->addChild(sparks, 6);
    }
    return scene;
}

}  // namespace engine
