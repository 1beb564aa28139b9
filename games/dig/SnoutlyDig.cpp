/*
 * Runs one level of the dig game, from laying out the window to paying the reward. init() takes
 * the level from SDSessionData, builds the board and stacks scenery, meter, pig, buttons and
 * hidden stamps around it. gameWon() and gameLost() then start the big stamp's animation, and
 * timers reveal the result stamps in step with it. A tap or a stamp button leads on to
 * menuNextCallback() or menuResetCallback(), where beginLeaving() lets one departure through. The
 * level number passes between scenes in SDSessionData, so it is written before runPigDig().
 */
#include "games/dig/SnoutlyDig.h"

#include <algorithm>

#include <cstdio>

#include "api/PlayerData.h"
#include "core/GameDataKeys.h"
#include "core/NodeTools.h"
#include "core/TouchTarget.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/PicturePreloader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/MenuItemLabel.h"
#include "games/dig/SDGameInfo.h"
#include "games/dig/SDHelpMenu.h"
#include "games/dig/SDLevelBuilder.h"
#include "games/dig/SDPlayRules.h"
#include "games/dig/SDRules.h"
#include "games/dig/SDSessionData.h"
#include "games/kit/GameBackKey.h"
#include "games/kit/GameMenu.h"
#include "games/kit/GameMenuPiece.h"
#include "games/kit/GameTimers.h"
#include "games/kit/MagicArrow.h"
#include "games/kit/Snoutly.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

// Both init() and pictures() read this list, so what is decoded ahead and what the level loads
// stay the same.
const std::vector<std::string> kSheets{"SDArtifactSpriteSheet.plist", "SDSpriteSheet.plist",
                                       "SDBlockSpriteSheet.plist", "SDLevelBorderSpriteSheet.plist"};
// The help pages' sheet (11 MB of pixels), decoded when the help is first asked for.
constexpr const char* kHelpSheet = "SDHelpSpriteSheet.plist";
const std::vector<std::string> kAnimalSheets{"molethief.plist", "SDpenguin.plist", "SDlavapenguin.plist"};
constexpr const char* kFont = "Bryant-RegularAlt.ttf";
}  // namespace

std::shared_ptr<Scene> SnoutlyDig::scene() {
    return engine::sceneHolding<SnoutlyDig>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<SnoutlyDig> SnoutlyDig::create() {
    return createNode<SnoutlyDig>();
}

int SnoutlyDig::world() const {
    return SDRules::worldOf(level_);
}

// Empty outside levels 1 to 40. That case does occur: proceedToNextLev() raises level_ to 41 after
// the last level, and the music can still be toggled then.
std::string SnoutlyDig::musicFile() const {
    if (level_ < 1 || level_ > 40)
        return "";
    return SDPlayRules::worldDressing(world()).music;
}

SDGameInfo* SnoutlyDig::getGameInfo() const {
    return gameInfo_.get();
}

// One frame serves as both the normal and the pressed picture. The menu stays at the origin, so
// its item can later be placed in this node's own coordinates.
std::shared_ptr<Menu> SnoutlyDig::stampButton(const std::string& frame, void (SnoutlyDig::*callback)(Node*)) {
    auto item = MenuItemImage::createWithSpriteFrameNames(
        frame, frame, [this, callback](Node* sender) { (this->*callback)(sender); });
    auto menu = Menu::create({item});
    menu->setPosition(Vec2());
    return menu;
}

bool SnoutlyDig::init() {
    if (!Node::init())
        return false;
    setName(SceneManager::getCurrentSceneTitle());
    // The sheets decode side by side on the workers; the animals' come in behind them, so a block
    // uncovered later never decodes one during play.
    engine::PicturePreloader::load(kSheets);
    engine::PicturePreloader::preload(kAnimalSheets);

    const Size win = Director::getInstance()->getWinSize();
    W_ = win.width;
    H_ = win.height;
    const Size box = UITools::getScaleScreen();
    sw_ = box.width;
    sh_ = box.height;
    // The margin on each side of the layout box: a window 1000 wide with a box 800 wide gives 100.
    // Whatever is aligned to the box's edge has to add it.
    const float m = (W_ - sw_) / 2;
    const bool soundOn = SoundManager::getSoundState();
    const bool musicOn = SoundManager::getMusicState();
    (void)soundOn;  // the effects are loaded on first play

    // The back key works before anything below can fail, so no level leaves the player stuck.
    addEvents();

    // Levels outside the shipped ones play the nearest: the reset after the last level replays it.
    level_ = SDPlayRules::clampLevel(SDSessionData::getLevelNum());
    builder_ = SDLevelBuilder::create("SDLevel" + std::to_string(level_) + ".json");
    if (!builder_) {
        // Returning true keeps the node alive to show the message and its button. The board, meter
        // and stamps stay unset from here on, which is why onTouchBegan() tests builder_ before
        // anything else.
        showLoadFailure(W_, H_);
        return true;
    }
    builder_->setPosition(Vec2());
    addChild(builder_, 5);
    tutorialStep_ = 0;
    builder_->makeSinkholes();

    const auto dressing = SDPlayRules::worldDressing(world());
    // The height of the ground's surface above the window's bottom. The underground picture is
    // stretched to fill 0 to s, and the meter and the pig are placed from s upwards.
    const float s = builder_->getSurfaceLevel();
    const Size tile = builder_->getTileSize();
    // Side pictures are needed only where the box is narrower than the window and leaves margins.
    if (sw_ != W_) {
        auto side = ColorLayer::create(dressing.side, W_, H_);
        side->setPosition(Vec2());
        addChild(side, 0);
        const std::string n = std::to_string(world());
        for (bool left : {true, false}) {
            auto picture =
                Sprite::createWithSpriteFrameName((left ? "SDLeftSide" : "SDRightSide") + n + ".png");
            if (!picture || picture->getContentSize().height <= 0)
                continue;
            NodeTools::scaleToHeight(*picture, sh_);
            // Each picture's inner edge meets the box and the rest may run off the window. With a
            // margin of 100 and a half width of 150, the left centre is at -50 and the picture
            // spans -200 to 100.
            const float half = picture->getBoundingBox().size.width / 2;
            picture->setPosition(left ? Vec2(m - half, H_ / 2) : Vec2(W_ - m + half, H_ / 2));
            addChild(picture, 1);
        }
    }
    if (auto sky = Sprite::create(dressing.sky)) {
        const Size cs = sky->getContentSize();
        if (cs.width > 0 && cs.height > 0)
            sky->setScale(sw_ / cs.width, H_ / cs.height);
        sky->setPosition(W_ / 2, H_ / 2);
        addChild(sky, 1);
    }
    if (auto background = Sprite::create(builder_->getBackgroundFile())) {
        const Size cs = background->getContentSize();
        if (cs.width > 0 && cs.height > 0)
            background->setScale(sw_ / cs.width, s / cs.height);
        background->setPosition(W_ / 2, s / 2);
        addChild(background, 2);
    }
    // The meter may be missing; the code that pays the reward and plays the stamps then counts the
    // balance as 0.
    auto meter = SDGameInfo::create(level_, builder_->getBalance(), builder_->getMeterBackgroundFile());
    if (meter) {
        meter->setInfoSize(Size(sw_ * 0.45f, sh_ * 0.2f));
        meter->setName(kMeterName);
        gameInfo_ = meter;
        const Size ms = meter->getContentSize();
        meter->setPosition(m + ms.width / 2, s + ms.height / 2);
        addChild(meter, 4);
    }

    // The flag lives in SceneManager and so outlasts this scene: a retry or the next level of the
    // same world finds it set and lets the track play on instead of starting it again.
    if (musicOn && !SceneManager::getMusicLoaded()) {
        SoundManager::playMusic(dressing.music);
        SceneManager::setMusicLoaded(true);
    }
    // The next level opens a new world and starts that world's music.
    if (level_ % 10 == 0)
        SceneManager::setMusicLoaded(false);

    if (world() == 4) {
        if (auto doodad = Sprite::createWithSpriteFrameName("SDlavadoodad1-1.png")) {
            const Size cs = doodad->getContentSize();
            if (cs.width > 0)
                doodad->setScale(0.1f * W_ / cs.width);
            doodad->setPosition(0.75f * W_, s + doodad->getBoundingBox().size.height / 2);
            addChild(doodad, 3);
        }
    }

    // No block has been reached yet, and isGameLost() answers false while this is null, so a fresh
    // board cannot count as lost.
    currentTile_ = nullptr;
    snoutly_ = Snoutly::create();
    if (snoutly_) {
        snoutly_->setPigSize(tile);
        snoutly_->setPosition(W_ / 2, s + tile.height * 0.25f);
        addChild(snoutly_, 4);
    }

    shovel_ = Sprite::createWithSpriteFrameName(dressing.shovel);
    // An empty sprite stands in for a missing picture, so later code can use the pointer without
    // testing it. The width check below then skips the scaling, which would divide by zero.
    if (!shovel_)
        shovel_ = Sprite::create();
    if (shovel_->getContentSize().width > 0)
        NodeTools::scaleToWidth(*shovel_, tile.width * 0.5f);
    shovel_->setOpacity(0);
    addChild(shovel_, 7);
    coins_ = Sprite::createWithSpriteFrameName("SDgoldcoins.png");
    if (!coins_)
        coins_ = Sprite::create();
    // The coins take the shovel's scale, so the shovel has to be sized first.
    coins_->setScale(shovel_->getScale());
    coins_->setVisible(false);
    addChild(coins_, 8);

    // A tenth of the width, but never narrower than a finger (a short, wide window's layout box).
    const float b = std::max(0.1f * W_, TouchTarget::kMinSide);
    // The centre lies 0.6 of a button width inside the box's right edge, so half the button leaves
    // a gap of a tenth: with b at 100 the gap is 10. The height drops by whatever the top bar has
    // beyond a regular bar.
    const float pauseX = m + sw_ - 0.6f * b;
    const float pauseY = H_ - (UITools::getTopBarHeight() - UITools::getRegularBarHeight()) - 0.6f * b;
    auto pauseItem =
        MenuItemImage::create("menubtn.png", "menubtn.png", [this](Node* sender) { showGameMenu(sender); });
    auto resetItem = MenuItemImage::create("resetArrow.png", "resetArrow.png",
                                           [this](Node* sender) { menuResetCallback(sender); });
    for (auto& item : {pauseItem, resetItem}) {
        const float cw = item->getContentSize().width;
        if (cw > 0)
            item->setScale(b / cw);
    }
    auto pauseMenu = Menu::create({pauseItem});
    pauseMenu->setName(kPauseButtonName);
    pauseMenu->setPosition(pauseX, pauseY);
    addChild(pauseMenu, 7);
    auto resetMenu = Menu::create({resetItem});
    // One and a half button widths below the pause button, so that the two do not touch.
    resetMenu->setPosition(pauseX, pauseY - 1.5f * b);
    addChild(resetMenu, 6);

    // Approved and bonus both lead to the next level, cancelled replays this one. All three are
    // built now but stay hidden until wonRound(), displayBonusMenu() and displayLoseMenu() show
    // them.
    approved_ = stampButton("SDapproved.png", &SnoutlyDig::menuNextCallback);
    bonus_ = stampButton("SDbonus.png", &SnoutlyDig::menuNextCallback);
    cancelled_ = stampButton("SDcancelled.png", &SnoutlyDig::menuResetCallback);
    // The approved stamp's picture sets one scale for all three stamps: 700 wide in a box of 500
    // gives 500 * 0.7 / 700 = 0.5.
    float stampScale = 1;
    if (auto* item = approved_->getChildren().empty() ? nullptr : approved_->getChildren().front().get()) {
        const float cw = item->getContentSize().width;
        if (cw > 0)
            stampScale = sw_ * 0.7f / cw;
    }
    // The numbers are heights as parts of the window. Bonus sits 0.15 below approved, the same
    // distance the big stamp slides between its two presses in stampAnimation().
    const std::pair<std::shared_ptr<Menu>, float> stamps[] = {
        {approved_, 0.5f}, {bonus_, 0.35f}, {cancelled_, 0.5f}};
    for (const auto& [stamp, y] : stamps) {
        for (auto& child : stamp->getChildren()) {
            child->setScale(stampScale);
            child->setPosition(W_ / 2, y * H_);
        }
        stamp->setVisible(false);
        addChild(stamp, 9);
    }

    won_ = false;
    lost_ = false;

    // The sound and music labels show the states read at the top of init(). "Keep Playing!" runs
    // the same toggle as the pause button, which closes the menu when it is open.
    std::vector<GameMenuPiece> pieces = {
        {"Keep Playing!", [this](Node* sender) { showGameMenu(sender); }},
        {soundOn ? "Sound: On" : "Sound: Off", [this](Node* sender) { toggleSound(sender); }},
        {musicOn ? "Music: On" : "Music: Off", [this](Node* sender) { toggleMusic(sender); }},
        {"Help me out!", [this](Node* sender) { showHelpMenu(sender); }},
        {"Quit Level", [this](Node* sender) { menuExitCallback(sender); }},
    };
    gameMenu_ = GameMenu::create(pieces);
    if (gameMenu_)
        addChild(gameMenu_, 1000);
    // Needs the board and the window size, so it cannot move above the builder's creation.
    placeArtifact(0);

    std::shared_ptr<PlayerData> player = SceneManager::getIsParentSection()
                                             ? SceneManager::getParentPlayer()
                                             : SceneManager::getCurrentPlayer();
    // The arrows appear on level 1 once the intro has been watched. The mark is stored per player,
    // so a player named pip gets the key SDTutorialpip, and it is set as the level opens, not when
    // the arrows have been followed.
    if (SDSessionData::getIntroWatched() && level_ == 1) {
        Settings::shared()->setBool("SDTutorial" + (player ? player->playername : std::string()), true);
        const Size arrowSize(sw_ * 0.2f, sh_ * 0.1f);
        auto top = MagicArrow::create("LEFT", true, Color3B(250, 175, 64));
        auto bot = MagicArrow::create("LEFT", true, Color3B(0, 125, 0));
        // Both arrows or neither: the members are set only when the pair exists, and the first
        // move comes after both are in place.
        if (top && bot) {
            top->setArrowSize(arrowSize);
            bot->setArrowSize(arrowSize);
            top->setName("topArrow");
            bot->setName("botArrow");
            // The meter's position is its centre, so adding half its width puts the arrow at the
            // meter's right edge.
            if (meter)
                top->setPosition(meter->getPositionX() + meter->getContentSize().width / 2,
                                 meter->getPositionY());
            addChild(top, 100);
            addChild(bot, 100);
            topArrow_ = top;
            botArrow_ = bot;
            moveMagicArrow(0);
        }
    } else {
        tutorialStep_ = 1000;
    }
    return true;
}

// Uses only a plain colour and text, no picture from the sheets, so it works when the level's data
// does not. The sizes come in as arguments, and the button leaves through menuExitCallback(),
// which needs no board.
void SnoutlyDig::showLoadFailure(float W, float H) {
    auto backdrop = ColorLayer::create(Color4B(174, 110, 71, 255), W, H);
    addChild(backdrop, 0);
    auto text =
        Label::createWithTTF(kLoadFailedText, kFont, 0.045f * H, Size(0.85f * W, 0), TextHAlignment::CENTER);
    text->setPosition(W / 2, 0.55f * H);
    addChild(text, 1);
    auto label = Label::createWithTTF("Back to the worlds", kFont, 0.04f * H);
    auto item = MenuItemLabel::create(label, [this](Node* sender) { menuExitCallback(sender); });
    item->setName("backButton");
    auto menu = Menu::create({item});
    menu->setPosition(W / 2, 0.42f * H);
    addChild(menu, 2);
}

void SnoutlyDig::placeArtifact(float) {
    const Size tile = builder_->getTileSize();
    const Vec2 coord = builder_->getArtifactCoord();
    // The cell can be missing when the coordinate names no block; the artifact then goes to the
    // middle of the window.
    auto cell = builder_->getTileByCoordinate(static_cast<int>(coord.x), static_cast<int>(coord.y));
    artifact_ = Sprite::createWithSpriteFrameName(builder_->getArtifactFile());
    if (!artifact_)
        artifact_ = Sprite::create();
    const Size cs = artifact_->getContentSize();
    // The longer side is fitted to 0.85 of the tile and the proportions are kept. A picture 200 by
    // 100 on a tile of 60 gets 0.85 * 60 / 200 = 0.255 and is drawn 51 by 25.5.
    if (cs.width > 0 && cs.height > 0)
        artifact_->setScale(cs.width > cs.height ? 0.85f * tile.width / cs.width
                                                 : 0.85f * tile.height / cs.height);
    const Vec2 at = cell ? cell->getPosition() : Vec2(W_ / 2, H_ / 2);
    artifact_->setPosition(at);
    addChild(artifact_, 8);
    glow_ = ParticleSystem::createSun();
    glow_->setTotalParticles(30);
    glow_->setStartSize(tile.width / 2);
    glow_->setStartColor(Color4B(255, 186, 0, 255));
    glow_->setTexture(TextureCache::getInstance().addImage("SDartGlow1-1.png"));
    glow_->setPosition(at);
    // One layer below the artifact, so the glow shines from behind it. wonRound() later borrows
    // this glow's texture, so glow_ must outlive the win.
    addChild(glow_, 7);
}

void SnoutlyDig::addEvents() {
    auto touches = EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan() claims by returning true goes no further; returning false leaves
    // it to the menus and buttons behind this listener.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touches->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    GameBackKey::listen(*this, [this](KeyCode key, Event* e) { onKeyReleased(key, e); });
}

// The order of the checks matters. A missing board, an open menu or the closing picture comes
// first and lets the touch pass. A finished round comes next, where a tap anywhere moves on, and
// digging is last.
bool SnoutlyDig::onTouchBegan(Touch* touch, Event*) {
    if (!builder_)
        return false;  // only the load-failure button is live
    if (gameMenu_ && gameMenu_->isMenuShown())
        return false;
    if (helpMenu_ && helpMenu_->isVisible())
        return false;
    if (allDone_)
        return false;
    if (lost_ && !SceneManager::isLeaving(this)) {
        menuResetCallback(this);
        return true;
    }
    // won_ is set at the start of gameWon(), so a tap can move on before the stamps have all
    // appeared. Once leaving has begun, the tap falls through instead of asking again.
    if (won_ && !SceneManager::isLeaving(this)) {
        menuNextCallback(this);
        return true;
    }
    if (inputEnabled_) {
        // The touch arrives in window coordinates and has to be converted to the board's own
        // before the lookup. A tap beside the blocks finds no tile and is claimed without effect.
        if (auto tile = builder_->getTileByPosition(builder_->convertToNodeSpace(touch->getLocation())))
            moveSnoutlyToBlock(tile.get());
    }
    return true;
}

void SnoutlyDig::onKeyReleased(KeyCode key, Event*) {
    // During a scene change the key is ignored, so a second press cannot start another change on
    // top of the first.
    if (key != KeyCode::BACK || SceneManager::getIsTransition())
        return;
    log("Back key pressed");
    SceneManager::runPreviousScene();
}

void SnoutlyDig::showGameMenu(Node* sender) {
    if (gameMenu_)
        gameMenu_->toggle(sender);
}

void SnoutlyDig::showHelpMenu(Node*) {
    // The request comes from the open game menu, so this toggle closes it before the help appears.
    showGameMenu(this);
    openHelpMenu();
}

void SnoutlyDig::openHelpMenu() {
    if (helpMenu_) {
        helpMenu_->showMenu();
        return;
    }
    // Built when first asked for, its pages decoded on the workers: few levels open the help, and
    // held through every level its sheet was the largest picture of the game.
    std::weak_ptr<Node> alive = shared_from_this();
    engine::PicturePreloader::whenLoaded({kHelpSheet}, {}, [this, alive] {
        // By the time the sheet is decoded the scene may be gone, or an earlier request may
        // already have built the help. The lifetime test has to come first, because helpMenu_
        // belongs to this node.
        if (!alive.lock() || helpMenu_)
            return;
        helpMenu_ = SDHelpMenu::create(level_);
        if (!helpMenu_)
            return;
        addChild(helpMenu_, 1001);
        helpMenu_->showMenu();
    });
}

void SnoutlyDig::toggleSound(Node*) {
    if (gameMenu_)
        gameMenu_->toggleSound();
}

void SnoutlyDig::toggleMusic(Node*) {
    if (gameMenu_)
        gameMenu_->toggleMusic(musicFile());
}

void SnoutlyDig::menuResetCallback(Node*) {
    // A tap can arrive through the button as well as through onTouchBegan(); only the first one
    // gets past this line, so the scene is not replaced twice.
    if (!SceneManager::beginLeaving(this))
        return;
    SoundManager::playSound("drip.wav");
    // Writes the level really being played. If the session asked for 41 and init() clamped it to
    // 40, the retry asks for 40.
    SDSessionData::setLevelNum(level_);
    SceneManager::runPigDig();
}

void SnoutlyDig::menuExitCallback(Node*) {
    if (!SceneManager::beginLeaving(this))
        return;
    SceneManager::runSDSelect();
}

void SnoutlyDig::menuNextCallback(Node*) {
    // This has to stand before the reward: a second tap is turned away here and cannot be paid
    // again.
    if (!SceneManager::beginLeaving(this))
        return;
    const int points = SceneManager::getPigPoints();
    auto* meter = getGameInfo();
    const int balance = meter ? meter->getBalance() : 0;
    // The reward is worked out from the points held so far, the level and what is left of the
    // budget, then saved at once, before the delayed step to the next level.
    SceneManager::setPigPoints(SDPlayRules::reward(points, level_, balance));
    SceneManager::savePigPoints();
    GameTimers::scheduleOnce(
        *this, [this](float) { proceedToNextLev(0.1f); }, 0.1f, "proceedToNextLev");
}

void SnoutlyDig::proceedToNextLev(float) {
    SDSessionData::setLevelNum(level_ + 1);
    level_ = level_ + 1;
    // Finishing level 40 arrives here as 41, which has no board. Instead of running a new scene,
    // this one stays up with a closing picture whose button goes back to the worlds.
    if (level_ == 41) {
        SoundManager::playSound("trumpets.wav");
        auto rain = ParticleSystem::createRain();
        rain->setTotalParticles(20);
        // Positive on both axes, so these pictures drift upwards and to the right from their start
        // low in the window.
        rain->setGravity(Vec2(0.3f * W_, 0.5f * H_));
        rain->setAngle(30);
        rain->setAngleVar(-30);
        rain->setEmissionRate(5.2f);
        rain->setStartColor(Color4B(0, 0, 0, 255));
        rain->setStartColorVar(Color4B(255, 255, 255, 255));
        rain->setStartSize(0.35f * W_);
        rain->setEndSize(0.4f * W_);
        rain->setTexture(TextureCache::getInstance().addImage("piggloon.png"));
        rain->setPosition(W_ / 2, 0.15f * H_);
        rain->setName("closingRain");
        addChild(rain, 14);
        auto item =
            MenuItemImage::createWithSpriteFrameNames("SDcompletefornow.png", "SDcompletefornow.png",
                                                      [this](Node* sender) { menuExitCallback(sender); });
        if (item->getContentSize().width > 0)
            NodeTools::scaleToWidth(*item, 0.95f * W_);
        auto closing = Menu::create({item});
        closing->setName("closingPicture");
        closing->setPosition(W_ / 2, H_ / 2);
        addChild(closing, 15);
        approved_->setVisible(false);
        bonus_->setVisible(false);
        // menuNextCallback() has already marked this scene as leaving. The mark has to be taken
        // back, or the closing picture's menuExitCallback() would be refused by beginLeaving().
        SceneManager::stayOnScreen(this);
        // won_ is still true, so without this flag onTouchBegan() would take the next tap as a
        // request to move on and pay the reward again.
        allDone_ = true;
        return;
    }
    auto manager = DataManager::getInstance();
    if (manager) {
        auto player =
            SceneManager::getIsParentSection() ? manager->getParentPlayer() : manager->getCurrentPlayer();
        // level_ is already the new level here, so finishing level 10 offers 11. The result is
        // optional: when it holds no value, nothing is queued.
        const auto write = SDPlayRules::unlockToWrite(
            level_, manager->getGameDataByGameAndKey(GameDataKeys::kDigGame, GameDataKeys::kDigUnlocked));
        if (player && write) {
            // Room enough for a 32-bit int, which takes at most 11 characters and the closing
            // zero.
            char text[16];
            std::snprintf(text, sizeof text, "%d", *write);
            manager->queueDataAction(
                DM_ACTION(updateGame),
                {player->playername, GameDataKeys::kDigGame, GameDataKeys::kDigUnlocked, text}, 2);
        }
    }
    SDSessionData::setLevelNum(level_);
    SceneManager::runPigDig();
}

// ---- Win and loss ----

void SnoutlyDig::gameWon(float) {
    // Set before the animation starts: from now on taps lead to the next level and isGameLost()
    // answers false, whatever blocks are left.
    won_ = true;
    // The treasure grows to three times its size on the board, but never past the size it is drawn
    // at, and rises to just above the "Approved!" stamp in the middle of the window, so that neither
    // stamp covers it.
    const Size cs = artifact_->getContentSize();
    // A treasure drawn at 0.25 grows to 0.75, while one at 0.5 stops at 1 instead of reaching 1.5.
    const float scale = std::min(3.0f * artifact_->getScale(), 1.0f);
    float stampTop = 0.5f * H_;
    if (auto* item = approved_->getChildren().empty() ? nullptr : approved_->getChildren().front().get())
        stampTop = item->getBoundingBox().getMaxY();
    const float half = 0.5f * cs.height * scale;
    // In a window 1000 high with the stamp's top at 600 and a half height of 75, the centre goes
    // to 600 + 20 + 75 = 695. The second value is the limit: with a top bar of 100 it is 825,
    // which keeps a tall treasure from sliding under the bar.
    const float y = std::min(stampTop + 0.02f * H_ + half, H_ - UITools::getTopBarHeight() - half);
    artifact_->runAction(Spawn::create(MoveTo::create(1.0f, Vec2(W_ / 2, y)), ScaleTo::create(1.0f, scale)));
    glow_->setVisible(false);
    // One second is also how long the big stamp takes to slide in and press (0.5 + 0.5), so
    // "Approved!" appears under it. Change the two together.
    GameTimers::scheduleOnce(
        *this, [this](float) { wonRound(1.0f); }, 1.0f, "wonRound");
    stampAnimation(true);
}

void SnoutlyDig::wonRound(float) {
    SoundManager::playSound("trumpets.wav");
    SoundManager::playSound("stamp.mp3");
    auto* meter = getGameInfo();
    // Budget left over earns the second stamp. It comes two seconds after the win, when the longer
    // animation reaches its second press: 0.5 + 0.5 + 0.25 + 0.25 + 0.5.
    if (meter && meter->getBalance() > 0)
        GameTimers::scheduleOnce(
            *this, [this](float) { displayBonusMenu(1.0f); }, 1.0f, "displayBonusMenu");
    approved_->setVisible(true);
    auto sun = ParticleSystem::createSun();
    sun->setTotalParticles(30);
    sun->setTexture(glow_->getTexture());
    sun->setStartSize(sw_ * 0.35f);
    sun->setPosition(W_ / 2, H_ / 2);
    sun->setName("winGlow");
    addChild(sun, 7);
}

void SnoutlyDig::displayBonusMenu(float) {
    SoundManager::playSound("coins.wav");
    SoundManager::playSound("stamp.mp3");
    bonus_->setVisible(true);
}

// Plays the big stamp's pass over the window and the matching sound. Only a loss schedules its
// follow-up here; for a win, gameWon() has already set the timer for wonRound().
void SnoutlyDig::stampAnimation(bool won) {
    bigStamp_ = Sprite::create("SDsmashstamp.png");
    if (!bigStamp_)
        bigStamp_ = Sprite::create();
    const Size cs = bigStamp_->getContentSize();
    if (cs.width > 0 && cs.height > 0)
        bigStamp_->setScale(sw_ * 0.7f / cs.width, H_ * 0.62f / cs.height);
    // Starts centred on the right edge. Half a window to the left brings it to the middle, and the
    // last move takes it a full width to the right and down, out of view.
    bigStamp_->setPosition(W_, 0.29f * H_);
    addChild(bigStamp_, 10);
    auto* meter = getGameInfo();
    const int balance = meter ? meter->getBalance() : 0;
    if (!won || balance == 0) {
        // A single press, for a loss or a win with nothing left. Shrinking by 0.95 and growing by
        // 1.052 multiplies to about 0.999, so the stamp ends at nearly its starting size.
        bigStamp_->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(-W_ / 2, 0)),
                                              ScaleBy::create(0.5f, 0.95f), ScaleBy::create(0.5f, 1.052f),
                                              MoveBy::create(1.0f, Vec2(W_, -H_ / 2))));
    } else if (balance > 0) {
        // Two presses, the second 0.15 of the window lower, where the bonus stamp lies.
        bigStamp_->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(-W_ / 2, 0)),
                                              ScaleBy::create(0.5f, 0.95f), ScaleBy::create(0.25f, 1.052f),
                                              MoveBy::create(0.25f, Vec2(0, -0.15f * H_)),
                                              ScaleBy::create(0.5f, 0.95f), ScaleBy::create(0.25f, 1.052f),
                                              MoveBy::create(0.75f, Vec2(W_, -H_ / 2))));
    }
    if (won) {
        SoundManager::playSound("gotit.mp3");
    } else {
        SoundManager::playSound("overbudget2.mp3");
        // The cancelled stamp appears after one second, as the big stamp finishes pressing.
        GameTimers::scheduleOnce(
            *this, [this](float) { displayLoseMenu(1.0f); }, 1.0f, "displayLoseMenu");
    }
}

void SnoutlyDig::displayLoseMenu(float) {
    SoundManager::playSound("stamp.mp3");
    cancelled_->setVisible(true);
    lost_ = true;
}

// The round is lost when no block next to the current one can be dug. A won round, or one where no
// block has been reached, is not a loss; one diggable neighbour is enough to play on.
bool SnoutlyDig::isGameLost(float) {
    if (won_)
        return false;
    if (!currentTile_)
        return false;
    for (const auto& next : builder_->getBlocksAdjacentTo(*currentTile_))
        if (isTileDiggable(next.get()))
            return false;
    return true;
}

void SnoutlyDig::gameLost(float) {
    // Set before the animation, so a tap can restart the level without waiting for the cancelled
    // stamp.
    lost_ = true;
    stampAnimation(false);
}

bool SnoutlyDig::isLeaving() const {
    return SceneManager::isLeaving(this);
}

ScreenPictures SnoutlyDig::pictures() {
    // Static, so it runs without a level node: the world is worked out from the session's level
    // with the same clamp as in init(). Otherwise an out-of-range level would prepare other
    // pictures than the ones shown.
    const int world = SDRules::worldOf(SDPlayRules::clampLevel(SDSessionData::getLevelNum()));
    // The levels of a world share its background.
    std::string background = "SDbackground";
    // World 2 gives SDbackground2-1.png.
    background += std::to_string(world);
    background += "-1.png";
    ScreenPictures list{kSheets,
                        {SDPlayRules::worldDressing(world).sky, background, "SDbedrock.png",
                         "SDartGlow1-1.png", "resetArrow.png", "menubtn.png", "snoutlycoin.png"}};
    // The animals' sheets and the pig's own join the level's sheets. The help sheet is left out,
    // since openHelpMenu() loads it on request.
    list.sheets.insert(list.sheets.end(), kAnimalSheets.begin(), kAnimalSheets.end());
    list.sheets.push_back(Snoutly::kSheet);
    return list.add(GameMenu::pictures()).add(ScreenPictures{{}, Snoutly::outfitPictureFiles()});
}
