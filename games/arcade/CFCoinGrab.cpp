/*
 * Runs a timed tapping game on one screen. init() picks the target coin and builds the picture;
 * the first tap shows the instructions and the next one starts the clock and the two spawning
 * timers. Spawned pieces go into coins_, and update() starts their falls, drops those that left
 * the window and advances elapsed_. Taps go through handleUserTouch(), which changes the score and
 * candy counts. When the time is used up, gameEnd() pays the reward and half a second later
 * setGameEnded() shows the results. While menuOpen_ is set, update() holds the pieces and the
 * clock, and the spawners return at once.
 */
#include "games/arcade/CFCoinGrab.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/MenuItemLabel.h"
#include "games/arcade/ArcadeScreen.h"
#include "games/arcade/CFCoin.h"
#include "games/kit/GameMenu.h"
#include "games/kit/GameTimers.h"
#include "games/kit/MagicArrow.h"
#include "games/kit/Snoutly.h"
#include "games/kit/SpeechBubble.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

// One row per coin kind. name is the stem of both the picture and the sound file, so "dime" leads
// to dime.png and dime.mp3; value is the frame flashed where a coin was grabbed.
struct Target {
    const char* name;
    const char* plural;
    const char* value;
};
// The index is the coin kind: targetKind_ picks a row here and is also compared with getCoinNum(),
// so the rows must stay in the order of CFCoin's numbers.
constexpr Target kTargets[4] = {{"penny", "Pennies", "1cent.png"},
                                {"nickel", "Nickels", "5cent.png"},
                                {"dime", "Dimes", "10cent.png"},
                                {"quarter", "Quarters", "25cent.png"}};

std::string lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, and a plain char can be
    // negative, hence the cast.
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The pattern must hold exactly one int conversion, as the literals passed in this file do. Text
// beyond 95 characters is cut off.
std::string format(const char* pattern, int value) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The content size does not include the node's own scale, so the width on screen is the product of
// both.
float shownWidth(const Node& n) {
    return n.getContentSize().width * n.getScaleX();
}

}  // namespace

std::shared_ptr<Scene> CFCoinGrab::scene() {
    return engine::sceneHolding<CFCoinGrab>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<CFCoinGrab> CFCoinGrab::create() {
    return createNode<CFCoinGrab>();
}

int CFCoinGrab::draw(int lo, int hi) {
    // A function given through setDrawFunction() replaces the random source for the screen and for
    // the coins it creates. init() already draws the target kind, so a function set after that no
    // longer affects the choice.
    return draw_ ? draw_(lo, hi) : random_.nextInt(lo, hi);
}

std::shared_ptr<Label> CFCoinGrab::standardLabel(const std::string& text) {
    // The box is one text line high and 26% of the window wide, which fits inside the 27% wide
    // backdrops. The result can be null, and the callers check for that.
    auto label = Label::createWithTTF(text, kFont, h_ * 0.025f, Size(w_ * 0.26f, h_ * 0.025f),
                                      TextHAlignment::CENTER, TextVAlignment::TOP);
    if (label)
        label->setTextColor(Color4B::white());
    return label;
}

bool CFCoinGrab::init() {
    if (!Node::init())
        return false;
    setName(SceneManager::getCurrentSceneTitle());
    // The sheet has to be loaded before the createWithSpriteFrameName() calls below, which look
    // their pictures up by frame name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(CFCoin::kSheet);
    const Size win = Director::getInstance()->getWinSize();
    w_ = win.width;
    h_ = win.height;
    menuOpen_ = resumePending_ = false;
    soundOn_ = SoundManager::getSoundState();
    musicOn_ = SoundManager::getMusicState();
    addEvents();

    coins_.clear();
    score_ = targetsReleased_ = candies_ = 0;
    instructionsShown_ = started_ = ended_ = gameOver_ = firstTargetSet_ = false;

    // Drawn once per game. The value is 0 to 3, a valid index into kTargets and the coin kind that
    // scores.
    targetKind_ = rand() % 4;
    const Target& target = kTargets[targetKind_];
    targetName_ = target.name;
    const float coinSize = w_ * 0.2f;
    const float bar = UITools::getTopBarHeight() - UITools::getRegularBarHeight();

    if (auto background = Sprite::create("SCFgrabBG.png")) {
        // A picture with an empty size keeps its scale, because the division below would otherwise
        // be by zero.
        const Size c = background->getContentSize();
        if (c.width > 0 && c.height > 0)
            background->setScale(w_ / c.width, h_ / c.height);
        background->setPosition(w_ / 2, h_ / 2);
        addChild(background, 1);
    }
    // One sprite serves every grabbed target: it stays hidden here, and valueEffect() moves it to
    // the coin and fades it out.
    valueFlash_ = Sprite::createWithSpriteFrameName(target.value);
    if (valueFlash_) {
        NodeTools::scaleToWidth(*valueFlash_, coinSize);
        valueFlash_->setVisible(false);
        addChild(valueFlash_, 7);
    }
    const Vec2 targetPos(w_ * 0.13f, (h_ - bar) * 0.9f);
    targetPicture_ = Sprite::createWithSpriteFrameName(targetName_ + ".png");
    if (targetPicture_) {
        NodeTools::scaleToWidth(*targetPicture_, coinSize * 0.75f);
        targetPicture_->setPosition(targetPos);
        addChild(targetPicture_, 7);
    }
    pluralLabel_ = standardLabel(target.plural);
    if (pluralLabel_) {
        pluralLabel_->setPosition(targetPos.x, targetPos.y + coinSize * 0.47f);
        addChild(pluralLabel_, 7);
    }
    // Measured on the first backdrop and used again for the second, so both get the same size. It
    // stays at 1 if the first one can't be created or has no size.
    Vec2 backdropScale(1, 1);
    if (auto backdrop = Sprite::createWithSpriteFrameName("SCFppbg.png")) {
        const Size c = backdrop->getContentSize();
        if (c.width > 0 && c.height > 0)
            backdropScale = Vec2(w_ * 0.27f / c.width, w_ * 0.27f / c.height);
        backdrop->setScale(backdropScale.x, backdropScale.y);
        // Centred on the picture, but kept inside the window: it is a little wider than twice the
        // picture's distance from the edge.
        const float half = backdrop->getContentSize().width * backdropScale.x / 2;
        backdrop->setPosition(std::max(targetPos.x, half), targetPos.y);
        backdrop->setName("targetBackdrop");
        addChild(backdrop, 6);
    }
    const Vec2 scorePos(w_ * 0.87f, h_ * 0.93f);
    scoreLabel_ = standardLabel(format("Score: %d", score_));
    if (scoreLabel_) {
        scoreLabel_->setPosition(scorePos);
        addChild(scoreLabel_, 7);
    }
    timerLabel_ = standardLabel(format("Timer: %d", int(timeLimit_)));
    if (timerLabel_) {
        timerLabel_->setPosition(scorePos.x, scorePos.y - h_ * 0.025f);
        addChild(timerLabel_, 7);
    }
    if (auto backdrop = Sprite::createWithSpriteFrameName("SCFppbg.png")) {
        backdrop->setScale(backdropScale.x, backdropScale.y);
        const float half = backdrop->getContentSize().width * backdropScale.x / 2;
        // The mirror image of the left backdrop's limit. With a 400 wide window the backdrop is
        // 108 wide and half is 54: the score sits at 348, the limit is 346, so the backdrop is
        // centred on 346 and ends at the right edge.
        backdrop->setPosition(std::min(scorePos.x, w_ - half), targetPos.y);
        backdrop->setName("scoreBackdrop");
        addChild(backdrop, 6);
    }
    timesUpLabel_ = Label::createWithTTF("Time's up!", kFont, h_ * 0.05f);
    if (timesUpLabel_) {
        timesUpLabel_->setPosition(w_ / 2, h_ * 0.75f);
        timesUpLabel_->setVisible(false);
        addChild(timesUpLabel_, 15);
    }
    mascot_ = Snoutly::create();
    float mascotY = h_ * 0.1f;
    if (mascot_) {
        mascot_->setPigSize(Size(w_ * 0.4f, h_ * 0.2f));
        // Half its height puts the mascot's lower edge on the bottom of the window. The worker and
        // the bubble are placed from the same value, so it has a fallback for the case without a
        // mascot.
        mascotY = mascot_->getContentSize().height / 2;
        mascot_->setPosition(w_ - w_ * 0.4f / 2, mascotY);
        addChild(mascot_, 3);
    }
    worker_ = Sprite::createWithSpriteFrameName("SCFworker.png");
    if (worker_) {
        NodeTools::scaleToWidth(*worker_, w_ * 0.3f);
        // Starts just outside the left edge. The negative x is what tells workerEffect() to walk
        // to the right.
        worker_->setPosition(-shownWidth(*worker_) / 2, mascotY);
        worker_->setName("worker");
        addChild(worker_, 2);
    }
    if (auto item = MenuItemImage::create("menubtn.png", "menubtn.png",
                                          [this](Node* sender) { menuOptionCallback(sender); })) {
        NodeTools::scaleToWidth(*item, w_ * 0.09f);
        auto menu = Menu::create({item});
        menu->setPosition(w_ * 0.09f * 0.51f, w_ * 0.09f * 0.51f);
        // A plain pointer for the getter; the menu that holds the item is kept by this node as a
        // child.
        menuButton_ = item.get();
        addChild(menu, 7);
    }
    gameMenu_ = GameMenu::create({
        {"Keep Playing!", [this](Node* sender) { menuOptionCallback(sender); }},
        {GameMenuPiece::soundText(soundOn_), [this](Node* sender) { toggleSound(sender); }},
        {GameMenuPiece::musicText(musicOn_), [this](Node* sender) { toggleMusic(sender); }},
        {"Exit Game", [this](Node* sender) { menuExitCallback(sender); }},
    });
    if (gameMenu_)
        addChild(gameMenu_, 1000);
    // The order matters: the bubble opens with the first message, and startGame() asks for the
    // second by its number, 1.
    bubble_ =
        SpeechBubble::create({"Every so often we have to empty the coins out of the machine. Are you ready?",
                              "Grab only the " + lower(target.plural) + " and any candies you see!"});
    if (bubble_) {
        bubble_->setMessageSize(Size(w_ * 0.8f, h_ * 0.2f));
        bubble_->setSpeakerPosition("below");
        bubble_->setPosition(w_ / 2, mascotY + h_ * 0.025f * 4);
        addChild(bubble_, 10);
    }
    // The direct call sends the worker off right away, and the timer repeats the walk every 10 s.
    // One crossing takes 5.5 s (four moves of 1 s and three rests of 0.5 s), so it is over before
    // the next call.
    workerEffect();
    schedule([this](float dt) { workerEffect(dt); }, 10.0f, "workerEffect");
    return true;
}

void CFCoinGrab::addEvents() {
    // Only touch begins count; moving or lifting the finger does nothing.
    ArcadeScreen::addEvents(*this, {[this](Touch* t, Event* e) { return onTouchBegan(t, e); },
                                    {},
                                    {},
                                    {},
                                    [this](KeyCode key, Event* e) { onKeyReleased(key, e); }});
}

void CFCoinGrab::workerEffect(float) {
    if (!worker_)
        return;
    // The four moves add up to the window width plus the worker's own width. With a window of 400
    // and a worker of 120 they are 160, 100, 100 and 160, which takes him from -60 to 460, outside
    // the other edge and ready for the walk back.
    const float s = shownWidth(*worker_);
    float dir = 0;
    if (worker_->getPositionX() < 0) {
        worker_->setFlippedX(false);
        dir = 1;
    } else if (worker_->getPositionX() > w_) {
        worker_->setFlippedX(true);
        dir = -1;
    } else {
        // Still inside the window, so a walk is in progress and a second one must not be added to
        // it.
        return;
    }
    const float quarter = w_ * 0.25f;
    worker_->runAction(Sequence::create(MoveBy::create(1.0f, Vec2(dir * (quarter + s / 2), 0)),
                                        DelayTime::create(0.5f), MoveBy::create(1.0f, Vec2(dir * quarter, 0)),
                                        DelayTime::create(0.5f), MoveBy::create(1.0f, Vec2(dir * quarter, 0)),
                                        DelayTime::create(0.5f),
                                        MoveBy::create(1.0f, Vec2(dir * (quarter + s / 2), 0))));
}

// --- Start ---------------------------------------------------------------------------------------------

bool CFCoinGrab::onTouchBegan(Touch* touch, Event*) {
    if (!touch || SceneManager::isLeaving(this))
        return false;
    // Until started_ is set each tap goes to startGame(), so the first one turns to the
    // instructions and the second begins the game. With the pause menu open a tap does neither.
    if (!started_ && !menuOpen_)
        startGame();
    // gameOver_ is set when the time runs out and ended_ half a second later with the results, so
    // no coin can be taken in between and the shown score matches the reward already paid.
    if (gameOver_ || menuOpen_ || ended_)
        return false;
    handleUserTouch(touch);
    return true;
}

void CFCoinGrab::startGame() {
    // The first call just turns the bubble to the instructions and returns; started_ stays false,
    // so the next tap comes here again.
    if (!instructionsShown_) {
        if (bubble_)
            bubble_->setMessageToMessageNum(1);
        instructionsShown_ = true;
        return;
    }
    started_ = true;
    if (soundOn_)
        grabThe();
    if (bubble_)
        bubble_->setVisible(false);
    // update() is scheduled here and not in init(), so the time spent reading the bubble does not
    // count against the player.
    scheduleUpdate();
    schedule([this](float dt) { makeWinner(dt); }, 4.0f, "makeWinner");
    schedule([this](float dt) { makeCoinRow(dt); }, 0.6f, "makeCoinRow");
}

void CFCoinGrab::grabThe() {
    SoundManager::playSound("grabthe.mp3");
    // The name of the target follows half a second later, so that the two clips are heard one
    // after the other.
    GameTimers::scheduleOnce(
        *this, [this](float dt) { playWinCoin(dt); }, 0.5f, "playWinCoin");
}

void CFCoinGrab::playWinCoin(float) {
    SoundManager::playSound(targetName_ + ".mp3");
}

// --- Pieces --------------------------------------------------------------------------------------------

float CFCoinGrab::chooseColumn() {
    // For a 400 wide window this is 0 to 323 plus 40, so the centre lies between 40 and 363.
    float x = float(rand() % int(w_ * 0.81f)) + w_ * 0.1f;
    for (const auto& coin : coins_) {
        const Size c = coin->getContentSize();
        // A coin counts as in the way when its centre is less than one width from x and less than
        // one height from the starting line h_.
        if (std::fabs(coin->getPositionX() - x) < c.width &&
            std::fabs(coin->getPositionY() - h_) < c.height) {
            // For a coin in the right half at 300 and 80 wide, m is 220 and the new x is 40 to
            // 259. For one in the left half at 100, m is 20 and x is 180 to 199. The lower limit
            // of 1 keeps the modulo valid when the coin is nearer to the left edge than its own
            // width.
            const int m = std::max(1, int(coin->getPositionX() - c.width));
            const int r = rand() % m;
            x = coin->getPositionX() >= w_ / 2 ? float(r) + w_ * 0.1f
                                               : float(r) + coin->getPositionX() + c.width;
        }
    }
    return x;
}

void CFCoinGrab::makeWinner(float) {
    // With a 20 s limit nothing new is released once more than 16 s have passed. The timer keeps
    // firing while the pause menu is open, so the check for it has to be here.
    if (menuOpen_ || timeLimit_ - elapsed_ < kQuietSeconds)
        return;
    const float x = chooseColumn();
    const std::string side = rand() % 2 == 1 ? "back" : "front";
    // Adds a coin of the target kind on every tick, so targets turn up whatever makeCoinRow()
    // happens to draw. The lambda captures this, so the coin must not call it after the screen is
    // gone.
    auto coin = CFCoin::create(targetKind_, side, [this](int lo, int hi) { return draw(lo, hi); });
    if (!coin)
        return;
    coin->setPosition(x, h_);
    coin->setTag(targetKind_);
    addChild(coin, 4);
    // Just one coin per game gets the arrow: the first target released, whether it comes from here
    // or from makeCoin(). The flag stays set after that coin is gone, so no later one takes its
    // place.
    if (!firstTargetSet_) {
        firstTarget_ = coin.get();
        firstTargetSet_ = true;
    }
    ++targetsReleased_;
    coins_.push_back(coin);
}

void CFCoinGrab::makeCoinRow(float) {
    if (menuOpen_ || timeLimit_ - elapsed_ < kQuietSeconds)
        return;
    // One to three pieces per tick, and each picks its own column after the previous one has been
    // added to coins_.
    const int n = draw(1, 3);
    for (int i = 0; i < n; ++i) makeCoin(i);
}

CFCoin* CFCoinGrab::makeCoin(int) {
    if (ended_)
        return nullptr;
    // The draws come in a fixed order: kind, column, candy chance, side. A scripted draw function
    // depends on it, so keep the order when changing this.
    const int a = rand();
    const float x = chooseColumn();
    const int p = rand() % 100;
    // p is 0 to 99, so 90 and above gives a candy one time in ten. Otherwise a picks the coin: a
    // draw of 7 gives 7 % 4 = 3, a quarter.
    const int kind = p > 89 ? CFCoin::kBonus : a % 4;
    int z = 3;
    if (kind == targetKind_) {
        ++targetsReleased_;
        // Targets and candies are drawn in front of the other coins, which stay at 3.
        z = 4;
    } else if (kind == CFCoin::kBonus) {
        z = 4;
    }
    const std::string side = rand() % 2 == 1 ? "back" : "front";
    auto coin = CFCoin::create(kind, side, [this](int lo, int hi) { return draw(lo, hi); });
    if (!coin)
        return nullptr;
    coin->setPosition(x, h_);
    coin->setTag(kind);
    addChild(coin, z);
    if (kind == targetKind_ && !firstTargetSet_) {
        firstTarget_ = coin.get();
        firstTargetSet_ = true;
    }
    coins_.push_back(coin);
    return coin.get();
}

float CFCoinGrab::fallSeconds(const CFCoin& coin) const {
    if (coin.getCoinNum() == CFCoin::kBonus)
        return 3.0f;
    // With 20 s on the clock the faster fall starts at 13.2 s: 13 s gives 0.65 and 5.5 s, 14 s
    // gives 0.7 and 4.5 s. The time is taken when a fall starts, so pieces already falling keep
    // theirs.
    return elapsed_ / timeLimit_ < 0.66f ? 5.5f : 4.5f;
}

void CFCoinGrab::moveAllCoins() {
    // Works on a copy because removeCoin() erases from coins_ during the loop. The copy also holds
    // a reference to each coin until the loop is done.
    const auto list = coins_;
    for (const auto& coin : list) {
        if (coin->getIsActivated()) {
            if (pastEdge(*coin)) {
                removeCoin(coin.get());
                coin->setVisible(false);
                if (coin.get() == firstTarget_ && arrow_)
                    arrow_->setVisible(false);
            }
            continue;
        }
        // The arrow has to exist before moveCoin() runs for this coin, since that call also starts
        // the arrow's fall.
        if (coin.get() == firstTarget_ && !arrow_) {
            arrow_ = MagicArrow::create("RIGHT", false, Color3B(255, 58, 78));
            if (arrow_) {
                const Size design = UITools::getScaleScreen();
                arrow_->setArrowSize(Size(design.width * 0.2f, design.height * 0.1f));
                arrow_->setPosition(coin->getPositionX() - coin->getContentSize().width / 2,
                                    coin->getPositionY());
                addChild(arrow_, 4);
            }
        }
        moveCoin(coin.get());
        // Marks the fall as started. Later frames then just check the coin against the bottom edge
        // and don't add a second move.
        coin->setActivated(true);
    }
}

void CFCoinGrab::moveCoin(CFCoin* coin) {
    const float fall = fallSeconds(*coin);
    // The fall ends exactly where pastEdge() becomes true: a coin 80 high stops at y = -40, and
    // the test is y <= -40.
    coin->runAction(MoveTo::create(fall, Vec2(coin->getPositionX(), -coin->getContentSize().height / 2)));
    if (coin == firstTarget_ && arrow_) {
        // Same duration and same final height as the coin, but its own x, so the arrow stays
        // beside the coin on the way down.
        arrow_->runAction(
            MoveTo::create(fall, Vec2(arrow_->getPositionX(), -coin->getContentSize().height / 2)));
        animateArrow();
    }
}

void CFCoinGrab::animateArrow(float) {
    if (!arrow_)
        return;
    const float half = arrow_->getContentSize().height * arrow_->getScaleY() / 2;
    // Each round goes up and down by the same amount and takes 1 s. Eight rounds last longer than
    // the longest coin fall of 5.5 s, so the bobbing doesn't stop early.
    arrow_->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(0, half)), MoveBy::create(0.5f, Vec2(0, -half))), 8));
}

void CFCoinGrab::removeCoin(CFCoin* coin) {
    // Takes the coin out of the list only. The node remains a child of the screen, which is why
    // callers hide it as well.
    std::erase_if(coins_, [coin](const std::shared_ptr<CFCoin>& c) { return c.get() == coin; });
}

// --- Grabbing ------------------------------------------------------------------------------------------

void CFCoinGrab::handleUserTouch(Touch* touch) {
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // The copy allows removeCoin() inside the loop and keeps the coin alive for the calls after
    // it. The loop doesn't stop at the first hit, so one tap on overlapping pieces handles each of
    // them.
    const auto list = coins_;
    for (const auto& coin : list) {
        if (!coin->isVisible() || !coin->getTouchArea().containsPoint(p))
            continue;
        if (coin->getCoinNum() == targetKind_) {
            ++score_;
            removeCoin(coin.get());
            valueEffect(coin.get());
            coin->setVisible(false);
            if (coin.get() == firstTarget_ && arrow_)
                arrow_->setVisible(false);
        } else if (coin->getCoinNum() == CFCoin::kBonus) {
            ++candies_;
            valueEffect(coin.get());
            removeCoin(coin.get());
            coin->setVisible(false);
        } else {
            // A wrong coin costs nothing: it makes a sound and goes on falling.
            SoundManager::playSound("coindrop.wav");
        }
    }
}

void CFCoinGrab::valueEffect(CFCoin* coin) {
    SoundManager::playSound("coindrop.wav");
    const bool candy = coin->getCoinNum() == CFCoin::kBonus;
    SoundManager::playSound(candy ? "gotit.mp3" : coin->getCoinName() + ".mp3");
    if (candy) {
        if (auto burst = ParticleSystem::createExplosion()) {
            burst->setSpriteFrame(CFCoin::kGlob);
            burst->setStartSize(w_ * 0.15f);
            burst->setTotalParticles(10);
            burst->setDuration(1.0f);
            burst->setEmissionRate(10);
            burst->setAutoRemoveOnFinish(true);
            burst->setPosition(coin->getPosition());
            burst->setGravity(Vec2(0, -h_ * 0.25f));
            addChild(burst, 2);
        }
        return;
    }
    if (valueFlash_) {
        // A second grab within a second finds the old fade still running. It has to be stopped, or
        // it would go on dimming the sprite at its new place.
        valueFlash_->stopAllActions();
        valueFlash_->setPosition(coin->getPosition());
        valueFlash_->setVisible(true);
        // The very short fade-in brings back the opacity that the previous fade-out took away.
        valueFlash_->runAction(Sequence::create(FadeIn::create(0.0001f), FadeOut::create(1.0f)));
    }
}

// --- The clock and the end -----------------------------------------------------------------------------

void CFCoinGrab::update(float dt) {
    // Returning here keeps elapsed_ from growing, so an open menu costs no play time. The falls
    // are actions and run by themselves, so they are paused separately.
    if (menuOpen_) {
        for (auto& coin : coins_) coin->pause();
        // The arrow rides with the first target: it stands with it.
        if (arrow_)
            arrow_->pause();
        return;
    }
    if (scoreLabel_)
        scoreLabel_->setString(format("Score: %d", score_));
    moveAllCoins();
    elapsed_ += dt;
    // Set when the menu closes. The falls continue once, on the first frame after that.
    if (resumePending_) {
        resumePending_ = false;
        for (auto& coin : coins_) coin->resume();
        if (arrow_)
            arrow_->resume();
    }
    // The cast drops the fraction: with 19.5 s left it shows 19, and a last frame that overshoots
    // to -0.02 shows 0.
    if (timerLabel_)
        timerLabel_->setString(format("Timer: %d", int(timeLimit_ - elapsed_)));
    if (timeLimit_ - elapsed_ <= 0)
        gameEnd();
}

int CFCoinGrab::accuracy(int score, int targets) {
    if (targets <= 0)
        return 0;
    // The division is done in double and then cut down: 7 of 9 targets give 7.77 and so 7, and 19
    // of 20 give 9.
    return int(double(score) / double(targets) * 10.0);
}

void CFCoinGrab::gameEnd() {
    // Keeps the reward from being added to the saved points twice.
    if (gameOver_)
        return;
    gameOver_ = true;
    SoundManager::playSound("giggle.mp3");
    // Two candies and 7 of 9 targets give 5 * 2 + 7 = 17.
    const int reward = 5 * candies_ + accuracy(score_, targetsReleased_);
    SceneManager::setPigPoints(SceneManager::getPigPoints() + reward);
    SceneManager::savePigPoints();
    // Has to come before scheduleOnce() below, which would otherwise be cancelled along with the
    // spawning and worker timers.
    unscheduleAllCallbacks();
    for (auto& coin : coins_) coin->setVisible(false);
    scheduleOnce([this](float dt) { setGameEnded(dt); }, 0.5f, "gameEnded");
}

void CFCoinGrab::setGameEnded(float) {
    // From here on menuNextCallback() accepts a tap. The layers stack up as dimming 11, panel 12,
    // results 13 and the time's up text 15.
    ended_ = true;
    if (auto dim = ColorLayer::create(Color4B(0, 0, 0, 100), w_, h_)) {
        dim->setPosition(0, 0);
        addChild(dim, 11);
    }
    if (timesUpLabel_) {
        timesUpLabel_->setVisible(true);
        timesUpLabel_->setTextColor(Color4B::white());
        timesUpLabel_->enableGlow(Color4B(255, 0, 0, 255));
    }
    const float size = h_ * 0.03f;
    // Calculated again and not stored. It equals the amount gameEnd() paid, because taps have been
    // refused since then.
    const int reward = 5 * candies_ + accuracy(score_, targetsReleased_);
    const std::string texts[3] = {
        "Final Score: " + std::to_string(score_) + "/" + std::to_string(targetsReleased_),
        "Bonus Points: " + std::to_string(5 * candies_),
        format("Great Job! \n+%d/10 Snoutly Points!", reward),
    };
    std::vector<std::shared_ptr<MenuItem>> items;
    auto next = [this](Node* sender) { menuNextCallback(sender); };
    // Every line continues on a tap, so each is at least a finger tall.
    const float finger = 0.05f * h_;
    for (const auto& text : texts) {
        auto label = Label::createWithTTF(text, kFont, size, Size(w_ * 0.8f, 0), TextHAlignment::CENTER,
                                          TextVAlignment::CENTER);
        if (!label)
            continue;
        if (label->getContentSize().height < finger)
            label->setDimensions(w_ * 0.8f, finger);
        label->setTextColor(Color4B::white());
        if (auto item = MenuItemLabel::create(label, next))
            items.push_back(item);
    }
    if (auto label = Label::createWithTTF("Tap to Continue", kFont, size * 1.5f, Size(w_ * 0.8f, size * 1.6f),
                                          TextHAlignment::CENTER, TextVAlignment::TOP)) {
        label->setTextColor(Color4B::white());
        if (auto item = MenuItemLabel::create(label, next))
            items.push_back(item);
    }
    if (auto menu = Menu::createWithArray(items)) {
        menu->alignItemsVerticallyWithPadding(size);
        menu->setPosition(w_ / 2, h_ / 2);
        resultsMenu_ = menu.get();
        addChild(menu, 13);
    }
    if (auto panel = Sprite::create("SCFgrabENDBG.png")) {
        const Size c = panel->getContentSize();
        if (c.width > 0 && c.height > 0)
            panel->setScale(w_ * 0.8f / c.width, h_ * 0.75f / c.height);
        panel->setPosition(w_ / 2, h_ / 2);
        addChild(panel, 12);
    }
}

void CFCoinGrab::menuNextCallback(Node*) {
    // ended_ is tested first, so a call before the results are up doesn't use up the one chance to
    // leave.
    if (!ended_ || !SceneManager::beginLeaving(this))
        return;
    SceneManager::runFactory();
}

// --- Pause menu and keys -------------------------------------------------------------------------------

void CFCoinGrab::menuOptionCallback(Node* sender) {
    if (!gameMenu_ || SceneManager::isLeaving(this))
        return;
    // Read before toggle() changes it. The menu button and "Keep Playing!" both come here, so
    // menuOpen_ follows the menu, and update() resumes the pieces when it was just closed.
    const bool wasOpen = gameMenu_->isMenuShown();
    gameMenu_->toggle(sender);
    menuOpen_ = !wasOpen;
    resumePending_ = wasOpen;
}

void CFCoinGrab::toggleSound(Node*) {
    if (gameMenu_)
        gameMenu_->toggleSound();
    // Read back from SoundManager after the switch; startGame() uses it to decide whether to
    // announce the target.
    soundOn_ = SoundManager::getSoundState();
}

void CFCoinGrab::toggleMusic(Node*) {
    if (gameMenu_)
        gameMenu_->toggleMusic(kMusic);
}

void CFCoinGrab::menuExitCallback(Node*) {
    if (!SceneManager::beginLeaving(this))
        return;
    unscheduleAllCallbacks();
    for (auto& coin : coins_) {
        coin->stopAllActions();
        coin->unscheduleAll();
    }
    SceneManager::backToGames();
}

void CFCoinGrab::onKeyReleased(KeyCode key, Event*) {
    // beginLeaving() stands last because it claims the exit. Another key, or a press during a
    // transition, must not reach it.
    if (key != KeyCode::BACK || SceneManager::getIsTransition() || !SceneManager::beginLeaving(this))
        return;
    log("Back key pressed");
    SceneManager::runPreviousScene();
}

// --- Helpers with no caller in the game ----------------------------------------------------------------

int CFCoinGrab::pickCoin(int) {
    return rand() % 4;
}

bool CFCoinGrab::coinCorrect(const CFCoin& coin) const {
    return coin.getCoinNum() == targetKind_;
}

bool CFCoinGrab::pastEdge(const CFCoin& coin) {
    return coin.getPositionY() <= -coin.getContentSize().height / 2;
}

void CFCoinGrab::deleteAllCoins() {
    // Hides the coins but leaves them in coins_, so the list keeps its length.
    for (auto& coin : coins_) coin->setVisible(false);
}

bool CFCoinGrab::getLeaving() const {
    return SceneManager::isLeaving(this);
}

ScreenPictures CFCoinGrab::pictures() {
    // The sheets come first, then the single pictures. The names are written out by hand, so a
    // picture newly loaded in init() needs its own entry here.
    ScreenPictures list{{CFCoin::kSheet, Snoutly::kSheet},
                        {"SCFgrabBG.png", "SDspeechbub.png", "menubtn.png"}};
    return list.add(GameMenu::pictures()).add(ScreenPictures{{}, Snoutly::outfitPictureFiles()});
}
