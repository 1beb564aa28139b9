/*
 * Lays the game-kit pieces over a flat sky colour, at places and sizes given as fractions of the
 * window so that the layout follows its size. Each piece is added only if its create call returns
 * one, so a failed piece leaves a gap and the others still appear. The backdrop is at -1, the menu
 * at 0 and the other pieces at 5.
 */
#include "host/headless/pages/KitGallery.h"

#include "core/GlobalConfigs.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/kit/GameMenu.h"
#include "games/kit/MagicArrow.h"
#include "games/kit/MagicHand.h"
#include "games/kit/Snoutly.h"
#include "games/kit/SpeechBubble.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using namespace engine;

std::shared_ptr<Scene> KitGallery::createScene(const Size& window) {
    Director::getInstance()->setWinSize(window);
    const float W = window.width, H = window.height;
    auto scene = Scene::create("Kit Gallery");
    scene->addChild(ColorLayer::create(Color4B(27, 187, 194, 255), W, H), -1);

    // The menu sits under the other pieces so its backdrop dims only the sky behind them.
    std::vector<GameMenuPiece> entries = {{GameMenuPiece::kKeepPlaying, nullptr},
                                          {GameMenuPiece::soundText(true), nullptr},
                                          {GameMenuPiece::musicText(true), nullptr},
                                          {"End Game", nullptr}};
    if (auto menu = GameMenu::create(entries)) {
        scene->addChild(menu, 0);
        menu->showMenu(Vec2(0.9f * W, 0.95f * H));
    }

    if (auto pig = Snoutly::create()) {
        pig->updateOutfit("PartyHat", "PandaSuit", "PirateHook");
        pig->setPigSize(Size(0.3f * W, 0));
        pig->setFaceRight();
        pig->setPosition(0.22f * W, 0.83f * H);
        scene->addChild(pig, 5);
    }
    if (auto points = SnoutlyPointsLabel::create(GlobalConfigs::MAX_POINTS)) {
        points->setPosition(0.68f * W, 0.93f * H);
        scene->addChild(points, 5);
    }
    if (auto bank = SnoutlyPointsLabel::create(12, 132)) {
        bank->setPosition(0.72f * W, 0.8f * H);
        scene->addChild(bank, 5);
    }
    if (auto bubble = SpeechBubble::create({kBubbleMessage})) {
        // On a window of 640 by 960 the message gets 588.8 by 134.4.
        bubble->setMessageSize(Size(0.92f * W, 0.14f * H));
        // The list passed to create holds one message, so 0 is its only index.
        bubble->setMessageToMessageNum(0);
        bubble->setPosition(0.5f * W, 0.22f * H);
        scene->addChild(bubble, 5);
    }
    if (auto arrow = MagicArrow::create("RIGHT", true, Color3B(246, 146, 30))) {
        // Both sides come from the width, so the arrow's box stays square whatever the window's
        // shape: 76.8 by 76.8 at 640 wide.
        arrow->setArrowSize(Size(0.12f * W, 0.12f * W));
        arrow->setPosition(0.15f * W, 0.06f * H);
        scene->addChild(arrow, 5);
    }
    if (auto hand = MagicHand::create()) {
        hand->setPosition(0.8f * W, 0.09f * H);
        hand->setTapInterval(1.0f);
        scene->addChild(hand, 5);
    }
    return scene;
}
