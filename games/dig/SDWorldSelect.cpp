/*
 * Lets the player pick a world, then a level, and starts that level or the intro. init() reads the
 * unlocked level and builds the screen; a world press stores the world and shows one shared level
 * panel, and a level press writes the level number to SDSessionData before the play scene starts.
 * Two flags guard the presses: promptShowing_ holds back worlds and the exit while the intro
 * question is up, and launching_ lets only one start through. Exit steps from levels back to
 * worlds first and leaves the screen from there.
 */
#include "games/dig/SDWorldSelect.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "api/PlayerData.h"
#include "core/GameDataKeys.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dig/SDLevelSelector.h"
#include "games/dig/SDLevelSelectorButton.h"
#include "games/dig/SDPlayRules.h"
#include "games/dig/SDSessionData.h"
#include "games/dig/SDWorldSelectorButton.h"
#include "games/kit/GameBackKey.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {

// The unlocked level a visit works with: the family's row, else this device's own.
SDPlayRules::Unlocked thisVisit() {
    // Without a manager the row stays empty, so the device's own value is used, or 1 when that is
    // unset too.
    std::string row;
    if (auto manager = DataManager::getInstance())
        row = manager->getGameDataByGameAndKey(GameDataKeys::kDigGame, GameDataKeys::kDigUnlocked);
    return SDPlayRules::unlockedForVisit(row, Settings::shared()->getInt(GameDataKeys::kDigUnlocked, 1));
}

}  // namespace

std::shared_ptr<Scene> SDWorldSelect::scene() {
    return engine::sceneHolding<SDWorldSelect>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<SDWorldSelect> SDWorldSelect::create() {
    return createNode<SDWorldSelect>();
}

bool SDWorldSelect::init() {
    if (!Node::init())
        return false;
    setName(SceneManager::getCurrentSceneTitle());
    addListener();
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("SDLevelSelSpriteSheet.plist");
    launching_ = false;
    promptShowing_ = false;
    SceneManager::setMusicLoaded(false);

    win_ = Director::getInstance()->getWinSize();
    const float W = win_.width, H = win_.height;
    const float w = UITools::getScaleScreen().width;

    auto manager = DataManager::getInstance();
    std::shared_ptr<PlayerData> dataPlayer;
    if (manager)
        dataPlayer =
            SceneManager::getIsParentSection() ? manager->getParentPlayer() : manager->getCurrentPlayer();
    const auto visit = thisVisit();
    unlocked_ = visit.level;
    // The queued value fills an empty row. Without a manager or player there is nowhere to send
    // it, and the visit goes on with the same level.
    if (visit.write && manager && dataPlayer) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", *visit.write);
        manager->queueDataAction(
            DM_ACTION(updateGame),
            {dataPlayer->playername, GameDataKeys::kDigGame, GameDataKeys::kDigUnlocked, text}, 2);
    }

    // The draw stays within the range pictures() lists; with 25 unlocked that is 1 to 3.
    const int n =
        std::min(4, SceneManager::getRandomIntInRange(1, SDPlayRules::backgroundChoices(unlocked_)));
    background_ = Sprite::create("SDworldselBG" + std::to_string(n) + ".png");
    // The list decodes the backgrounds this visit can draw, since the one shown is drawn here; the
    // others go at once instead of staying through the level that follows.
    for (int other = 1; other <= 4; ++other)
        if (other != n)
            TextureCache::getInstance().removeTextureForKey("SDworldselBG" + std::to_string(other) + ".png");
    // An empty sprite stands in for a missing picture, because backgroundAnimate() uses
    // background_ without a check.
    if (!background_)
        background_ = Sprite::create();
    const Size bs = background_->getContentSize();
    // Twice the window in each direction leaves half a window spare on every side, which is just
    // how far the drift moves it.
    if (bs.width > 0 && bs.height > 0)
        background_->setScale(2 * W / bs.width, 2 * H / bs.height);
    background_->setPosition(W / 2, H / 2);
    addChild(background_, 1);
    // Run once directly so the drift starts with the screen. The period of 16.1 s is slightly
    // longer than the 16 s of moves, so one round ends before the next begins.
    backgroundAnimate(0);
    schedule([this](float dt) { backgroundAnimate(dt); }, 16.1f, "backgroundAnimate");

    SoundManager::playMusic("Dirt Rhodes.mp3");

    title_ = Label::createWithTTF("Select a World", "Bryant-Bold.ttf", 0.05f * H);
    title_->setPosition(0.5f * W, 0.8f * H);
    title_->setColor(n == 1 ? Color3B::white() : Color3B(88, 89, 91));
    addChild(title_, 3);

    const float side = 0.4f * w;
    const Vec2 spots[] = {
        {0.25f * W, 0.6f * H}, {0.75f * W, 0.6f * H}, {0.25f * W, 0.3f * H}, {0.75f * W, 0.3f * H}};
    // In world order, matching the spots. Each lambda copies its member pointer, since this array
    // is gone once init() returns.
    void (SDWorldSelect::*callbacks[])(Node*) = {
        &SDWorldSelect::menuWorldOneCallback, &SDWorldSelect::menuWorldTwoCallback,
        &SDWorldSelect::menuWorldThreeCallback, &SDWorldSelect::menuWorldFourCallback};
    for (int i = 0; i < 4; ++i) {
        auto callback = callbacks[i];
        auto button = SDWorldSelectorButton::create(
            i + 1, [this, callback](Node* sender) { (this->*callback)(sender); });
        button->setLocked(SDPlayRules::worldLocked(i + 1, unlocked_));
        button->setButtonSize(Size(side, side));
        button->setPosition(spots[i]);
        addChild(button, 3);
        worlds_.push_back(button);
    }

    auto intro = MenuItemImage::createWithSpriteFrameNames(
        "SDwatchIntro.png", "SDwatchIntrofade.png", [this](Node* sender) { menuIntroCallback(sender); });
    if (intro->getContentSize().width > 0)
        NodeTools::scaleToWidth(*intro, 0.12f * w);
    auto introMenu = Menu::create({intro});
    introMenu->setName("introButton");
    introMenu->setPosition(0.9f * W, 0.9f * H);
    addChild(introMenu, 3);

    // One panel serves all four worlds and gets its tint and locks when a world is opened. It sits
    // at the origin because its buttons are already placed in window coordinates.
    levels_ = SDLevelSelector::create(Size(0.2f * w, 0.2f * w),
                                      [this](SDLevelSelectorButton* button) { menuLevelCallback(button); });
    levels_->setPosition(Vec2());
    levels_->setVisible(false);
    addChild(levels_, 3);

    exit_ = GenericButton::create("Exit Dig", Color3B(255, 58, 78),
                                  [this](Node* sender) { menuBackCallback(sender); });
    exit_->setButtonSize(Size(0.4f * W, 0.08f * H));
    // The centre lies 0.1 W below the bottom edge of the lower world buttons, so moving that row
    // moves the exit too.
    exit_->setPosition(0.5f * W, spots[2].y - side / 2 - 0.1f * W);
    addChild(exit_, 3);

    logo_ = Sprite::createWithSpriteFrameName("SDlogo.png");
    if (logo_) {
        if (logo_->getContentSize().width > 0)
            NodeTools::scaleToWidth(*logo_, 0.22f * w);
        logo_->setPosition(0.5f * W, title_->getPositionY() + 0.14f * W);
        addChild(logo_, 3);
    }

    auto player = SceneManager::getIsParentSection() ? SceneManager::getParentPlayer()
                                                     : SceneManager::getCurrentPlayer();
    // The key carries the player's name, so the question is asked once per player; without a
    // player the bare prefix is used.
    const std::string introKey = "SDIntro" + (player ? player->playername : std::string());
    if (!Settings::shared()->getBool(introKey, false)) {
        // Marked as seen when shown, not when answered, so leaving without a choice does not bring
        // it back.
        Settings::shared()->setBool(introKey, true);
        promptShowing_ = true;
        auto dim = ColorLayer::create(Color4B(0, 0, 0, 155), W, H);
        dim->setName("introPrompt");
        addChild(dim, 100);
        const Size buttonSize(0.4f * W, 0.08f * H);
        // The panel stands in the middle of the window, clear of the title above it.
        const Vec2 playAt(0.5f * W, 0.6f * H);
        const Vec2 digAt(playAt.x, playAt.y - buttonSize.height);
        // The question and its panel belong to the dimming layer, so they leave with it.
        const float margin = 0.025f * H;
        auto question = Label::createWithTTF(kIntroQuestion, "Bryant-Bold.ttf", 0.03f * H, Size(0.74f * W, 0),
                                             TextHAlignment::CENTER, TextVAlignment::TOP);
        float questionHeight = 0;
        if (question) {
            // Anchored at its bottom, the text grows upward from a fixed gap over the play button,
            // however many lines it wraps to.
            question->setAnchorPoint(Vec2(0.5f, 0.f));
            question->setPosition(playAt.x, playAt.y + buttonSize.height / 2 + 0.02f * H);
            question->setName("introQuestion");
            dim->addChild(question, 2);
            questionHeight = question->getContentSize().height + 0.02f * H;
        }
        // The panel is measured from what it holds. With H 1000 and a question 60 high: top 600 +
        // 40 + 80 + 25 = 745, bottom 520 - 40 - 25 = 455. Without a question questionHeight is 0
        // and the panel closes up around the buttons.
        const float panelTop = playAt.y + buttonSize.height / 2 + questionHeight + margin;
        const float panelBottom = digAt.y - buttonSize.height / 2 - margin;
        auto panel = NodeTools::pictureOrEmpty("SDIntroPromptBG.png");
        NodeTools::stretchTo(*panel, 0.8f * W, panelTop - panelBottom);
        panel->setPosition(0.5f * W, 0.5f * (panelTop + panelBottom));
        panel->setName("introPanel");
        dim->addChild(panel, 1);

        // Darker shades of the game's blue and orange, so the white captions read.
        auto play = GenericButton::create("Play Intro", GenericButton::darkened(Color3B(38, 169, 210)),
                                          [this](Node* sender) { menuIntroCallback(sender); });
        play->setButtonSize(buttonSize);
        play->setPosition(playAt);
        play->setName("playIntroBtn");
        // The buttons are children of the screen, one layer above the dimming, so they do not
        // leave with it and have to be removed by name.
        addChild(play, 101);
        auto dig = GenericButton::create("Dig In!", GenericButton::darkened(Color3B(250, 175, 64)),
                                         [this](Node* sender) { digIn(sender); });
        dig->setButtonSize(buttonSize);
        dig->setPosition(digAt);
        dig->setName("digInBtn");
        addChild(dig, 101);
    }
    return true;
}

void SDWorldSelect::addListener() {
    GameBackKey::listen(*this, [this](KeyCode key, Event* e) { onKeyReleased(key, e); });
}

void SDWorldSelect::onKeyReleased(KeyCode key, Event*) {
    // Ignoring the key during a transition keeps a second scene change from starting on top of the
    // first.
    if (key != KeyCode::BACK || SceneManager::getIsTransition())
        return;
    log("Back key pressed");
    SceneManager::runPreviousScene();
}

void SDWorldSelect::backgroundAnimate(float) {
    const float W = win_.width, H = win_.height;
    // The moves add up to zero: half a window right and down, one left, one up, then half right
    // and down again. Ending where it began, the picture does not creep off over many rounds.
    background_->runAction(Sequence::create(MoveBy::create(4, Vec2(0.5f * W, -0.5f * H)),
                                            MoveBy::create(4, Vec2(-W, 0)), MoveBy::create(4, Vec2(0, H)),
                                            MoveBy::create(4, Vec2(0.5f * W, -0.5f * H))));
}

void SDWorldSelect::showWorlds(bool shown) {
    for (auto& world : worlds_) world->setVisible(shown);
}

void SDWorldSelect::displayLevels() {
    showWorlds(false);
    // selectedWorld_ has to be set before this runs. In world 2 with 14 unlocked, the first 4
    // buttons are open.
    levels_->setWorldSelected(selectedWorld_, SDPlayRules::openCount(selectedWorld_, unlocked_));
    levels_->setVisible(true);
}

void SDWorldSelect::worldPressed(int world) {
    if (promptShowing_)
        return;
    if (SDPlayRules::worldLocked(world, unlocked_)) {
        SoundManager::playSound("cling1.wav");
        return;
    }
    SoundManager::playSound("menuclickv3.mp3");
    title_->setString("Select a Level");
    selectedWorld_ = world;
    displayLevels();
}

void SDWorldSelect::menuLevelCallback(SDLevelSelectorButton* button) {
    if (launching_)
        return;
    if (!button)
        return;
    // World 3 and button 4 give level 24. The level itself is tested here, since a locked button
    // passes its press on as well.
    const int level = 10 * (selectedWorld_ - 1) + button->getLevNum();
    if (unlocked_ < level) {
        SoundManager::playSound("cling1.wav");
        return;
    }
    SoundManager::playSound("menuclickv3.mp3");
    // Set only after the checks, so a press on a locked level leaves the others working.
    launching_ = true;
    SDSessionData::setLevelNum(level);
    SceneManager::runPigDig();
}

// Serves the corner button and the prompt's "Play Intro" alike, so it cannot refuse while the
// prompt is up.
void SDWorldSelect::menuIntroCallback(Node*) {
    if (launching_)
        return;
    SoundManager::playSound("menuclickv3.mp3");
    launching_ = true;
    SDSessionData::setIntroWatched(true);
    SceneManager::runSDIntro();
}

void SDWorldSelect::digIn(Node*) {
    SoundManager::playSound("menuclickv3.mp3");
    // World presses count from now on, while the nodes stay another half second; the delay also
    // keeps the pressed button alive through its own callback.
    promptShowing_ = false;
    scheduleOnce([this](float dt) { destroyIntroPrompt(dt); }, 0.5f, "destroyIntroPrompt");
}

void SDWorldSelect::destroyIntroPrompt(float) {
    // Removing the dimming layer takes the question and panel with it. Names that are already gone
    // are skipped, so a second run does nothing.
    for (const char* name : {"playIntroBtn", "digInBtn", "introPrompt"})
        if (auto* child = getChildByName(name))
            child->removeFromParent();
}

void SDWorldSelect::menuBackCallback(Node*) {
    if (promptShowing_)
        return;
    if (levels_->isVisible()) {
        levels_->setVisible(false);
        showWorlds(true);
        title_->setString("Select a World");
        return;
    }
    if (!SceneManager::beginLeaving(this))
        return;
    SceneManager::backToGames();
}

void SDWorldSelect::isLocked() {
    SoundManager::playSound("cling1.wav");
}

void SDWorldSelect::addLockAtLocation(const Vec2& point) {
    auto lock = Sprite::createWithSpriteFrameName("SDpadlock.png");
    if (!lock)
        return;
    if (lock->getContentSize().width > 0)
        NodeTools::scaleToWidth(*lock, 0.05f * win_.width);
    lock->setPosition(point);
    addChild(lock, 5);
}

ScreenPictures SDWorldSelect::pictures() {
    // Only the backgrounds the visit can draw (one until ten levels are open): each is 3 MB of
    // pixels at 540x960, decoded beside the screen being left.
    ScreenPictures list{{"SDLevelSelSpriteSheet.plist"}, {"SDIntroPromptBG.png"}};
    // Works the level out by the same rule as init(), so the list covers whichever background is
    // drawn there. The value to write is ignored here; init() queues it.
    const int choices = std::min(4, SDPlayRules::backgroundChoices(thisVisit().level));
    for (int n = 1; n <= choices; ++n) list.pictures.push_back("SDworldselBG" + std::to_string(n) + ".png");
    return list;
}
