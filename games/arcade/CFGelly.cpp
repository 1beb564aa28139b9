/*
 * Runs a drag-and-sort game after a timed intro. init() creates hidden coins and buckets, and the
 * pigIntro steps schedule one another until pigIntroSeen() connects the touches and enables the
 * menu button. A touch then picks up a coin, carries it and, in endTouch(), compares its tag with
 * that of the bucket under it; a match takes the coin out of coins_, anything else sends it back.
 * Winning starts pigFinish(), which pays the points and leads through two more timers to the next
 * scene. The ways out share leave(), so just one of them takes effect.
 */
#include "games/arcade/CFGelly.h"

#include <algorithm>
#include <cmath>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/arcade/ArcadeScreen.h"
#include "games/arcade/CFCoin.h"
#include "games/arcade/CFGellyTutorialOverlay.h"
#include "games/arcade/CandyFactory.h"
#include "games/kit/GameMenu.h"
#include "games/kit/GameTimers.h"
#include "games/kit/Snoutly.h"
#include "games/kit/SpeechBubble.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using namespace engine;

namespace {

// The two pictures that belong to a coin kind: the bucket to drop it in and the value that floats
// up afterwards.
struct Kind {
    const char* bucket;
    const char* value;
};
// The index is the coin kind, which is also the tag on coins and buckets, so the rows must stay in
// this order.
constexpr Kind kKinds[4] = {{"SCFonecentbucket.png", "1cent.png"},
                            {"SCFfivecentsbucket.png", "5cent.png"},
                            {"SCFtencentsbucket.png", "10cent.png"},
                            {"SCFtwentyfivecentsbucket.png", "25cent.png"}};

const Kind& kindOf(int k) {
    // Out of range kinds go to the nearest row and not past the array: 7 gives row 3, -1 gives row
    // 0.
    return kKinds[std::clamp(k, 0, 3)];
}

float shownHeight(const Node& n) {
    // The content size does not include the node's own scale, so the height on screen is the
    // product of both.
    return n.getContentSize().height * n.getScaleY();
}

}  // namespace

std::shared_ptr<Scene> CFGelly::scene() {
    return engine::sceneHolding<CFGelly>(engine::IfMissing::EmptyScene);
}

std::shared_ptr<CFGelly> CFGelly::create() {
    return createNode<CFGelly>();
}

int CFGelly::draw(int lo, int hi) {
    // A function in draw_ replaces the random source for the layout, the reactions and the coins,
    // which get a lambda that calls back here.
    return draw_ ? draw_(lo, hi) : random_.nextInt(lo, hi);
}

long CFGelly::wholeSeconds() {
    // Whole seconds of a clock that never runs backwards. Differences are coarse: 12.9 and 13.1
    // become 12 and 13 and so count as one second apart.
    return long(std::floor(Clock::monotonicSeconds()));
}

bool CFGelly::init() {
    if (!Node::init())
        return false;
    setName(SceneManager::getCurrentSceneTitle());
    // Must be loaded before the createWithSpriteFrameName() calls, here and in addBucket(), which
    // look pictures up by frame name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(CFCoin::kSheet);
    soundOn_ = SoundManager::getSoundState();
    musicOn_ = SoundManager::getMusicState();
    win_ = Director::getInstance()->getWinSize();
    design_ = UITools::getScaleScreen();
    const float w = win_.width, h = win_.height, dw = design_.width, dh = design_.height;

    // The range already ends at 15; the min() keeps that limit when draw_ returns something
    // larger.
    coinCount_ = std::min(draw(5, 15), 15);
    sortedCount_ = 0;
    points_ = SceneManager::getPigPoints();
    lastReactionTime_ = 0;

    if (auto background = Sprite::create("SCFgellyBG.png")) {
        const Size c = background->getContentSize();
        if (c.width > 0 && c.height > 0)
            background->setScale(w / c.width, h / c.height);
        background->setPosition(w / 2, h / 2);
        addChild(background, 1);
    }
    // Starts hidden at a twentieth of the design size. pigIntroPartTwo() shows it and lets it grow
    // to nearly the window's width.
    jelly_ = Sprite::createWithSpriteFrameName("SCFgelly.png");
    if (jelly_) {
        const Size c = jelly_->getContentSize();
        if (c.width > 0 && c.height > 0)
            jelly_->setScale(dw * 0.05f / c.width, dh * 0.05f / c.height);
        jelly_->setPosition(w / 2, h / 2);
        jelly_->setVisible(false);
        addChild(jelly_, 3);
    }
    machine_ = Sprite::createWithSpriteFrameName("SCFcandymachine.png");
    if (machine_) {
        NodeTools::scaleToWidth(*machine_, dw);
        // Half its own height below the window's top, so its upper edge meets the edge of the
        // window.
        machine_->setPosition(w / 2, h - shownHeight(*machine_) / 2);
        machine_->setName("candyMachine");
        addChild(machine_, 4);
    }
    glob_ = Sprite::createWithSpriteFrameName(CFCoin::kGlob);
    if (glob_) {
        NodeTools::scaleToWidth(*glob_, dw * 0.1f);
        // The gum drop sits 13% of the machine's height below its centre and one layer behind it.
        // Without a machine it starts at the top of the window.
        const Vec2 m = machine_ ? machine_->getPosition() : Vec2(w / 2, h);
        glob_->setPosition(m.x, m.y - 0.13f * (machine_ ? shownHeight(*machine_) : 0));
        addChild(glob_, 3);
    }
    const float bar = UITools::getTopBarHeight() - UITools::getRegularBarHeight();
    pointsBackdrop_ = Sprite::createWithSpriteFrameName("SCFppbg.png");
    // Under the title bar's extra height, and never above the window's top edge.
    const Vec2 backdropPos(w * 0.8f, std::min(h - bar - h * 0.025f, h - h * 0.025f * 3 / 2));
    if (pointsBackdrop_) {
        const Size c = pointsBackdrop_->getContentSize();
        if (c.width > 0 && c.height > 0)
            pointsBackdrop_->setScale(dw * 0.3f / c.width, h * 0.025f * 3 / c.height);
        pointsBackdrop_->setPosition(backdropPos);
        addChild(pointsBackdrop_, 5);
    }
    pointsLabel_ = SnoutlyPointsLabel::create(points_);
    if (pointsLabel_) {
        pointsLabel_->setSPSize(Size(w * 0.25f, h * 0.025f * 1.5f));
        pointsLabel_->setPosition(backdropPos.x - w * 0.25f / 3, backdropPos.y);
        addChild(pointsLabel_, 6);
    }
    // The rest of the code picks these by position: 0 to 3 for the intro, 4 and 5 for a right
    // coin, 6 for the finale and 7 when a touch begins. Numbers 8 and 9 are written at run time,
    // so new lines must not shift the order.
    bubble_ = SpeechBubble::create(
        {"Oh boy! Here comes a gum drop!", "Hey, where's the candy?", "Oh no! My change fell out!",
         "Can you get my change out of the jelly and sort it?", "You got it!", "Right on!",
         "Hooray! You got all my change out. Now to take care of this mess!", "You can do it!"});
    if (bubble_) {
        bubble_->setMessageSize(Size(dw * 0.95f, dh * 0.17f));
        bubble_->setPosition(w / 2, 0.51f * dh * 0.17f);
        bubble_->setMessageToMessageNum(0);
        addChild(bubble_, 10);
    }
    mascot_ = Snoutly::create();
    if (mascot_) {
        mascot_->setPigSize(Size(dw * 0.4f, dh * 0.2f));
        mascot_->setPosition(w * 0.75f, h * 0.25f);
        addChild(mascot_, 2);
    }
    if (auto item = MenuItemImage::create("menubtn.png", "menubtn.png",
                                          [this](Node* sender) { toggleMenu(sender); })) {
        NodeTools::scaleToWidth(*item, dw * 0.09f);
        auto menu = Menu::create({item});
        float y = w * 0.045f;
        // On tall screens the button moves up by the bubble's centre plus half its height, so it
        // sits above the bubble and not on it.
        if (UITools::getIsTall())
            y = w * 0.045f + (bubble_ ? bubble_->getPositionY() : 0) + dh * 0.17f / 2;
        menu->setPosition(w * 0.045f, y);
        // Nothing answers during the intro.
        menu->setEnabled(false);
        menuButton_ = item.get();
        addChild(menu, 10);
    }
    gameMenu_ = GameMenu::create({
        {"Keep Playing!", [this](Node* sender) { toggleMenu(sender); }},
        {GameMenuPiece::soundText(soundOn_), [this](Node* sender) { toggleSound(sender); }},
        {GameMenuPiece::musicText(musicOn_), [this](Node* sender) { toggleMusic(sender); }},
        {"Exit Game", [this](Node* sender) { menuExitCallback(sender); }},
    });
    if (gameMenu_)
        addChild(gameMenu_, 1000);

    // setBuckets() and the loop below append to these lists, so they have to start empty.
    coins_.clear();
    buckets_.clear();
    setBuckets();
    for (int i = 0; i < coinCount_; ++i) {
        auto coin = addCoin(i);
        // addCoin() fails for lack of a jelly or a coin picture, which would fail for the next one
        // too, so the loop ends.
        if (!coin)
            break;
        coins_.push_back(coin);
    }
    GameTimers::scheduleOnce(
        *this, [this](float dt) { pigIntro(dt); }, 1.0f, "pigIntro");
    return true;
}

void CFGelly::setBuckets() {
    // Buckets go in by ascending kind. generateTutorial() relies on that when it takes entries 0
    // and 3 as the outermost two.
    for (int k = 0; k < 4; ++k)
        if (auto bucket = addBucket(k))
            buckets_.push_back(bucket);
}

std::shared_ptr<Sprite> CFGelly::addBucket(int kind) {
    auto bucket = Sprite::createWithSpriteFrameName(kindOf(kind).bucket);
    if (!bucket)
        return nullptr;
    NodeTools::scaleToWidth(*bucket, win_.width * 0.2f);
    // Each bucket is as wide as the step between centres, so they stand edge to edge. In a 400
    // wide window the centres are 80, 160, 240 and 320, and the row covers 40 to 360.
    bucket->setPosition((kind + 1) * win_.width * 0.2f, win_.height * 0.22f);
    bucket->setTag(kind);
    // Stays hidden until showCoinsBuckets() near the end of the intro.
    bucket->setVisible(false);
    addChild(bucket, 7);
    return bucket;
}

std::shared_ptr<CFCoin> CFGelly::addCoin(int) {
    if (!jelly_)
        return nullptr;
    const Size c = jelly_->getContentSize();
    // The height the jelly will have once it has grown to 98% of the window's width; now it is
    // still tiny. A 500 x 400 picture in a 400 wide window is scaled by 0.784, so full is 313.6.
    const float full = c.width > 0 ? c.height * (win_.width * 0.98f / c.width) : 0;
    // Half that height less a margin of a tenth of the design width: 156.8 - 40 gives 116, so with
    // the jelly at x = 200 the coins lie between 84 and 316. The absolute value keeps the lower
    // bound of the draws from passing the upper one.
    const int r = int(std::fabs(full * 0.5f - design_.width * 0.2f * 0.5f));
    const int jx = int(jelly_->getPositionX()), jy = int(jelly_->getPositionY());
    const int x = draw(jx - r, jx + r);
    const int y = draw(jy - r, jy + r);
    const int kind = draw(0, 3);
    const std::string side = draw(0, 1) == 1 ? "back" : "front";
    auto coin = CFCoin::create(kind, side, [this](int lo, int hi) { return draw(lo, hi); });
    if (!coin)
        return nullptr;
    coin->setPosition(float(x), float(y));
    // The tag is what endTouch() compares with the bucket's tag.
    coin->setTag(kind);
    coin->setVisible(false);
    // Remembers the starting place, where resetCoin() sends the coin after a miss or a wrong
    // bucket.
    coin->setReturnPoint(Vec2(float(x), float(y)));
    // One layer below the jelly, so the coin looks stuck inside it.
    addChild(coin, 2);
    return coin;
}

// Appends to coins_ without emptying it. init() fills the list with the same loop, so calling this
// afterwards would add a second set.
void CFGelly::setCoins() {
    for (int i = 0; i < coinCount_; ++i) {
        auto coin = addCoin(i);
        if (!coin)
            break;
        coins_.push_back(coin);
    }
}

void CFGelly::showCoinsBuckets() {
    for (auto& coin : coins_) coin->setVisible(true);
    for (auto& bucket : buckets_) bucket->setVisible(true);
}

// --- The intro -----------------------------------------------------------------------------------------

void CFGelly::pigIntro(float) {
    // Does nothing once the intro has finished. Each step sets the timer for the next, so the
    // steps can't overtake one another.
    if (introDone_)
        return;
    if (soundOn_) {
        SoundManager::playSound("playgamesound.mp3");
        SoundManager::playSound("goo.mp3");
    }
    if (bubble_)
        bubble_->setMessageToMessageNum(1);
    if (mascot_) {
        mascot_->runAction(MoveTo::create(1.5f, Vec2(win_.width / 2, win_.height * 0.4f)));
        // The turns add up to zero (-10 + 20 - 20 + 20 - 20 + 10), so the mascot ends upright. Six
        // quarter seconds fill the 1.5 s until the next step.
        mascot_->runAction(Sequence::create(RotateBy::create(0.25f, -10), RotateBy::create(0.25f, 20),
                                            RotateBy::create(0.25f, -20), RotateBy::create(0.25f, 20),
                                            RotateBy::create(0.25f, -20), RotateBy::create(0.25f, 10)));
    }
    if (glob_)
        glob_->runAction(Sequence::create(ScaleBy::create(0.5f, 1.5f), ScaleBy::create(0.5f, 0.5f),
                                          ScaleBy::create(0.5f, 3.0f)));
    if (machine_)
        machine_->runAction(Sequence::create(RotateBy::create(0.5f, -2), RotateBy::create(0.5f, 4),
                                             RotateBy::create(0.5f, -2)));
    GameTimers::scheduleOnce(
        *this, [this](float dt) { pigIntroPartTwo(dt); }, 1.5f, "pigIntroPartTwo");
}

void CFGelly::pigIntroPartTwo(float) {
    SoundManager::playSound("hair_mousse.wav");
    SoundManager::playSound("goo.mp3");
    if (bubble_)
        bubble_->setMessageToMessageNum(2);
    const float w = win_.width, h = win_.height;
    if (mascot_ && jelly_) {
        // The jelly hasn't grown yet, so this is the top of the small one. pigIntroPartThree()
        // works it out again for the full size.
        const float top = float(int(jelly_->getPositionY() + shownHeight(*jelly_) / 2));
        mascot_->runAction(MoveTo::create(1.5f, Vec2(w / 2, top)));
        // Ends with RotateTo, which sets the angle itself and so also removes any remainder of the
        // earlier turns.
        mascot_->runAction(Sequence::create(RotateBy::create(0.25f, -10), RotateBy::create(0.25f, 20),
                                            RotateBy::create(0.25f, -20), RotateBy::create(0.25f, 20),
                                            RotateBy::create(0.25f, -20), RotateTo::create(0.25f, 0)));
    }
    if (glob_)
        glob_->runAction(ScaleBy::create(1.5f, 0.25f));
    if (auto spray = ParticleSystem::createFireworks()) {
        spray->setSpriteFrame(CFCoin::kGlob);
        spray->setTotalParticles(75);
        spray->setRotation(180);
        spray->setEmissionRate(15);
        spray->setGravity(Vec2(0, h * 0.15f));
        spray->setDuration(2.5f);
        spray->setStartSize(w * 0.15f);
        spray->setAutoRemoveOnFinish(true);
        const float bottom = machine_ ? float(int(machine_->getPositionY() - shownHeight(*machine_) / 2)) : h;
        spray->setPosition(w / 2, bottom);
        addChild(spray, 3);
    }
    if (jelly_) {
        jelly_->setVisible(true);
        const float c = jelly_->getContentSize().width;
        // One factor for both axes replaces the uneven starting scale; a 500 wide picture in a 400
        // wide window gets 0.784 and becomes 392 wide. addCoin() placed the coins for this size,
        // so change both together.
        if (c > 0)
            jelly_->runAction(ScaleTo::create(1.5f, w * 0.98f / c));
    }
    GameTimers::scheduleOnce(
        *this, [this](float dt) { pigIntroPartThree(dt); }, 1.5f, "pigIntroPartThree");
}

void CFGelly::pigIntroPartThree(float) {
    SoundManager::playSound("playgamesound.mp3");
    SoundManager::playSound("goo.mp3");
    const float w = win_.width, h = win_.height;
    // The machine has done its part and moves up by a quarter of the window's height, away from
    // the playing field.
    if (machine_)
        machine_->runAction(MoveBy::create(1.5f, Vec2(0, h * 0.25f)));
    if (glob_)
        glob_->setVisible(false);
    if (mascot_ && jelly_) {
        const float top = float(int(jelly_->getPositionY() + shownHeight(*jelly_) / 2));
        mascot_->runAction(MoveTo::create(1.5f, Vec2(w / 2, top)));
        mascot_->runAction(Sequence::create(RotateBy::create(0.25f, -60), RotateBy::create(0.25f, 120),
                                            RotateBy::create(0.25f, -120), RotateBy::create(0.25f, 120),
                                            RotateBy::create(0.25f, -120), RotateTo::create(0.25f, 0)));
    }
    if (jelly_) {
        jelly_->runAction(Sequence::create(MoveBy::create(0.25f, Vec2(0, -h * 0.05f)),
                                           MoveBy::create(0.25f, Vec2(0, h * 0.05f))));
        // 0.9 * 1.112 is 1.0008, so the squeeze ends almost exactly at the old scale, even after
        // its repeat in pigIntroPartFour().
        jelly_->runAction(Sequence::create(ScaleBy::create(0.25f, 0.9f), ScaleBy::create(0.25f, 1.112f)));
    }
    GameTimers::scheduleOnce(
        *this, [this](float dt) { pigIntroPartFour(dt); }, 1.5f, "pigIntroPartFour");
}

void CFGelly::pigIntroPartFour(float) {
    SoundManager::playSound("goo.mp3");
    // Brings the mascot from behind the jelly to the front of it, though still behind the buckets
    // at 7.
    if (mascot_)
        reorderChild(mascot_.get(), 4);
    // The jelly has reached its full size by now, so the coins show up within it.
    showCoinsBuckets();
    if (bubble_)
        bubble_->setMessageToMessageNum(3);
    if (jelly_) {
        const float h = win_.height;
        jelly_->runAction(Sequence::create(MoveBy::create(0.25f, Vec2(0, -h * 0.05f)),
                                           MoveBy::create(0.25f, Vec2(0, h * 0.05f))));
        jelly_->runAction(Sequence::create(ScaleBy::create(0.25f, 0.9f), ScaleBy::create(0.25f, 1.112f)));
    }
    GameTimers::scheduleOnce(
        *this, [this](float dt) { pigIntroSeen(dt); }, 0.5f, "pigIntroSeen");
}

void CFGelly::pigIntroSeen(float) {
    // The player's name is part of the settings key, so each player gets the tutorial on the first
    // visit.
    const std::string name = CandyFactory::playerKeyName();
    auto settings = Settings::shared();
    // Without a player record there is no one to remember the lesson for.
    if (!name.empty() && settings && !settings->getBool(kTutorialPrefix + name, false)) {
        settings->setBool(kTutorialPrefix + name, true);
        generateTutorial(0);
    }
    // Input is connected last, so the intro can't be disturbed by a touch. The menu that init()
    // disabled is the button's parent node and is enabled here as well.
    addEvents();
    if (auto* menu = menuButton_ ? dynamic_cast<Menu*>(menuButton_->getParent()) : nullptr)
        menu->setEnabled(true);
    // onTouchBegan() refuses every touch until this is set.
    introDone_ = true;
}

void CFGelly::generateTutorial(float) {
    // Without coins the draw below would have an upper bound of -1, and the overlay needs
    // buckets_[3].
    if (coins_.empty() || buckets_.size() < 4)
        return;
    CFCoin* coin =
        coins_[size_t(std::clamp(draw(0, int(coins_.size()) - 1), 0, int(coins_.size()) - 1))].get();
    // The dimming goes to 98, the chosen coin and the buckets to 99 and the overlay to 100, so the
    // pieces of the lesson stay bright above the darkened screen.
    reorderChild(coin, 99);
    Vec2 target;
    for (auto& bucket : buckets_) {
        reorderChild(bucket.get(), 99);
        // Finds the bucket that accepts this coin, using the same tag comparison as endTouch().
        if (bucket->getTag() == coin->getTag())
            target = bucket->getPosition();
    }
    if (auto dim = ColorLayer::create(Color4B(0, 0, 0, 155), win_.width, win_.height)) {
        dim->setName("tutorialLayer");
        addChild(dim, 98);
    }
    if (auto overlay = CFGellyTutorialOverlay::create(
            coin->getPosition(), target, {buckets_[0]->getPosition(), buckets_[3]->getPosition()},
            [this](Node* sender) { closeTutorial(sender); })) {
        overlay->setName("tutorial");
        addChild(overlay, 100);
    }
}

void CFGelly::closeTutorial(Node*) {
    // Puts the buckets back on the layer addBucket() gave them. This runs from the overlay's
    // callback or after the first correctly sorted coin, whichever comes first.
    for (auto& bucket : buckets_) reorderChild(bucket.get(), 7);
    while (getChildByName("tutorial")) removeChildByName("tutorial");
    while (getChildByName("tutorialLayer")) removeChildByName("tutorialLayer");
}

void CFGelly::addEvents() {
    // A second set of listeners would handle every touch twice.
    if (eventsAdded_)
        return;
    eventsAdded_ = true;
    ArcadeScreen::addEvents(*this, {[this](Touch* t, Event* e) { return onTouchBegan(t, e); },
                                    [this](Touch* t, Event* e) { onTouchMoved(t, e); },
                                    [this](Touch* t, Event* e) { onTouchEnded(t, e); },
                                    [this](Touch* t, Event* e) { onTouchCancelled(t, e); },
                                    [this](KeyCode key, Event* e) { onKeyReleased(key, e); }});
}

// Calls run only if beginLeaving() grants the exit, and returns whether it did. The finale's
// timer, a tap after winning, the menu and the back key can come close together, and this keeps
// them from each switching scenes.
bool CFGelly::leave(const std::function<void()>& run) {
    if (!SceneManager::beginLeaving(this))
        return false;
    run();
    return true;
}

// --- Touches -------------------------------------------------------------------------------------------

bool CFGelly::onTouchBegan(Touch* touch, Event*) {
    // The intro and the open pause menu block the playing field, including the tap that skips the
    // finale.
    if (!introDone_ || (gameMenu_ && gameMenu_->isMenuShown()) || !touch)
        return false;
    if (won_) {
        // A tap during the finale goes straight on. The timer that later calls menuNextCallback()
        // then finds the exit taken and does nothing.
        if (leave([this] {
                if (jelly_)
                    jelly_->setVisible(false);
                SoundManager::stopAllSounds();
                SceneManager::runFactory();
            }))
            return true;
        return false;
    }
    if (SceneManager::isLeaving(this))
        return false;
    // A second finger while one carries a coin changes nothing: the carried coin stays its own.
    if (trackedTouch_ >= 0 && trackedTouch_ != touch->getId())
        return false;
    const double now = Clock::monotonicSeconds();
    // Touches that follow too quickly are dropped before any state changes, so the time of the
    // last accepted one stays the reference.
    if (now - lastTouchTime_ < kTouchGate)
        return false;
    if (bubble_)
        bubble_->setMessageToMessageNum(7);
    // Clears what the previous drag left behind. With holding_ false, handleUserTouch() looks for
    // a coin under the finger and doesn't try to move one.
    lastBucket_ = nullptr;
    heldCoin_ = nullptr;
    lastTouchTime_ = now;
    holding_ = false;
    handleUserTouch(touch);
    return true;
}

void CFGelly::onTouchMoved(Touch* touch, Event*) {
    handleUserTouch(touch);
}

void CFGelly::handleUserTouch(Touch* touch) {
    // trackedTouch_ is -1 while no coin is carried; otherwise it is the id of the finger that
    // carries one, and other fingers are ignored.
    if (!touch || (trackedTouch_ >= 0 && trackedTouch_ != touch->getId()))
        return;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // Move events come through here too, so a finger that went down beside the coins picks up the
    // first one it slides onto.
    if (!holding_) {
        // Takes the first match in list order and returns, so one finger never lifts two
        // overlapping coins.
        for (auto& coin : coins_) {
            if (!coin->getTouchArea().containsPoint(p))
                continue;
            SoundManager::playSound("goo.mp3");
            trackedTouch_ = touch->getId();
            heldCoin_ = coin.get();
            heldCoin_->pickCoin();
            holding_ = true;
            // In front of the buckets at 7, so the coin stays visible while it is held over one.
            reorderChild(heldCoin_, 8);
            if (auto burst = ParticleSystem::createExplosion()) {
                burst->setSpriteFrame(CFCoin::kGlob);
                burst->setTotalParticles(4);
                burst->setAutoRemoveOnFinish(true);
                burst->setDuration(1.0f);
                burst->setStartSize(win_.width * 0.1f);
                burst->setEndSize(win_.width * 0.02f);
                burst->setGravity(Vec2(0, -win_.width * 0.1f));
                burst->setStartColor(Color4B(236, 0, 140, 255));
                burst->setPosition(heldCoin_->getPosition());
                addChild(burst, 10);
            }
            if (soundOn_)
                SoundManager::playSound(heldCoin_->getCoinName() + ".mp3");
            heldCoin_->setPosition(p);
            return;
        }
        heldCoin_ = nullptr;
        lastBucket_ = nullptr;
        return;
    }
    if (!heldCoin_)
        return;
    // The test uses the coin's place from the previous event. The coin follows as long as the
    // finger is still on it; a jump past its touch area in one step loses it.
    if (heldCoin_->getTouchArea().containsPoint(p)) {
        heldCoin_->setPosition(p);
        return;
    }
    // The finger ran off the coin: it goes back to its place.
    holding_ = false;
    heldCoin_->dropCoin();
    resetCoin(heldCoin_);
    // No finger owns a coin any more, so the same one can pick up a coin again on its next move
    // without being lifted.
    trackedTouch_ = -1;
    heldCoin_ = nullptr;
    lastBucket_ = nullptr;
}

void CFGelly::onTouchEnded(Touch* touch, Event*) {
    endTouch(touch);
}

// Handled like a normal release: a coin above its bucket still counts, and any other goes home
// instead of hanging in the air.
void CFGelly::onTouchCancelled(Touch* touch, Event*) {
    endTouch(touch);
}

void CFGelly::endTouch(Touch* touch) {
    holding_ = false;
    if (!heldCoin_ || (trackedTouch_ >= 0 && (!touch || touch->getId() != trackedTouch_)))
        return;
    trackedTouch_ = -1;
    // The members are cleared first and the work goes on with a local pointer, so the state is
    // ready for the next touch on every path out of here.
    CFCoin* coin = heldCoin_;
    heldCoin_ = nullptr;
    coin->dropCoin();
    // The coin's centre decides, not the finger. On success lastBucket_ points to the bucket that
    // was hit, so the code below can use it without a check.
    if (!isInBucket(coin->getPosition())) {
        resetCoin(coin);
        return;
    }
    const long now = wholeSeconds();
    if (lastBucket_->getTag() == coin->getTag()) {
        // Takes the coin out of coins_, so the pointer isn't used after this call on this path.
        correctEffect(coin);
        ++sortedCount_;
        if (getChildByName("tutorial"))
            closeTutorial(nullptr);
        if (isGameWon()) {
            won_ = true;
            pigFinish();
            return;
        }
        // Holds back just the sound and the flip when coins are sorted in quick succession; the
        // coin itself has already been counted.
        if (now - lastReactionTime_ > kReactionGate) {
            SoundManager::playSound("coins.wav");
            if (mascot_)
                mascot_->playFlip();
            lastReactionTime_ = now;
        }
        return;
    }
    // The coin always goes back; only the mascot's reaction is limited by the gate.
    resetCoin(coin);
    if (now - lastReactionTime_ > kReactionGate) {
        coinWrong();
        lastReactionTime_ = now;
    }
}

bool CFGelly::isInBucket(const Vec2& point) {
    for (auto& bucket : buckets_) {
        // Set before the test, so on a hit it names the right bucket. correctEffect(),
        // incorrectEffect() and pigFinishPartTwo() read it later. After a miss it is merely the
        // last bucket tried.
        lastBucket_ = bucket.get();
        if (bucket->getBoundingBox().containsPoint(point))
            return true;
    }
    return false;
}

void CFGelly::resetCoin(CFCoin* coin) {
    if (!coin)
        return;
    // Back to the place from addCoin() and to layer 2, behind the jelly again.
    coin->goToReturnPoint();
    reorderChild(coin, 2);
}

void CFGelly::resetAllCoins() {
    for (auto& coin : coins_) resetCoin(coin.get());
}

// These four take the position as the node's centre and cut the result to a whole number: x = 100
// with a width of 50 at scale 0.5 gives 87.5 and so 87.
int CFGelly::getLeftSide(const Node& s) {
    return int(s.getPositionX() - s.getContentSize().width * s.getScaleX() / 2);
}
int CFGelly::getRightSide(const Node& s) {
    return int(s.getPositionX() + s.getContentSize().width * s.getScaleX() / 2);
}
int CFGelly::getTopSide(const Node& s) {
    return int(s.getPositionY() + s.getContentSize().height * s.getScaleY() / 2);
}
int CFGelly::getBotSide(const Node& s) {
    return int(s.getPositionY() - s.getContentSize().height * s.getScaleY() / 2);
}

// --- Reactions -----------------------------------------------------------------------------------------

void CFGelly::flashValue(const std::string& frame, const Vec2& at, bool red) {
    auto value = Sprite::createWithSpriteFrameName(frame);
    if (!value)
        return;
    NodeTools::scaleToWidth(*value, win_.width * 0.2f);
    value->setPosition(at);
    if (red)
        value->setColor(Color3B(255, 0, 0));
    addChild(value, 10);
    // The picture has faded after 1 s but rises for 2 s, and RemoveSelf then takes it off the
    // screen. Each call makes its own sprite, so several can float at once.
    value->runAction(Sequence::create(FadeIn::create(0.0001f), FadeOut::create(1.0f)));
    value->runAction(
        Sequence::create(MoveBy::create(2.0f, Vec2(0, win_.height * 0.2f)), RemoveSelf::create()));
}

void CFGelly::correctEffect(CFCoin* coin) {
    SoundManager::playSound("coindrop.wav");
    if (bubble_)
        bubble_->setMessageToMessageNum(draw(0, 1) == 1 ? 4 : 5);
    coin->playExplodeCoin();
    // The value rises from the bucket, where the player is looking, and not from the coin's exact
    // place.
    flashValue(kindOf(coin->getCoinNum()).value,
               lastBucket_ ? lastBucket_->getPosition() : coin->getPosition(), false);
    coin->setVisible(false);
    // Held until the end of the function, past the erase that drops the list's reference to the
    // coin.
    auto keep = coin->self();
    std::erase_if(coins_, [coin](const std::shared_ptr<CFCoin>& c) { return c.get() == coin; });
}

void CFGelly::coinRight() {
    SoundManager::playSound("coins.wav");
    if (mascot_)
        mascot_->playFlip();
}

void CFGelly::coinWrong() {
    SoundManager::playSound("slidewhistle.wav");
    if (mascot_)
        mascot_->playShake();
    // Reads lastBucket_, so isInBucket() must have found a bucket before this is called.
    incorrectEffect();
}

void CFGelly::incorrectEffect() {
    if (!lastBucket_)
        return;
    // The kind is that of the bucket, not of the coin: a dime dropped on the nickels brings up
    // "That's not a nickel!" and a red 5 cent picture.
    const int kind = lastBucket_->getTag();
    const std::string name = CFCoin::coinName(kind);
    const Vec2 at = lastBucket_->getPosition();
    SoundManager::playSound("goo.mp3");
    const std::string text =
        draw(0, 1) == 1 ? "That's not a " + name + "!" : "It looked like a " + name + " to me too!";
    if (bubble_) {
        // Message 8 isn't part of the list given in init(); it has to be written before the bubble
        // can switch to it.
        bubble_->setMessageNumToMessage(8, text);
        bubble_->setMessageToMessageNum(8);
    }
    if (auto flower = ParticleSystem::createFlower()) {
        flower->setTotalParticles(4);
        flower->setAutoRemoveOnFinish(true);
        flower->setGravity(Vec2(0, -win_.height));
        flower->setDuration(2.0f);
        flower->setStartSize(win_.width * 0.12f);
        flower->setStartColor(Color4B(255, 0, 0, 255));
        flower->setSpriteFrame(CFCoin::kGlob);
        flower->setPosition(at);
        addChild(flower, 4);
    }
    flashValue(kindOf(kind).value, at, true);
}

// --- The finale ----------------------------------------------------------------------------------------

void CFGelly::pigFinish() {
    // Guards the payment below, which must happen once per game.
    if (finished_)
        return;
    finished_ = true;
    SoundManager::playSound("trumpets.wav");
    // The id is kept because pigFinishPartTwo() stops this sound before the eating noise starts.
    finishSoundId_ = SoundManager::playSound("vacuum_cleaner_1.mp3");
    // points_ was read in init(), and the sum replaces the stored total; it is not added to it.
    points_ += kFinalePoints;
    SceneManager::setPigPoints(points_);
    SceneManager::savePigPoints();
    const float w = win_.width, h = win_.height;
    if (mascot_) {
        // Ends movements still in progress, which would otherwise pull against the new ones.
        mascot_->stopAllActions();
        mascot_->runAction(Sequence::create(RotateTo::create(0.5f, -90), DelayTime::create(0.5f),
                                            RotateTo::create(0.5f, 0)));
        mascot_->runAction(MoveTo::create(1.0f, Vec2(w / 2, h * 0.35f)));
        mascot_->playEatCandy();
    }
    if (jelly_)
        jelly_->runAction(Spawn::create(ScaleBy::create(1.0f, 0.25f),
                                        MoveTo::create(1.0f, Vec2(w / 2, h * 0.25f)), FadeOut::create(1.0f)));
    if (bubble_)
        bubble_->setMessageToMessageNum(6);
    GameTimers::scheduleOnce(
        *this, [this](float dt) { pigFinishPartTwo(dt); }, 1.5f, "pigFinishPartTwo");
}

void CFGelly::pigFinishPartTwo(float) {
    SoundManager::stopSoundWithTag(finishSoundId_);
    SoundManager::playSound("omnomnom.mp3");
    const float w = win_.width, h = win_.height;
    if (auto burst = ParticleSystem::createExplosion()) {
        // The sprite is just a way to get at the texture. If the picture can't be loaded, the
        // burst keeps its default look.
        if (auto texture = Sprite::create("snoutlycoin.png"))
            burst->setTexture(texture->getTexture());
        burst->setTotalParticles(4);
        burst->setAutoRemoveOnFinish(true);
        burst->setDuration(2.0f);
        burst->setStartSize(w * 0.12f);
        burst->setStartColor(Color4B(255, 186, 0, 255));
        // The coins burst from the bucket that took the last one, or from the middle of the window
        // if none is known.
        burst->setPosition(lastBucket_ ? lastBucket_->getPosition() : Vec2(w / 2, h / 2));
        addChild(burst, 5);
    }
    if (mascot_) {
        mascot_->runAction(RotateTo::create(0.2f, 0));
        mascot_->runAction(MoveTo::create(0.5f, Vec2(w / 2, h * 0.35f)));
    }
    if (bubble_) {
        bubble_->setMessageNumToMessage(9, "Yum! Next!");
        bubble_->setMessageToMessageNum(9);
    }
    GameTimers::scheduleOnce(
        *this, [this](float dt) { menuNextCallback(dt); }, 1.5f, "menuNextCallback");
}

void CFGelly::menuNextCallback(float) {
    // Does nothing if the player has already left by tapping, by the menu or with the back key.
    leave([] {
        SoundManager::stopAllSounds();
        SceneManager::runFactory();
    });
}

// --- Pause menu and keys -------------------------------------------------------------------------------

void CFGelly::toggleMenu(Node* sender) {
    SoundManager::playSound("menuclickv3.mp3");
    if (gameMenu_)
        gameMenu_->toggle(sender);
}

void CFGelly::toggleSound(Node*) {
    if (gameMenu_)
        gameMenu_->toggleSound();
    // Read back after the switch; it decides whether handleUserTouch() speaks the coin's name.
    soundOn_ = SoundManager::getSoundState();
}

void CFGelly::toggleMusic(Node*) {
    if (gameMenu_)
        gameMenu_->toggleMusic(kMusic);
}

void CFGelly::menuExitCallback(Node*) {
    leave(SceneManager::runGames);
}

void CFGelly::onKeyReleased(KeyCode key, Event*) {
    // Both tests come before leave(), so other keys and presses during a transition don't use up
    // the exit.
    if (key != KeyCode::BACK || SceneManager::getIsTransition())
        return;
    log("Back key pressed");
    leave(SceneManager::runPreviousScene);
}

bool CFGelly::getLeaving() const {
    return SceneManager::isLeaving(this);
}

ScreenPictures CFGelly::pictures() {
    // The sheets come first, then the single pictures, among them the one pigFinishPartTwo() needs
    // for its burst. A picture newly loaded by this screen has to be added by hand.
    ScreenPictures list{{CFCoin::kSheet, Snoutly::kSheet},
                        {"SCFgellyBG.png", "SDspeechbub.png", "menubtn.png", "snoutlycoin.png"}};
    return list.add(GameMenu::pictures()).add(ScreenPictures{{}, Snoutly::outfitPictureFiles()});
}
