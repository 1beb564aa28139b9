/*
 * Builds the arcade hub and turns a choice on it into a switch to a game or the closet. init hangs
 * the wheel, points, caption and buttons on the frame layer, and update then copies the selected
 * wedge's name into the caption. Play and the wheel's own confirmation end in
 * wheelSelectorCallback, which asks the wheel for its game and compares it with the names in
 * gameNames. That callback and selectCloset claim the screen through SceneManager::beginLeaving
 * before they switch, so a second tap finds the claim taken.
 */
#include "games/arcade/GameScene.h"

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "games/arcade/CFSessionData.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/pickers/SpinnerSelectorWedge.h"
#include "ui/widgets/pickers/SpinnerSelectorWheel.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using namespace engine;

namespace {

const Color4B kShadow(88, 89, 91, 225);

// Returns null when the font gives no label, which is why callers build it inside an if. The
// height is passed on as the font size; placing the label and adding it to a layer is left to the
// caller.
std::shared_ptr<Label> captionLabel(const std::string& text, float height) {
    auto label = Label::createWithTTF(text, GameScene::kFont, height);
    if (!label)
        return nullptr;
    label->setTextColor(Color4B::white());
    label->enableShadow(kShadow, Size(1, -1), 1);
    return label;
}

}  // namespace

// These strings are shown on the wheel and are also the keys wheelSelectorCallback compares with,
// so a renamed game must change in both places. The list is built once and callers may keep the
// reference.
const std::vector<std::string>& GameScene::gameNames() {
    static const std::vector<std::string> names = {"Candy Factory", "Dig", "Memory", "Village", "Dash"};
    return names;
}

std::shared_ptr<Scene> GameScene::scene() {
    return engine::sceneHolding<GameScene>();
}

std::shared_ptr<GameScene> GameScene::create() {
    return createNode<GameScene>();
}

GameScene::~GameScene() {
    log("GameScene destructor called...");
}

// A section without a record gives an empty header; "Section Desync" appears only when neither the
// child nor the parent section is active.
std::string GameScene::headerText() {
    auto dm = DataManager::getInstance();
    if (SceneManager::getIsChildSection()) {
        auto player = dm ? dm->getCurrentPlayer() : nullptr;
        return player ? player->playername : "";
    }
    if (SceneManager::getIsParentSection()) {
        auto login = DataManager::getCurrentLogin();
        return login ? login->nickname : "";
    }
    return "Section Desync";
}

bool GameScene::init() {
    // The base is set up first because what follows hangs on its frame layer. If it fails, init
    // ends before the music is stopped.
    if (!StyleNode::init(Color4B(255, 58, 78, 255), Color3B(255, 58, 78), headerText(), "Spin the wheel!",
                         "ArcadeForeground.png", LOGO_BOTTOM))
        return false;
    SoundManager::stopMusic();
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);

    const Size win = Director::getInstance()->getWinSize();
    const Size box = UITools::getScaleScreen();
    // The rest is laid out around this reach of the wheel from the window's centre: the caption
    // line sits above centre.y + r and the buttons on centre.y - r. Sizes come from the scaled
    // box, positions from the window.
    const float r = 0.45f * box.width;
    Node* bars = getFrameLayer();

    auto wheel = SpinnerSelectorWheel::create(r, gameNames());
    if (wheel) {
        wheel->setPosition(win.width / 2, win.height / 2);
        wheel->setName(kWheelName);
        wheel_ = wheel;
        wheel->enableTouchSelection([this](Node* sender) { wheelSelectorCallback(sender); });
        bars->addChild(wheel, 2);
    }
    const Vec2 centre(win.width / 2, win.height / 2);

    const float labelHeight = 0.035f * box.height;
    auto points = SnoutlyPointsLabel::create(SceneManager::getPigPoints());
    // With a box of 1000 by 2000, r is 450 and labelHeight 70, so the line lies 450 + 105 = 555
    // above the centre. The points and the game's name share it.
    const float labelY = centre.y + r + 1.5f * labelHeight;
    if (points) {
        points->setSPSize(Size(0.5f * box.width, labelHeight));
        points->setPosition(win.width / 2 + 0.35f * 0.5f * box.width, labelY);
        bars->addChild(points, 2);
    }

    // The text is a starting value; update overwrites it as soon as the wheel reports a selected
    // wedge.
    if (auto gameLabel = captionLabel("Candy Factory", labelHeight)) {
        gameLabel->setPosition(win.width / 2, labelY);
        gameLabel->setName(kGameLabelName);
        gameLabel_ = gameLabel;
        bars->addChild(gameLabel, 2);
    }

    const float s = 0.15f * box.width;
    auto closet = MenuItemImage::create("ClosetButtonUnselected.png", "ClosetButtonSelected.png",
                                        [this](Node* sender) { selectCloset(sender); });
    auto play = MenuItemImage::create("PlayButtonUnselected.png", "PlayButtonSelected.png",
                                      [this](Node* sender) { wheelSelectorCallback(sender); });
    std::vector<std::shared_ptr<MenuItem>> items;
    // The order here is the order on screen, closet left and play right, and the captions below
    // rely on it.
    for (const auto& item : {closet, play}) {
        if (!item)
            continue;
        // A picture without a width is left as it is, since no factor can bring zero to s.
        if (item->getContentSize().width > 0)
            NodeTools::scaleToWidth(*item, s);
        items.push_back(item);
    }
    closetButton_ = closet.get();
    playButton_ = play.get();
    auto menu = Menu::createWithArray(items);
    if (menu) {
        // The padding is the gap between the two buttons, so their centres lie 0.6 r + s / 2 from
        // the middle, the same offset the captions use. For a box width of 1000, r is 450 and s is
        // 150: a gap of 540 and centres 270 + 75 = 345 to each side. Change the padding and the
        // captions' offset together.
        menu->alignItemsHorizontallyWithPadding(1.2f * r);
        menu->setPosition(centre.x, centre.y - r);
        bars->addChild(menu, 2);
        // For s = 150 this is 75 + 10 = 85 above the buttons' line.
        const float captionY = menu->getPositionY() + s / 2 + 0.2f * s / 3;
        if (auto caption = captionLabel("Closet", s / 3)) {
            caption->setPosition(centre.x - 0.6f * r - s / 2, captionY);
            bars->addChild(caption, 2);
        }
        if (auto caption = captionLabel("Play", s / 3)) {
            caption->setPosition(centre.x + 0.6f * r + s / 2, captionY);
            bars->addChild(caption, 2);
        }
    }
    scheduleUpdate();
    return true;
}

SpinnerSelectorWheel* GameScene::getWheel() const {
    return wheel_.get();
}

Label* GameScene::getGameLabel() const {
    return gameLabel_.get();
}

// The caption is polled from the wheel instead of being pushed by it. With no selected wedge the
// last text stays.
void GameScene::update(float dt) {
    StyleNode::update(dt);
    auto* wheel = getWheel();
    if (!wheel)
        return;
    if (auto* wedge = wheel->getSelectedWedge())
        if (auto* label = getGameLabel())
            label->setString(wedge->getGame());
}

void GameScene::wheelSelectorCallback(Node*) {
    // The overlay is tested first, and the short circuit matters: beginLeaving takes the claim, so
    // asking it during an overlay would mark the hub as leaving for a tap that is then ignored.
    if (SceneManager::getOverlayOpen() || !SceneManager::beginLeaving(this))
        return;
    SoundManager::playSound(kClickSound);
    auto* wheel = getWheel();
    const std::string game = wheel ? wheel->getSelectedGame() : "";
    if (game == "Candy Factory") {
        // A fresh visit of the factory.
        CFSessionData::setLevel(0);
        // The session values outlive a factory screen so that bonus rounds can return to them;
        // without both resets a new visit would go on from the last run's level and multiplier.
        CFSessionData::setMultiplier(0);
        SceneManager::runFactory();
    } else if (game == "Dig") {
        SceneManager::runSDSelect();
    } else if (game == "Memory") {
        SceneManager::runSMSetup();
    } else if (game == "Village") {
        SceneManager::runVillageSelector();
    } else if (game == "Dash") {
        SceneManager::runDash();
    }
}

void GameScene::selectCloset(Node*) {
    if (SceneManager::getOverlayOpen() || !SceneManager::beginLeaving(this))
        return;
    SoundManager::playSound(kClickSound);
    SceneManager::runCloset();
}

// Unlike the wheel's path, this keeps whatever level and multiplier CFSessionData holds, so the
// factory continues a run.
void GameScene::launchFactory(float) {
    SceneManager::runFactory();
}
void GameScene::launchDig(float) {
    SceneManager::runSDSelect();
}
void GameScene::launchMemory(float) {
    SceneManager::runSMSetup();
}
void GameScene::launchVillage(float) {
    SceneManager::runVillageSelector();
}
void GameScene::launchDash(float) {
    SceneManager::runDash();
}
void GameScene::launchCloset(float) {
    SceneManager::runCloset();
}

// The hub keeps no flag of its own; the claim made by beginLeaving is the single record.
bool GameScene::getLeaving() const {
    return SceneManager::isLeaving(this);
}

ScreenPictures GameScene::pictures() {
    // The first list, for sprite sheets, is empty here; the second names single pictures. A
    // picture added to the hub's layout belongs in this list too if it is to be decoded ahead.
    return {{},
            {"snoutlycoin.png", "SVWheelButtonUnselected.png", "SMWheelButtonUnselected.png",
             "SDWheelButtonUnselected.png", "SCFWheelButtonUnselected.png", "DDWheelButtonUnselected.png",
             "PlayButtonUnselected.png", "PlayButtonSelected.png", "GameSpinnerSliceUncolored.png",
             "GameSpinnerSelector.png", "GameSpinnerPrompt.png", "GameSpinnerCenterButton.png",
             "GameSpinnerBG.png", "GameButtonFrame.png", "ClosetButtonUnselected.png",
             "ClosetButtonSelected.png"}};
}
