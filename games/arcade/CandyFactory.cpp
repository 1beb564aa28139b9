/*
 * Runs a coin-finding game as a loop of rounds. init builds the screen once, and resetGame then
 * deals the coins, picks the target and dresses the prompt, replay button and treat to match.
 * Touches drag one coin at a time, and endTouch judges where it is let go. A right coin goes
 * through playVictory, whose timers lead to nextSchedule, which deals another round or leaves for
 * another game. The flags for victory, tap and advance hold for one round and are cleared by
 * resetGame. Level and multiplier outlive the screen in CFSessionData.
 */
#include "games/arcade/CandyFactory.h"

#include <algorithm>
#include <cstdio>

#include "api/PlayerData.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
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
#include "games/arcade/ArcadeScreen.h"
#include "games/arcade/CFCoin.h"
#include "games/arcade/CFSessionData.h"
#include "games/arcade/CFTutorialOverlay.h"
#include "games/kit/GameMenu.h"
#include "games/kit/GameTimers.h"
#include "games/kit/Snoutly.h"
#include "games/kit/SpeechBubble.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/DoubleAreaButton.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using namespace engine;

namespace {

std::string bonusText(int multiplier) {
    char text[32];
    // The longest 32-bit value takes 8 + 11 characters and the terminator, so 32 bytes hold any
    // result.
    std::snprintf(text, sizeof text, "Bonus: +%d", multiplier);
    return text;
}

float shownHeight(const Node& node) {
    return node.getContentSize().height * node.getScaleY();
}

float shownWidth(const Node& node) {
    return node.getContentSize().width * node.getScaleX();
}

}  // namespace

std::shared_ptr<Scene> CandyFactory::scene() {
    return engine::sceneHolding<CandyFactory>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<CandyFactory> CandyFactory::create() {
    return createNode<CandyFactory>();
}

// The first round is dealt inside init, so a function set after that steers only later draws. Each
// deal asks for a side and a slot per coin, in coin order, and then for the target.
void CandyFactory::setDrawFunction(Draw draw) {
    draw_ = std::move(draw);
}

int CandyFactory::draw(int lo, int hi) {
    return draw_ ? draw_(lo, hi) : random_.nextInt(lo, hi);
}

// An empty result means no player record could be found; init then shows no lesson and stores
// nothing.
std::string CandyFactory::playerKeyName() {
    auto dm = DataManager::getInstance();
    if (!dm)
        return "";
    // The parent section has its own player, so the lesson is remembered separately for that name.
    auto player = SceneManager::getIsParentSection() ? dm->getParentPlayer() : dm->getCurrentPlayer();
    return player ? player->playername : "";
}

std::string CandyFactory::promptFor(const CFCoin& coin) {
    return "Find the " + coin.getCoinName() + " to buy the " + coin.getTreat() + ".";
}

bool CandyFactory::init() {
    if (!Node::init())
        return false;
    setName(SceneManager::getCurrentSceneTitle());
    // The sheets are loaded before anything is created by sprite frame name, since those calls
    // look the frames up in this cache.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(CFCoin::kSheet);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(Snoutly::kDebrisSheet);
    crumbs_ = SpriteFrameCache::getInstance().getSpriteFrameByName("SDdirtbits1-1.png");
    if (SoundManager::getSoundState())
        if (auto audio = Audio::shared())
            for (const char* effect : {"coinpickup.wav", "coins.wav", "vacuum_cleaner_1.mp3", "grabthe.mp3",
                                       "penny.mp3", "nickel.mp3", "dime.mp3", "quarter.mp3", "omnomnom.mp3"})
                audio->preloadEffect(effect);

    level_ = CFSessionData::getLevel();
    multiplier_ = CFSessionData::getMultiplier();
    // Level 0 marks a fresh start, and only then is the music started here. Coming back from
    // another game with a level already set leaves the music alone.
    if (level_ == 0) {
        level_ = 1;
        SoundManager::playMusic(kMusic);
    }
    // Limited where it is read: a value carried from elsewhere may lie outside 1 to 5.
    if (multiplier_ <= 0)
        multiplier_ = 1;
    if (multiplier_ > 5)
        multiplier_ = 5;
    coinCount_ = kCoinCount;

    const Size W = Director::getInstance()->getWinSize();
    const Size box = UITools::getScaleScreen();
    const float U = 0.025f * W.height;

    back_ = Node::create();
    middle_ = Node::create();
    addChild(back_, 0);
    addChild(middle_, 2);

    if (auto background = Sprite::create("SCFbackground.png")) {
        NodeTools::stretchTo(*background, W.width, W.height);
        background->setPosition(W.width / 2, W.height / 2);
        back_->addChild(background, 0);
    }

    mascot_ = Snoutly::create();
    if (mascot_) {
        mascot_->setPigSize(Size(0.3f * box.width, 0.15f * box.height));
        mascot_->setPosition(W.width - 0.21f * box.width, 0.25f * W.height);
        middle_->addChild(mascot_, 2);
    }

    const float boardTop = W.height - (UITools::getTopBarHeight() - UITools::getRegularBarHeight());
    // Without the board picture the machine hangs directly from the top edge, and the drop zone
    // reaches up to there too.
    float boardBottom = boardTop;
    board_ = Sprite::createWithSpriteFrameName("SCFcoinbg.png");
    if (board_) {
        NodeTools::scaleToWidth(*board_, box.width);
        board_->setPosition(W.width / 2, boardTop - shownHeight(*board_) / 2);
        board_->setName("coinbd");
        middle_->addChild(board_, 2);
        boardBottom = boardTop - shownHeight(*board_);
    }
    Vec2 machinePos(W.width / 2, boardBottom);
    float machineHeight = 0;
    if (auto machine = Sprite::createWithSpriteFrameName("SCFcandymachine.png")) {
        NodeTools::scaleToWidth(*machine, box.width);
        machineHeight = shownHeight(*machine);
        // The machine hangs below the board, so its centre depends on the scaled height. The
        // window, panel and labels are placed from this point in turn; with no machine picture its
        // height counts as 0.
        machinePos = Vec2(W.width / 2, boardBottom - machineHeight / 2);
        machine->setPosition(machinePos);
        machine->setName("candyMachine");
        // Depth 90 puts the machine above the treat (3) and below the coins (100), so the treat
        // stays behind the machine while a dragged coin passes in front.
        middle_->addChild(machine, 90);
    }
    candyBD_ = Sprite::createWithSpriteFrameName("SCFppbg.png");
    if (candyBD_) {
        NodeTools::stretchTo(*candyBD_, 0.3f * box.width, 0.62f * machineHeight);
        candyBD_->setPosition(machinePos.x, machinePos.y - 0.13f * machineHeight + 0.04f * box.height);
        candyBD_->setName("candyBD");
        back_->addChild(candyBD_, 5);
    }
    const Vec2 panelPos(machinePos.x, machinePos.y + 2.25f * U);
    if (auto panel = Sprite::createWithSpriteFrameName("SCFppbg.png")) {
        NodeTools::stretchTo(*panel, 0.3f * box.width, 3 * U);
        panel->setPosition(panelPos);
        middle_->addChild(panel, 91);
    }
    pointsLabel_ = SnoutlyPointsLabel::create(SceneManager::getPigPoints());
    const Vec2 pointsPos(panelPos.x + 0.05f * box.width, panelPos.y + 0.5f * U);
    if (pointsLabel_) {
        pointsLabel_->alignLeft();
        pointsLabel_->setSPSize(Size(0.2f * box.width, U));
        pointsLabel_->disableGlow();
        pointsLabel_->setPosition(pointsPos);
        pointsLabel_->setName("pointsLabel");
        middle_->addChild(pointsLabel_, 92);
    }
    if (auto multi =
            Label::createWithTTF(bonusText(multiplier_), "Bryant-RegularAlt.ttf", U, Size(0.25f * W.width, U),
                                 TextHAlignment::CENTER, TextVAlignment::TOP)) {
        multi->setTextColor(Color4B::white());
        multi->setPosition(panelPos.x, pointsPos.y - U);
        multi->setName("multiLabel");
        middle_->addChild(multi, 92);
    }

    bubble_ = SpeechBubble::create(
        {"Find the Coin", "Got it!", "That's not it, keep trying!", "Nom nom nom...", "Tap to Continue!"});
    if (bubble_) {
        bubble_->setMessageSize(Size(0.95f * box.width, 0.2f * box.height));
        bubble_->setPosition(W.width / 2, 0.1f * box.height);
        middle_->addChild(bubble_, 3);
    }

    // The penny is only a starting picture; resetGame swaps in the target coin's frame.
    auto replay = MenuItemImage::createWithSpriteFrameNames("penny.png", "penny.png",
                                                            [this](Node* sender) { playFindThe(sender); });
    if (replay) {
        replay->setTag(0);
        if (replay->getContentSize().width > 0)
            NodeTools::scaleToWidth(*replay, 0.1f * box.width);
        // A plain pointer is enough because the menu, itself a child of middle_, owns the item.
        replayItem_ = replay.get();
        auto menu = Menu::create({replay});
        // Both coordinates come from the box width, so the distance from the bottom does not
        // change with the screen's height: a width of 400 gives (360, 40).
        menu->setPosition(0.9f * box.width, 0.1f * box.width);
        replayMenu_ = menu.get();
        middle_->addChild(menu, 200);
    }

    const float B = 0.09f * box.width;
    if (auto pause = DoubleAreaButton::create("menubtn.png", "menubtn.png",
                                              [this](Node* sender) { showGameMenu(sender); })) {
        pause->setButtonSize(Size(B, B));
        pause->setTouchAreaSize(Size(1.5f * B, 1.5f * B));
        // The touch area is half as wide again as the picture: the centre stands far enough from the
        // window's edges for all of it to lie inside.
        const float inset = 0.8f * B;
        const float bubbleY = bubble_ ? bubble_->getPositionY() : 0.1f * box.height;
        // A window wider than the box has free space in its corner. Otherwise the button goes
        // above the bubble: 0.1 of the box height clears the upper half of the message, and 0.55 B
        // leaves 0.05 B between it and the picture.
        if (box.width < W.width)
            pause->setPosition(inset, inset);
        else
            pause->setPosition(inset, bubbleY + 0.1f * box.height + 0.55f * B);
        pauseButton_ = pause.get();
        middle_->addChild(pause, 4);
    }

    gameMenu_ = GameMenu::create({
        {"Keep Playing!", [this](Node* sender) { showGameMenu(sender); }},
        {GameMenuPiece::soundText(SoundManager::getSoundState()),
         [this](Node* sender) { toggleSound(sender); }},
        {GameMenuPiece::musicText(SoundManager::getMusicState()),
         [this](Node* sender) { toggleMusic(sender); }},
        {"Help me out!", [this](Node* sender) { showHelpMenu(sender); }},
        {"Exit Game", [this](Node* sender) { exitGame(sender); }},
    });
    if (gameMenu_)
        middle_->addChild(gameMenu_, 1000);

    if (auto help = MenuItemImage::create("SCFintro.png", "SCFintro.png",
                                          [this](Node* sender) { showHelpMenu(sender); })) {
        if (help->getContentSize().width > 0)
            NodeTools::scaleToWidth(*help, 0.95f * box.width);
        auto menu = Menu::create({help});
        menu->setPosition(W.width / 2, W.height / 2);
        // Starts hidden; showHelpMenu flips it, and since the picture calls the same method,
        // tapping it closes the help again.
        menu->setVisible(false);
        helpMenu_ = menu.get();
        middle_->addChild(menu, 1001);
    }

    // The drop zone is everything below the board across the full window width, not just the
    // machine's outline.
    machineZone_ = Rect(0, 0, W.width, boardBottom);
    // The first deal writes to the bubble, replay item and treat window, so they must exist by
    // now. The lesson below needs the target coin that this call chooses.
    resetGame();

    const std::string name = playerKeyName();
    auto settings = Settings::shared();
    // Without a player record there is no one to remember the lesson for.
    if (!name.empty() && settings && !settings->getBool(kTutorialPrefix + name, false)) {
        // Stored before the overlay is created, so the lesson counts as seen even if the player
        // leaves without pressing okay.
        settings->setBool(kTutorialPrefix + name, true);
        const Vec2 target = targetCoin_ ? targetCoin_->getPosition() : Vec2(W.width / 2, W.height / 2);
        const Vec2 arrowPoint = replayMenu_ ? replayMenu_->getPosition() : Vec2();
        if (auto tutorial =
                CFTutorialOverlay::create(target, arrowPoint, [this](Node* s) { closeTutorial(s); })) {
            tutorial->setName("tutorial");
            middle_->addChild(tutorial, 201);
        }
        if (auto dim = ColorLayer::create(Color4B(0, 0, 0, 155), W.width, W.height)) {
            dim->setName("tutorialLayer");
            // Depth 199 lies over the ordinary coins and the machine but under the target coin and
            // replay button (both 200) and the lesson (201), so exactly the things being taught
            // stay bright.
            middle_->addChild(dim, 199);
        }
    }
    addEvents();
    return true;
}

void CandyFactory::addEvents() {
    ArcadeScreen::addEvents(*this, {[this](Touch* t, Event* e) { return onTouchBegan(t, e); },
                                    [this](Touch* t, Event* e) { onTouchMoved(t, e); },
                                    [this](Touch* t, Event* e) { onTouchEnded(t, e); },
                                    [this](Touch* t, Event* e) { onTouchCancelled(t, e); },
                                    [this](KeyCode key, Event* e) { onKeyReleased(key, e); }});
}

// run is called only if beginLeaving accepts, so a refused request changes no scene and returns
// false.
bool CandyFactory::leave(const std::function<void()>& run) {
    if (!SceneManager::beginLeaving(this))
        return false;
    run();
    return true;
}

void CandyFactory::resetGame(float) {
    buildCoins();
    if (coins_.empty())
        return;
    // The clamp keeps the index valid if fewer coins could be created or a replacement draw
    // function returns something out of range.
    const int pick = std::clamp(draw(0, 3), 0, int(coins_.size()) - 1);
    targetCoin_ = coins_[size_t(pick)].get();
    // Raised above the other coins. buildCoins has just put the last target back to 100, so one
    // coin at most stands at 200.
    middle_->reorderChild(targetCoin_, 200);
    targetCoin_->setName("correctCoin");
    const std::string prompt = promptFor(*targetCoin_);
    if (bubble_) {
        bubble_->setMessageNumToMessage(0, prompt);
        bubble_->setMessageToMessageNum(0);
    }
    const Size box = UITools::getScaleScreen();
    if (replayItem_) {
        const std::string frame = targetCoin_->getCoinString();
        auto normal = Sprite::createWithSpriteFrameName(frame);
        auto pressed = Sprite::createWithSpriteFrameName(frame);
        // Both pictures are needed before either is swapped; otherwise the button keeps its old
        // look. The scale goes back to 1 because the old one was fitted to the previous picture.
        if (normal && pressed) {
            replayItem_->setScale(1);
            replayItem_->setNormalImage(normal);
            replayItem_->setSelectedImage(pressed);
            if (replayItem_->getContentSize().width > 0)
                NodeTools::scaleToWidth(*replayItem_, 0.1f * box.width);
        }
    }
    // An eaten treat has already removed itself from its parent, while treat_ still holds it, so
    // the parent is checked before removal.
    if (treat_ && treat_->getParent())
        treat_->removeFromParent();
    treat_ = Sprite::createWithSpriteFrameName(targetCoin_->getTreatFileName());
    if (treat_) {
        NodeTools::scaleToWidth(*treat_, 0.17f * box.width);
        const Vec2 window = candyBD_ ? candyBD_->getPosition() : Vec2();
        treat_->setPosition(window.x, window.y - 0.04f * box.height);
        middle_->addChild(treat_, 3);
    }
    // Clearing these flags opens the new round: a tap no longer skips ahead, and playVictory and
    // nextSchedule may each take effect once more.
    tapToContinue_ = false;
    advanced_ = false;
    victoryShown_ = false;
    playFindThe(nullptr);
}

void CandyFactory::buildCoins() {
    if (!board_)
        return;
    const float B = shownWidth(*board_);
    const Vec2 centre = board_->getPosition();
    std::vector<Vec2> slots;
    for (int i = 0; i < kCoinCount; ++i)
        slots.emplace_back(centre.x - B / 2 + (0.15f + 0.235f * i) * B, centre.y);
    // Coins are created in the first deal only. Later rounds reuse the same objects in the same
    // order and just move, turn and reset them.
    const bool first = coins_.empty();
    for (int i = 0; i < kCoinCount; ++i) {
        const std::string side = draw(0, 1) == 1 ? "back" : "front";
        const int free = int(slots.size());
        const int at = std::clamp(draw(0, free - 1), 0, free - 1);
        const Vec2 slot = slots[size_t(at)];
        // A used slot is taken out of the list, so no two coins share one. There are as many slots
        // as passes, so at least one is free on each pass.
        slots.erase(slots.begin() + at);
        if (first) {
            auto coin = CFCoin::create(i, side);
            if (!coin)
                continue;
            coin->setPosition(slot);
            coin->setReturnPoint(slot);
            middle_->addChild(coin, 100);
            coins_.push_back(coin);
        } else if (size_t(i) < coins_.size()) {
            CFCoin& coin = *coins_[size_t(i)];
            // Actions are stopped before the coin is placed; a return trip still running would
            // otherwise carry it off its new slot.
            coin.stopAllActions();
            coin.setPosition(slot);
            coin.setReturnPoint(slot);
            coin.setCoinSide(side);
            coin.setExploded(false);
            coin.dropCoin();
            coin.resetCoin();
            // The last round's target goes back among the others.
            middle_->reorderChild(&coin, 100);
            coin.setName("");
        }
    }
}

void CandyFactory::playFindThe(Node*) {
    SoundManager::playSound("grabthe.mp3");
    // The spoken prompt comes in two parts: the name follows 0.37 s after the opening words. The
    // target is read when the timer fires, not when it is set.
    GameTimers::scheduleOnce(
        *this, [this](float dt) { playTargetName(dt); }, 0.37f, kNameKey);
}

void CandyFactory::playTargetName(float) {
    if (targetCoin_)
        playCoinByName(targetCoin_->getCoinName());
}

void CandyFactory::playCoinByName(const std::string& name) {
    // The coin's name doubles as the sound's file name, so "penny" plays penny.mp3; a renamed coin
    // needs a matching file.
    SoundManager::playSound(name + ".mp3");
}

bool CandyFactory::onTouchBegan(Touch* touch, Event*) {
    if (SceneManager::isLeaving(this) || (gameMenu_ && gameMenu_->isMenuShown()))
        return false;
    // A tap during the prompt cuts the remaining wait short. If a new round is dealt, the same
    // touch goes on to the loop below and can pick up a coin at its new place; if the screen is
    // leaving, it stops here.
    if (tapToContinue_) {
        unschedule(kNextKey);
        nextSchedule(0);
        if (SceneManager::isLeaving(this))
            return true;
    }
    // Coins are children of middle_, so the touch is converted to that node's space before it is
    // compared with their areas or used as a position.
    const Vec2 p = middle_->convertToNodeSpace(touch->getLocation());
    for (const auto& coin : coins_) {
        if (!coin->isVisible() || !coin->getTouchArea().containsPoint(p) || coin->getIsPicked() ||
            coin->getIsExploded())
            continue;
        heldCoin_ = coin.get();
        heldCoin_->pickCoin();
        heldCoin_->setPosition(p);
        playCoinByName(heldCoin_->getCoinName());
        break;
    }
    // The touch is claimed even when it hits no coin, so its end still reaches endTouch, which
    // sends stray coins home.
    return true;
}

void CandyFactory::onTouchMoved(Touch* touch, Event*) {
    if (heldCoin_ && !heldCoin_->getIsExploded())
        heldCoin_->setPosition(middle_->convertToNodeSpace(touch->getLocation()));
}

void CandyFactory::onTouchEnded(Touch* touch, Event*) {
    if (heldCoin_ && heldCoin_->isVisible() && !heldCoin_->getIsExploded())
        heldCoin_->setPosition(middle_->convertToNodeSpace(touch->getLocation()));
    endTouch(true);
}

void CandyFactory::onTouchCancelled(Touch*, Event*) {
    // The coin is judged where its last move left it, since the cancelled touch's own position is
    // not applied.
    endTouch(false);
}

void CandyFactory::endTouch(bool checkShown) {
    if (heldCoin_ && (!checkShown || (heldCoin_->isVisible() && !heldCoin_->getIsExploded()))) {
        heldCoin_->dropCoin();
        // A coin let go outside the zone just goes home, with no change to the bonus.
        if (isCoinInRect()) {
            if (isCoinCorrect()) {
                if (checkShown && middle_->getChildByName("tutorial")) {
                    middle_->removeChildByName("tutorial");
                    middle_->removeChildByName("tutorialLayer");
                }
                if (bubble_)
                    bubble_->setMessageToMessageNum(1);
                playVictory();
                heldCoin_->playExplodeCoin();
                heldCoin_ = nullptr;
                return;
            }
            // A wrong coin costs the whole bonus. playVictory adds one before paying, so the next
            // win is worth 10 * 2 = 20 points.
            multiplier_ = 1;
            if (auto settings = Settings::shared())
                settings->setInt(kMultiplierKey, 1);
            playTryAgain();
        }
        heldCoin_->goToReturnPoint();
        heldCoin_ = nullptr;
    }
    // Reached unless the right coin was dropped, including when none was held, so every coin is
    // released and sent to its own slot.
    for (const auto& coin : coins_) {
        coin->dropCoin();
        coin->goToReturnPoint();
    }
}

bool CandyFactory::isCoinInRect() const {
    // Any overlap counts: a coin whose touch area only dips below the board's lower edge is
    // already in.
    return heldCoin_ && heldCoin_->getTouchArea().intersectsRect(machineZone_);
}

bool CandyFactory::isCoinCorrect() const {
    return heldCoin_ && heldCoin_ == targetCoin_;
}

CFCoin* CandyFactory::pickWinningCoin() {
    if (coins_.empty())
        return nullptr;
    CFCoin* coin = coins_[size_t(std::clamp(draw(0, 3), 0, int(coins_.size()) - 1))].get();
    middle_->reorderChild(coin, 200);
    return coin;
}

void CandyFactory::handleUserTouch(const Vec2&) {}

void CandyFactory::playVictory() {
    // Pays once per round; the flag stays set until resetGame deals again.
    if (victoryShown_)
        return;
    victoryShown_ = true;
    // The raised multiplier is the one paid out: a first win from 1 makes it 2 and earns 20
    // points, the next 30.
    multiplier_ += 1;
    level_ += 1;
    CFSessionData::setMultiplier(multiplier_);
    CFSessionData::setLevel(level_);
    if (auto* multi = middle_->getChildByName<Label>("multiLabel"))
        multi->setString(bonusText(multiplier_));
    const int points = SceneManager::getPigPoints() + 10 * multiplier_;
    SceneManager::setPigPoints(points);
    SceneManager::savePigPoints();
    if (pointsLabel_)
        pointsLabel_->setSnoutlyPoints(points);
    SoundManager::playSound("coins.wav");
    // The treat's one-second trip is over before the tap prompt at 1.25 s. Without a tap the game
    // goes on by itself at 2.5 s.
    eatCandy(1);
    GameTimers::scheduleOnce(
        *this, [this](float dt) { setPromptForward(dt); }, 1.25f, kPromptKey);
    GameTimers::scheduleOnce(
        *this, [this](float dt) { nextSchedule(dt); }, 2.5f, kNextKey);
}

void CandyFactory::eatCandy(float d) {
    if (treat_ && mascot_) {
        const Vec2 m = mascot_->getPosition();
        const float mascotWidth = shownWidth(*mascot_);
        // Two legs of d / 2 each: straight down to the mascot's height, then sideways to a third
        // of its width left of its centre while shrinking to a quarter. Easing out and then in
        // slows the treat at the corner. It removes itself at the end.
        treat_->runAction(Sequence::create(
            EaseOut::create(MoveTo::create(d / 2, Vec2(treat_->getPositionX(), m.y)), 2),
            Spawn::create(EaseIn::create(MoveTo::create(d / 2, Vec2(m.x - mascotWidth / 3, m.y)), 2),
                          EaseIn::create(ScaleBy::create(d / 2, 0.25f), 2)),
            RemoveSelf::create()));
    }
    if (mascot_)
        mascot_->playEatWithFlipWithDelay(d / 2);
    if (bubble_)
        bubble_->setMessageToMessageNum(3);
}

void CandyFactory::setPromptForward(float) {
    tapToContinue_ = true;
    if (bubble_)
        bubble_->setMessageToMessageNum(4);
}

void CandyFactory::nextSchedule(float) {
    if (advanced_ || SceneManager::isLeaving(this))
        return;
    // The timer is dropped and the flag set before resetGame, which clears the flag again; a timer
    // left running after a tap would skip the new round.
    unschedule(kNextKey);
    advanced_ = true;
    // From level 1, the first win makes 2 and deals another round; the second makes 3 and leaves.
    if (level_ % 3 != 0) {
        resetGame();
        return;
    }
    // Steps past the multiple of three: 3 is stored as 4, so a visit resumed from there again ends
    // after two wins, at 6. Resuming at 3 would take three.
    level_ += 1;
    CFSessionData::setLevel(level_);
    const bool jelly = draw(0, 100) > 60;
    // Draws of 61 and up lead to runFactoryBonus, lower ones to runFactoryGrab.
    leave(jelly ? SceneManager::runFactoryBonus : SceneManager::runFactoryGrab);
}

void CandyFactory::playTryAgain() {
    SoundManager::playSound("playgamesound.mp3");
    if (bubble_)
        bubble_->setMessageToMessageNum(2);
}

// Toggles, so the pause button and the menu's "Keep Playing!" entry can share it.
void CandyFactory::showGameMenu(Node* sender) {
    if (gameMenu_)
        gameMenu_->toggle(sender);
}

void CandyFactory::toggleSound(Node*) {
    if (gameMenu_)
        gameMenu_->toggleSound();
}

void CandyFactory::toggleMusic(Node*) {
    if (gameMenu_)
        gameMenu_->toggleMusic(kMusic);
}

void CandyFactory::showHelpMenu(Node*) {
    if (helpMenu_)
        helpMenu_->setVisible(!helpMenu_->isVisible());
}

void CandyFactory::exitGame(Node*) {
    leave(SceneManager::runGames);
}

void CandyFactory::closeTutorial(Node*) {
    // Only the dimming goes here. The overlay hides itself once this returns and stays in middle_
    // until endTouch removes it by name when the right coin is dropped.
    middle_->removeChildByName("tutorialLayer");
}

void CandyFactory::onKeyReleased(KeyCode key, Event*) {
    // Back is ignored during a scene transition, so it cannot start a second change on top of the
    // running one.
    if (key != KeyCode::BACK || SceneManager::getIsTransition())
        return;
    log("Back key pressed");
    leave(SceneManager::runPreviousScene);
}

bool CandyFactory::getLeaving() const {
    return SceneManager::isLeaving(this);
}

// The first braces hold sprite sheets, the second loose picture files. The menu and the mascot's
// outfits supply their own lists, so their names are not repeated here.
ScreenPictures CandyFactory::pictures() {
    ScreenPictures list{
        {CFCoin::kSheet, Snoutly::kSheet, Snoutly::kDebrisSheet},
        {"SCFbackground.png", "SCFintro.png", "SDspeechbub.png", "menubtn.png", "snoutlycoin.png",
         // The first play's demonstration: its hand, arrows, sparkle and the okay button.
         "Hand.png", "TouchStar.png", "DemoGradientArrow.png", "DemoOutlineArrow.png",
         "DDOkayButtonUnselected.png"}};
    return list.add(GameMenu::pictures()).add(ScreenPictures{{}, Snoutly::outfitPictureFiles()});
}
