/*
 * Builds the scene of one run, starts it and carries it to its end. The init method makes the
 * pieces in an order where later ones lean on earlier ones, then picks a start: level 1 passes the
 * tutorial gate to a three-banner countdown, other levels show a single Go banner, and the second
 * dash of a lap runs at once. Speed, the running flag, score and lap live in DataStorage, outside
 * the scene, so one run leaves them for the next. The ways out here (no points left, the run's
 * end, "End Dash", the back key) first claim the leave through SceneManager::beginLeaving, so only
 * the first of them switches scenes.
 */
#include "games/dash/DashScene.h"

#include <cstdio>
#include <string>

#include "api/PlayerData.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Settings.h"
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
#include "games/dash/DDSnoutly.h"
#include "games/dash/DataStorage.h"
#include "games/dash/LevelGenerator.h"
#include "games/dash/ProgressMeter.h"
#include "games/dash/SideBuildings.h"
#include "games/dash/SnoutlyPointsMeter.h"
#include "games/dash/TouchTracking.h"
#include "games/dash/Tutorial.h"
#include "games/kit/GameBackKey.h"
#include "games/kit/GameMenu.h"
#include "games/kit/GameMenuPiece.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

using namespace engine;

namespace {

// Scales a sprite uniformly to `width`; a sprite without a picture keeps its scale.
void fitWidth(Node& node, float width) {
    // The content size ignores the node's scale, so a repeated call gives the same result: a
    // picture 200 wide fitted to 50 gets scale 0.25 each time. The check below also keeps a zero
    // width out of the division.
    const float own = node.getContentSize().width;
    if (own > 0)
        node.setScale(width / own);
}

}  // namespace

std::shared_ptr<Scene> DashScene::createScene() {
    return engine::sceneHolding<DashScene>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<DashScene> DashScene::create() {
    return createNode<DashScene>();
}

DashScene::~DashScene() = default;

bool DashScene::init() {
    if (!Node::init())
        return false;
    // The back key is hooked up before anything that can cut the build short, so it works even
    // when the runner is missing and init returns early.
    addListener();
    setName(SceneManager::getCurrentSceneTitle());
    // Both values outlast a scene. A run left in mid-dash may leave the speed at 2, because the
    // timer that lowers it belongs to that scene, so each run resets them before it starts.
    DataStorage::setSpeed(1.0f);
    DataStorage::setGameRunning(false);

    // The loaded flag is kept outside the scene, so a later run that finds it set does not start
    // the tune again.
    if (SoundManager::getMusicState() && !DataStorage::getMusicLoaded()) {
        SoundManager::playMusic(kMusic);
        DataStorage::setMusicLoaded(true);
    }
    if (SoundManager::getSoundState()) {
        if (auto audio = Audio::shared())
            for (const char* effect : {"GoSound.mp3", "sproing.wav", "Jump.wav", "Oof.wav", "Wahoo.wav"})
                audio->preloadEffect(effect);
    }

    // The builders below place and size by these two members, so they have to be set before any
    // generate call.
    winSize_ = Director::getInstance()->getWinSize();
    scaledScreen_ = UITools::getScaleScreen();
    addChild(ColorLayer::create(Color4B(0, 255, 0, 255), winSize_.width, winSize_.height), 0);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(DDSnoutly::kRunnerSheet);

    runner_ = DDSnoutly::create();
    if (!runner_) {
        // Without the runner's frames there is nothing to play; the back key still leaves.
        log("DashScene: the runner could not be made");
        return true;
    }
    // The generator has to exist before generateInitialSets, which takes the first three sets from
    // it.
    levelGenerator_ = LevelGenerator::create(DataStorage::getLevel());
    generateBackground(0);
    sideBuildings_ = SideBuildings::create(3, scaledScreen_.width);
    if (sideBuildings_)
        sideBuildings_->setPosition(0, 0);
    generateMenu(0);
    generateLapLabel(0);

    // The first dash adds 150 to the stored score, so 40 stored starts at 190. The second dash
    // takes the stored score alone, since nextScene has already saved the points there and another
    // 150 would count twice.
    runPoints_ = DataStorage::getFirstDash() ? kStartPoints + DataStorage::getLevelScore()
                                             : DataStorage::getLevelScore();
    pointsMeter_ = SnoutlyPointsMeter::create(
        runPoints_, Size(0.75f * scaledScreen_.width, 0.08f * scaledScreen_.height));
    if (pointsMeter_)
        pointsMeter_->setPosition(0.5f * winSize_.width,
                                  UITools::getTopOfScreen() - 0.08f * scaledScreen_.height);

    // The controls need the runner, and the dash meter further down needs the controls: with full
    // charges it puts its glow on the dash button, which must exist by then.
    generateControlToggle(0);
    if (DataStorage::getJoystickControls())
        generateJoystickControls();
    else
        generateTouchControls();

    progressMeter_ = ProgressMeter::create("DDProgressMeterBG.png", "DDProgressMeterFill.png",
                                           "DDProgressMeterFrame.png", "DDProgressMeterSnoutlyMarker.png");
    if (progressMeter_) {
        progressMeter_->setPosition((DataStorage::getJoystickControls() ? 0.1f : 0.9f) * winSize_.width,
                                    0.5f * scaledScreen_.height);
        // Each step of progress is a twentieth of the meter: 10 gives 0.5 and 20 fills it.
        // Anything below 1 shows as empty.
        const int progress = DataStorage::getProgress();
        progressMeter_->setPercentage(progress < 1 ? 0.f : float(progress) * 0.05f);
    }
    generateDashMeter(0);
    generateInitialSets(0);

    if (DataStorage::getFirstDash()) {
        // Both branches leave the running flag false and the update unscheduled, so the track
        // stands still until the start sequence calls startUpdate.
        if (DataStorage::getLevel() == 1)
            tutorialGate();
        else
            cueGoBanner(0);
    } else {
        runner_->startRunning();
        DataStorage::setGameRunning(true);
        scheduleUpdate();
    }

    addChild(runner_, DDSnoutly::kGroundZ);
    // At z -1 the generator lies behind the background. It hands out sets, which placeSet adds to
    // the scene itself at their own z.
    if (levelGenerator_)
        addChild(levelGenerator_, kGeneratorZ);
    addChild(background_, kBackgroundZ);
    if (sideBuildings_)
        addChild(sideBuildings_, kBuildingsZ);
    if (gameMenu_)
        addChild(gameMenu_, kMenuZ);
    if (lapLabel_)
        addChild(lapLabel_, kHudZ);
    if (pointsMeter_)
        addChild(pointsMeter_, kHudZ);
    if (controlToggle_)
        addChild(controlToggle_, kHudZ);
    if (progressMeter_)
        addChild(progressMeter_, kHudZ);
    addChild(dashMeter_, kHudZ);
    return true;
}

// Stacks three screen-high tiles, the first filling the window and the others waiting above it.
void DashScene::generateBackground(float) {
    const float W = winSize_.width, H = winSize_.height;
    // Only an exact 3:4 window takes the wide picture.
    const char* picture = H > 0 && W / H == 0.75f ? "DDDashBGwide.png" : "DDDashBG.png";
    background_ = Node::create();
    background_->setName("background");
    backgroundTiles_.clear();
    float y = 0.5f * H;
    for (int i = 0; i < 3; ++i) {
        auto tile = Sprite::create(picture);
        // An empty sprite stands in for a missing picture, so backgroundTiles_ holds three tiles
        // in any case.
        if (!tile)
            tile = Sprite::create();
        const Size own = tile->getContentSize();
        // Width and height are scaled separately, so the picture fills the window even if its
        // proportions differ. An empty sprite is left unscaled, as its size would divide by zero.
        if (own.width > 0 && own.height > 0)
            tile->setScale(W / own.width, H / own.height);
        // Neighbours overlap by one unit so that no seam shows between them. With H = 1000 the
        // centres are at 500, 1499 and 2498.
        if (i > 0)
            y += H - 1;
        tile->setPosition(0.5f * W, y);
        background_->addChild(tile);
        backgroundTiles_.push_back(tile);
    }
    currentHazards_.clear();
}

void DashScene::generateMenu(float) {
    const float g = 0.09f * scaledScreen_.width;
    auto item =
        MenuItemImage::create("menubtn.png", "menubtn.png", [this](Node* sender) { showGameMenu(sender); });
    if (item) {
        fitWidth(*item, g);
        auto menu = Menu::create({item});
        // The touch controls look the menu up by this name (see onHudButton) to keep taps on it
        // out of the steering, so the name and that lookup must stay in step.
        menu->setName(kMenuName);
        menu->setPosition(0.75f * g, UITools::getTopOfScreen() - 0.51f * g);
        addChild(menu, kHudZ);
    }
    const bool soundOn = SoundManager::getSoundState();
    const bool musicOn = SoundManager::getMusicState();
    // "Keep playing" and the menu button share one handler: showGameMenu toggles, so the same call
    // opens and closes. The sound and music texts are built from the settings read just above.
    gameMenu_ = GameMenu::create({
        {GameMenuPiece::kKeepPlaying, [this](Node* sender) { showGameMenu(sender); }},
        {GameMenuPiece::soundText(soundOn), [this](Node* sender) { toggleSound(sender); }},
        {GameMenuPiece::musicText(musicOn), [this](Node* sender) { toggleMusic(sender); }},
        {"End Dash", [this](Node* sender) { exitGame(sender); }},
    });
}

void DashScene::generateLapLabel(float) {
    // The lap stands in the strip between the top of the screen and the points meter (its top edge
    // 0.04 sh down): hung from just under the top, small enough to clear the meter's ring.
    const float f = 0.028f * scaledScreen_.height;
    lapLabel_ =
        Label::createWithTTF("Lap " + std::to_string(DataStorage::getLap()), kFont, f,
                             Size(scaledScreen_.width, 0), TextHAlignment::CENTER, TextVAlignment::TOP);
    if (lapLabel_) {
        lapLabel_->setName("lapLabel");
        lapLabel_->setAnchorPoint({0.5f, 1.f});
        lapLabel_->setPosition(0.5f * winSize_.width,
                               UITools::getTopOfScreen() - 0.004f * scaledScreen_.height);
    }
}

// Fills the track with its first three sets, one window height apart, and drops any list left from
// before.
void DashScene::generateInitialSets(float) {
    activeSets_.clear();
    if (!levelGenerator_)
        return;
    std::shared_ptr<Node>* slots[] = {&firstSet_, &secondSet_, &thirdSet_};
    for (int i = 0; i < 3; ++i) {
        *slots[i] = levelGenerator_->getNextSet();
        // The first set starts a whole window up, so the run opens on an empty screen: with a
        // height of 1000 the sets stand at 1000, 2000 and 3000.
        placeSet(*slots[i], Vec2(0, float(i + 1) * winSize_.height));
    }
}

// Puts a set on the track and in activeSets_ together, so the list holds the sets in the order
// they were placed. A null set is skipped and leaves its stretch empty.
void DashScene::placeSet(const std::shared_ptr<Node>& set, const Vec2& at) {
    if (!set)
        return;
    set->setPosition(at);
    activeSets_.push_back(set);
    addChild(set, kSetZ);
    // Once the end marker is on the track no further set is taken.
    if (set->getTag() == LevelGenerator::kEndMarkerTag)
        ++endMarkers_;
}

// --- Start sequences -----------------------------------------------------------------------------

void DashScene::tutorialGate() {
    // The tutorial is shown once per player: the flag's key is the prefix plus the player's name,
    // taken from the parent or the current player depending on the section. Without a player the
    // prefix alone is the key.
    std::shared_ptr<PlayerData> player;
    if (auto manager = DataManager::getInstance())
        player =
            SceneManager::getIsParentSection() ? manager->getParentPlayer() : manager->getCurrentPlayer();
    const std::string key = std::string(kTutorialKey) + (player ? player->playername : std::string());
    auto settings = Settings::shared();
    // Without settings there is no way to remember that the tutorial was shown, so the run goes
    // straight to the countdown, as it does for a player who has seen it.
    if (!settings || settings->getBool(key, false)) {
        readySetDash(0);
        return;
    }
    settings->setBool(key, true);
    settings->flush();
    auto tutorial = Tutorial::create([this](Node* sender) { tutorialClosed(sender); });
    if (!tutorial) {
        readySetDash(0);
        return;
    }
    tutorial->setName(kTutorialName);
    addChild(tutorial, kTutorialZ);
}

void DashScene::tutorialClosed(Node*) {
    if (!getChildByName(kTutorialName))
        return;  // a later call of the held button after the first closed it
    // Removing the child is what marks the tutorial as closed. The next call finds nothing under
    // that name and returns, so the countdown starts once.
    removeChildByName(kTutorialName, true);
    readySetDash(0);
}

// Slides in three banners a second apart and starts the run 5 s after the call: the last one waits
// 3 s, moves for 0.5, stays for 1 and fades for 0.5, then calls startUpdate.
void DashScene::readySetDash(float) {
    const float W = winSize_.width;
    const float w = 0.75f * scaledScreen_.width;
    const float sh = scaledScreen_.height;
    struct Banner {
        const char* frame;
        Vec2 anchor;
        Vec2 at;
        float wait;
        float dx;
    };
    // Each banner starts just outside the window and moves by its own width. The left ones span -w
    // to 0 and end with their left edge at 0; the right one spans W to W + w and ends with its
    // right edge at W.
    const Banner banners[] = {
        {"DDReadyBanner.png", {0, 0.5f}, {-w, 0.8f * sh}, 1.f, w},
        {"DDSetBanner.png", {1, 0.5f}, {W + w, 0.6f * sh}, 2.f, -w},
        {"DDDashBanner.png", {0, 0.5f}, {-w, 0.4f * sh}, 3.f, w},
    };
    // The interval of 1 s and two repeats give three beeps, in step with the banners' waits of 1,
    // 2 and 3 s.
    schedule([this](float dt) { playStartBeeps(dt); }, 1.f, 2, 0.f, "playStartBeeps");
    for (const auto& b : banners) {
        auto sprite = Sprite::createWithSpriteFrameName(b.frame);
        // The loop variable is a reference, so comparing addresses finds the last banner. Only
        // that one may call startUpdate, or the run would start more than once.
        const bool last = &b == &banners[2];
        if (!sprite) {
            // The run must still start when the banner art is missing.
            if (last)
                runAction(Sequence::create(DelayTime::create(b.wait + 2.f),
                                           CallFunc::create([this] { startUpdate(); })));
            continue;
        }
        fitWidth(*sprite, w);
        sprite->setAnchorPoint(b.anchor);
        sprite->setPosition(b.at);
        addChild(sprite, kBannerZ);
        if (last)
            sprite->runAction(Sequence::create(DelayTime::create(b.wait), MoveBy::create(0.5f, {b.dx, 0}),
                                               DelayTime::create(1.f), FadeOut::create(0.5f),
                                               CallFunc::create([this] { startUpdate(); })));
        else
            sprite->runAction(Sequence::create(DelayTime::create(b.wait), MoveBy::create(0.5f, {b.dx, 0}),
                                               DelayTime::create(1.f), FadeOut::create(0.5f)));
    }
}

// Steps through two ready beeps and a go sound, then returns to step 1 so that another countdown
// would begin from the first beep.
void DashScene::playStartBeeps(float) {
    switch (beepStep_) {
        case 1:
            SoundManager::playSound("ReadySetSound.mp3");
            beepStep_ = 2;
            break;
        case 2:
            SoundManager::playSound("ReadySetSound.mp3");
            beepStep_ = 3;
            break;
        default:
            SoundManager::playSound("GoSound.mp3");
            beepStep_ = 1;
            break;
    }
}

// The short start without a tutorial: 0.5 s in, 0.5 s still and 0.5 s fading, so startUpdate comes
// after 1.5 s. The path without a picture waits the same time.
void DashScene::cueGoBanner(float) {
    SoundManager::playSound("GoSound.mp3");
    auto banner = Sprite::create("DDGoBanner.png");
    if (!banner) {
        runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { startUpdate(); })));
        return;
    }
    const Size own = banner->getContentSize();
    const float w = 0.75f * scaledScreen_.width;
    fitWidth(*banner, w);
    banner->setAnchorPoint({0, 0.5f});
    banner->setPosition(-w, 0.6f * scaledScreen_.height);
    banner->setName(kGoBannerName);
    // The lap text is a child of the scaled banner, so it is measured in the picture's own units
    // and shrinks or grows with it. A picture 200 high gives size 50 and a centre at 225, which
    // rests the text on the top edge. The size falls back to 12 when the picture has no height.
    const float f = 0.25f * own.height;
    char text[32];
    std::snprintf(text, sizeof text, "Lap %d", DataStorage::getLap());
    if (auto label = Label::createWithTTF(text, kFont, f > 0 ? f : 12.f)) {
        label->setTextColor(Color4B(250, 175, 64, 255));
        label->enableOutline(Color4B(0, 0, 0, 255), 1);
        label->setPosition(own.width * 0.5f, 0.5f * f + own.height);
        banner->addChild(label, 2);
    }
    addChild(banner, kBannerZ);
    // RemoveSelf stands last because it takes away the node that runs this sequence; the start
    // call has to come before it.
    banner->runAction(Sequence::create(MoveTo::create(0.5f, {0, banner->getPositionY()}),
                                       DelayTime::create(0.5f), FadeOut::create(0.5f),
                                       CallFunc::create([this] { startUpdate(); }), RemoveSelf::create()));
}

void DashScene::startUpdate() {
    // This call comes seconds after the start sequence began, and the player may have left in the
    // meantime. A scene on its way out must not set the shared running flag again.
    if (SceneManager::isLeaving(this))
        return;
    if (runner_)
        runner_->startRunning();
    DataStorage::setGameRunning(true);
    scheduleUpdate();
}

// --- Points and the end of a run -------------------------------------------------------------------

void DashScene::changeMoney(int loss) {
    if (pointsMeter_)
        pointsMeter_->setChangeTextEnabled(true);
    // A loss of 30 from 20 points gives -10, kept as 0, and ends the game; a loss of -10 from 295
    // gives 305, kept as 300. The meter is told after the limits are applied, so it shows the
    // value that counts.
    runPoints_ -= loss;
    if (runPoints_ < 1)
        runPoints_ = 0;
    if (runPoints_ > kMaxRunPoints)
        runPoints_ = kMaxRunPoints;
    if (pointsMeter_)
        pointsMeter_->changeAmount(runPoints_);
    // Game over is a way out like the others: one switch only, so "End Dash" or the run's end
    // cannot replace the game-over screen while its switch waits.
    if (runPoints_ == 0 && SceneManager::beginLeaving(this)) {
        stopAllActions();
        unscheduleUpdate();
        SceneManager::runDashLose();
    }
}

void DashScene::nextScene(float) {
    // Later calls return here, so the score is stored and the next stop opened once even if the
    // run's end is reported again.
    if (!SceneManager::beginLeaving(this))
        return;
    unscheduleUpdate();
    stopAllActions();
    if (!backgroundTiles_.empty())
        backgroundTiles_.back()->setPosition(0.5f * winSize_.width, 0.5f * winSize_.height + 2);
    // The points are stored before the switch, because this scene and its runPoints_ do not
    // outlive it.
    DataStorage::setLevelScore(runPoints_);
    if (DataStorage::getFirstDash())
        SceneManager::runDashToll();
    else
        SceneManager::runDashBank();
}

// --- Menu and back key -----------------------------------------------------------------------------

void DashScene::showGameMenu(Node* sender) {
    // A tap while the menu is still sliding is dropped, so the running flag cannot get out of step
    // with what the menu shows.
    if (!gameMenu_ || gameMenu_->getIsMoving())
        return;
    // The state is read before toggle changes it: a menu not shown now is about to open, which
    // means the run must stop.
    const bool opening = !gameMenu_->isMenuShown();
    // The run stops while the menu is out and its touches are forgotten.
    DataStorage::setGameRunning(!opening);
    if (opening && touchTracking_)
        touchTracking_->clearTouches();
    gameMenu_->toggle(sender);
}

void DashScene::toggleSound(Node*) {
    if (gameMenu_)
        gameMenu_->toggleSound();
}

void DashScene::toggleMusic(Node*) {
    if (gameMenu_)
        gameMenu_->toggleMusic(kMusic);
}

void DashScene::exitGame(Node*) {
    if (!SceneManager::beginLeaving(this))
        return;
    // The reset waits until the leave is claimed. Otherwise a tap on "End Dash" during another
    // switch could wipe the score that nextScene has just stored.
    DataStorage::resetToDefault();
    SceneManager::runDash();
}

void DashScene::addListener() {
    GameBackKey::listen(*this, [this](KeyCode key, Event* event) { onKeyReleased(key, event); });
}

// The order of the tests matters: beginLeaving claims the leave as it answers, so it is asked
// last, after the key and the transition have been checked. Any other key would otherwise use up
// the one switch.
void DashScene::onKeyReleased(KeyCode key, Event*) {
    // A way out like the others: no second switch (game over, the run's end) can follow it.
    if (key != KeyCode::BACK || SceneManager::getIsTransition() || !SceneManager::beginLeaving(this))
        return;
    log("Back key pressed");
    unscheduleUpdate();
    SceneManager::runPreviousScene();
}

bool DashScene::isLeaving() const {
    return SceneManager::isLeaving(this);
}

ScreenPictures DashScene::pictures() {
    // This is static and runs before a scene exists, so it asks the director for the window
    // instead of using winSize_. The 3:4 test has to match the one in generateBackground, or a
    // different background would be decoded than the one shown.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const bool wide = win.height > 0 && win.width / win.height == 0.75f;
    ScreenPictures list{{DDSnoutly::kSheet, "DDSpriteSheet.plist"},
                        {wide ? "DDDashBGwide.png" : "DDDashBG.png", "DDSnoutlyCoin.png",
                         "DDLeftSideStrip1.png", "DDLeftSideStrip2.png", "DDRightSideStrip1.png",
                         "DDRightSideStrip2.png", "DDRightSideStrip3.png", "menubtn.png"}};
    return list.add(GameMenu::pictures());
}
