/*
 * Runs a timed throwing game: a swipe from the strip at the bottom throws a crumpled paper, and a
 * paper that falls into the trash can scores. layOut must run first, since it builds the nodes and
 * sets the measures that update and the throw code read. Each frame update moves the game from the
 * countdown through play to the end, when the score is added to the pig points and the chores
 * scene opens. A paper goes from ready_ to held_ when touched, to thrown_ on release, and back to
 * ready_ through refill once its tag says it scored or missed. Its z-order during the fall decides
 * whether it can score.
 */
#include "screens/chores/TrashShootOutScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "api/PlayerData.h"
#include "core/CircleMaths.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/ScapeBackgroundScroller.h"

using namespace engine;

namespace {

constexpr const char* kFont = "DigitalICG.ttf";
const Color4B kDigitGreen(140, 198, 61, 255);
// Serves both as the scoreboard's z-order and as the queue priority of the high score save, so a
// change here affects both.
constexpr int kBackground = 2;

// The pattern must take exactly one int. snprintf cuts longer output to fit the buffer and still
// terminates it.
std::string format(const char* fmt, int value) {
    char text[64];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

}  // namespace

std::shared_ptr<Scene> TrashShootOutScene::scene() {
    auto scene = Scene::create();
    auto game = create();
    if (!scene || !game)
        return nullptr;
    scene->addChild(game);
    return scene;
}

std::shared_ptr<TrashShootOutScene> TrashShootOutScene::create() {
    return createNode<TrashShootOutScene>();
}

bool TrashShootOutScene::init() {
    if (!Node::init())
        return false;
    layOut();
    // The best as it stood before this game; updatePoints compares the final score with it.
    best_ = getHighScore();
    scheduleUpdate();
    addEvents();
    return true;
}

void TrashShootOutScene::layOut() {
    SoundManager::playMusic("Gaslamp Funworks.mp3");
    auto& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("ChoreIcons.plist");
    frames.addSpriteFramesWithFile("ChoresUISpriteSheet.plist");
    frames.addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");

    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    const Size D = UITools::getScaleScreen();
    // J is the height of one score line. The scoreboard is 4.5 J plus a small margin high, which
    // leaves room for its four lines.
    const float J = 0.035f * D.height;
    setContentSize(win);

    background_ = ScapeBackgroundScroller::create(Color4B(127, 80, 151, 255));
    if (background_)
        addChild(background_, 0);

    backboard_ = NodeTools::frameOrEmpty("KidChoresBackboard.png");
    backboard_->setName("backBoardSprite");
    NodeTools::scaleToWidth(*backboard_, 0.55f * D.width);
    backboard_->setPosition(0.5f * W, 0.66f * H);
    addChild(backboard_, kBackboardZ);
    const Rect boardBox = backboard_->getBoundingBox();

    can_ = NodeTools::frameOrEmpty("KidChoresTrashCan.png");
    NodeTools::scaleToWidth(*can_, 0.8f * boardBox.size.width);
    // Anchored at its top edge, so the can's y position is its rim. The glow, canBottom and
    // throwBallWith all depend on that.
    can_->setAnchorPoint(Vec2(0.5f, 1.f));
    can_->setPosition(backboard_->getPositionX(), backboard_->getPositionY() - 0.4f * boardBox.size.height);
    addChild(can_, kCanZ);
    const Size canShown = can_->getBoundingBox().size;
    const float canBottom = can_->getPositionY() - canShown.height;

    canGlow_ = NodeTools::pictureOrEmpty("KidChoresTrashCanGlow.png");
    NodeTools::scaleToWidth(*canGlow_, 0.98f * canShown.width);
    canGlow_->setAnchorPoint(Vec2(0.5f, 0.f));
    canGlow_->setPosition(can_->getPositionX(),
                          can_->getPositionY() - 0.3f * canGlow_->getBoundingBox().size.height);
    // The glow is invisible until playScoreFlash fades it in, and sits one layer behind the can.
    canGlow_->setOpacity(0);
    addChild(canGlow_, kCanZ - 1);

    auto lid = NodeTools::frameOrEmpty("KidChoresTrashCanLid.png");
    lid->setScale(can_->getScaleX());
    const Size lidShown = lid->getBoundingBox().size;
    lid->setPosition(can_->getPositionX() + canShown.width / 2 + lidShown.width / 2,
                     canBottom + lidShown.height / 2);
    addChild(lid, 5);

    // The can's own picture, blackened and squashed to a twentieth of the can's height, serves as
    // the shadow on the floor.
    auto shadow = NodeTools::frameOrEmpty("KidChoresTrashCan.png");
    shadow->setColor(Color3B(0, 0, 0));
    shadow->setOpacity(125);
    NodeTools::stretchTo(*shadow, 0.55f * D.width, 0.05f * canShown.height);
    shadow->setPosition(backboard_->getPositionX() + 0.25f * boardBox.size.width, canBottom);
    addChild(shadow, kBackboardZ);
    // The shadow's middle is the floor line: calcVelocity scales swipes by it and throwBallWith
    // derives its landing heights from it.
    floorY_ = shadow->getPositionY();

    auto prompt = NodeTools::pictureOrEmpty("ChoresMiniGamePrompt.png");
    NodeTools::scaleToWidth(*prompt, 0.95f * D.width);
    prompt->setPosition(0.5f * W, shadow->getPositionY() - 0.55f * prompt->getBoundingBox().size.height);
    addChild(prompt, kBackboardZ);

    auto floorBand = ColorLayer::create(Color4B(88, 89, 91, 255), W, 0.4f * H);
    floorBand->setPosition(0, 0);
    addChild(floorBand, 3);

    const Size boardSize(0.5f * D.width, 0.02f * D.height + 4.5f * J);
    auto scoreboard = NineSlice::createWithSpriteFrameName("KidsChoresScoreBoard.png", Rect(0, 0, 176, 43));
    Vec2 boardAt(0.5f * W, boardBox.getMaxY() + boardSize.height / 2);
    // The labels are placed from boardAt and not from this node, so they are laid out even when
    // the board picture can't be made.
    if (scoreboard) {
        scoreboard->setContentSize(boardSize);
        scoreboard->setAnchorPoint(Vec2::anchorMiddle());
        scoreboard->setPosition(boardAt);
        addChild(scoreboard, kBackground);
    }

    // Each score line is left-aligned in a box of 0.95 the board's width, one line high; a text too
    // wide for it shrinks rather than wrapping onto the line below.
    labelWidth_ = 0.95f * boardSize.width;
    auto makeLabel = [&](const std::string& text, const Vec2& at) {
        // Created empty so that setLine sees a changed text and applies the shrink to the first
        // one too. The label stays hidden until GSstartGame.
        auto label = Label::createWithTTF("", kFont, J);
        label->setTextColor(kDigitGreen);
        label->setAnchorPoint(Vec2(0.f, 0.5f));
        label->setPosition(at.x - labelWidth_ / 2, at.y);
        label->setVisible(false);
        addChild(label, kBackground + 1);
        setLine(*label, text);
        return label;
    };
    timeLabel_ = makeLabel(format("Time: %d", gameLength_),
                           Vec2(boardAt.x, boardAt.y + 0.4f * boardSize.height - 0.55f * J));
    scoreLabel_ = makeLabel("Score: 0", Vec2(boardAt.x, timeLabel_->getPositionY() - J));
    bestLabel_ =
        makeLabel(format("HiScore: %d", getHighScore()), Vec2(boardAt.x, scoreLabel_->getPositionY() - J));
    accuracyLabel_ = makeLabel("Accuracy: 100%", Vec2(boardAt.x, bestLabel_->getPositionY() - J));

    countdownLabel_ = Label::createWithTTF("3", kFont, 3 * J);
    countdownLabel_->setTextColor(kDigitGreen);
    countdownLabel_->setPosition(boardAt);
    addChild(countdownLabel_, 20);

    banner_ = NodeTools::pictureOrEmpty("YouDidItBanner.png");
    NodeTools::scaleToHeight(*banner_, 0.5f * boardSize.height);
    // Parked beyond the right edge until GSendGame sends it across.
    banner_->setPosition(W + banner_->getBoundingBox().size.width, boardAt.y - boardSize.height);
    addChild(banner_, 12);

    for (int i = 0; i < paperCount_; ++i) {
        auto paper = NodeTools::frameOrEmpty("CrumpledPaper.png");
        NodeTools::scaleToWidth(*paper, 0.2f * D.width);
        paper->setPosition(0.5f * W, 0.2f * D.width);
        paper->setTag(kMoving);
        // All papers lie on one spot. The first gets the highest z, paperCount_ + 11, and the last
        // gets 12, so the front of ready_ is the one seen on top and the one a touch takes. All of
        // them lie above the strip at 9 and the shade at 10.
        addChild(paper, paperCount_ + 11 - i);
        ready_.push_back(paper);
    }

    auto strip = ColorLayer::create(Color4B(88, 89, 91, 255), W, 0.4f * D.width);
    // onTouchBegan looks the strip up by this name to get the height of its touch zone.
    strip->setName("grayBox");
    strip->setPosition(0, 0);
    addChild(strip, 9);

    auto shade = NodeTools::frameOrEmpty("ShadowForeground.png");
    shade->setAnchorPoint(Vec2(0, 0));
    NodeTools::stretchTo(*shade, W, 0.4f * D.width);
    shade->setPosition(0, 0);
    addChild(shade, 10);

    if (!ready_.empty()) {
        // The papers are alike, so the first one gives the values for all; refill uses them to
        // restore a used paper. A start scale of 0.4 gives 0.2 in flight and 0.25 after a bounce.
        restPosition_ = ready_.front()->getPosition();
        startScale_ = ready_.front()->getScaleX();
        flightScale_ = 0.5f * startScale_;
        bounceScale_ = 0.625f * startScale_;
    }
    scoreLabels_ = {timeLabel_, accuracyLabel_, scoreLabel_, bestLabel_};
}

void TrashShootOutScene::setLine(Label& label, const std::string& text) const {
    // update calls this every frame, so an unchanged text returns before any layout work.
    if (label.getString() == text)
        return;
    label.setString(text);
    // Back to full size first, or a short text would keep the shrink of a longer one before it.
    label.setScale(1.f);
    label.scaleDownToWidth(labelWidth_);
}

// ---- Game data ----

int TrashShootOutScene::getHighScore() const {
    auto dm = DataManager::getInstance();
    const std::string text = dm ? dm->getGameDataByGameAndKey(kGame, kKey) : "";
    // A missing entry counts as 0, and so does text without a leading number, for which strtol
    // returns 0.
    if (text.empty())
        return 0;
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

void TrashShootOutScene::setNewHighScore() {
    auto dm = DataManager::getInstance();
    const auto player = dm ? dm->getCurrentPlayer() : nullptr;
    if (!player)
        return;  // the best belongs to a child: none, no save
    dm->queueDataAction(DM_ACTION(updateGame), {player->playername, kGame, kKey, format("%d", score_)},
                        kBackground);
}

void TrashShootOutScene::incrementScore() {
    // The score grows only in steps of pointsPerPaper_, which lets update get the number of hits
    // back by division.
    score_ += pointsPerPaper_;
    setLine(*scoreLabel_, format("Score: %d", score_));
}

void TrashShootOutScene::playScoreFlash() {
    SoundManager::playSound("ReadySetSound.mp3");
    canGlow_->runAction(Sequence::create(EaseOut::create(FadeIn::create(0.2f), 2.f),
                                         EaseIn::create(FadeOut::create(0.2f), 2.f)));
}

// ---- The clock ----

void TrashShootOutScene::GSstartGame() {
    // Keeps a second call from restarting play.
    if (gameState_ == Playing)
        return;
    gameState_ = Playing;
    for (const auto& label : scoreLabels_) label->setVisible(true);
}

void TrashShootOutScene::GSendGame() {
    // Without this guard another call would launch the banner again and schedule the points a
    // second time.
    if (gameState_ == Ended)
        return;
    SoundManager::playSound("trumpets.wav");
    if (SoundManager::getMusicState())
        SoundManager::stopMusic();
    gameState_ = Ended;
    const Size bannerSize = banner_->getBoundingBox().size;
    banner_->setRotation(15);
    // The crossing takes 5 seconds, the same as the two arcs of 2.5 seconds. The tilt goes from 15
    // degrees through 0 at the middle to -15.
    banner_->runAction(Spawn::create(
        MoveTo::create(5.f, Vec2(-bannerSize.width, banner_->getPositionY())),
        Sequence::create(
            Spawn::create(MoveBy::create(2.5f, Vec2(0, bannerSize.height)), RotateBy::create(2.5f, -15.f)),
            Spawn::create(MoveBy::create(2.5f, Vec2(0, -bannerSize.height)),
                          RotateBy::create(2.5f, -15.f)))));
    // Waits as long as the banner's crossing. Papers still in the air can score in the meantime,
    // since scoringPass keeps running after the end.
    scheduleOnce([this](float dt) { updatePoints(dt); }, 5.f, "updatePoints");
}

void TrashShootOutScene::updatePoints(float) {
    SceneManager::setPigPoints(SceneManager::getPigPoints() + score_);
    SceneManager::savePigPoints();
    // The points are added in any case, but the high score is saved only when beaten; equalling it
    // saves nothing.
    if (score_ > best_)
        setNewHighScore();
    scheduleOnce([this](float dt) { backToChores(dt); }, 0.5f, "backToChores");
}

void TrashShootOutScene::backToChores(float) {
    SceneManager::runChores();
}

void TrashShootOutScene::update(float dt) {
    if (background_)
        background_->update(dt);
    if (gameState_ == Countdown) {
        // The step runs before the time is added, so the first frame shows the full countdown. The
        // frame that starts play does nothing more.
        countdownStep();
        countdownTime_ += dt;
        return;
    }
    scoringPass();
    // 100 before the first throw, which also avoids dividing by zero. Three hits in four throws
    // give 75. A throw counts from its release, so the figure dips until the paper scores.
    const int accuracy =
        throws_ == 0 ? 100 : static_cast<int>(static_cast<float>(score_ / pointsPerPaper_) / throws_ * 100.f);
    // The percent sign is added outside the pattern, where it would start a conversion. %02d shows
    // 5 as "05".
    setLine(*accuracyLabel_, format("Accuracy: %02d", accuracy) + "%");
    if (gameState_ == Ended)
        return;
    refill();
    // Adding 0.5 before the cut rounds to the nearest second: with a game length of 30 and 12.3
    // played, 18.2 is cut to 18.
    setLine(*timeLabel_, format("Time: %d", static_cast<int>(gameLength_ - playTime_ + 0.5f)));
    if (playTime_ >= gameLength_)
        GSendGame();
    playTime_ += dt;
}

void TrashShootOutScene::countdownStep() {
    // With a countdown length of 3 this shows 3 until half a second has passed, then 2, and 1 from
    // just after 1.5 seconds. Past 2.5 it would round to 0, which "GO!" replaces.
    std::string text = format("%d", static_cast<int>(countdownLength_ - countdownTime_ + 0.5f));
    if (countdownTime_ > 2.5f) {
        text = "GO!";
        const Size win = Director::getInstance()->getWinSize();
        countdownLabel_->runAction(
            EaseIn::create(Spawn::create(FadeOut::create(0.4f),
                                         MoveTo::create(0.4f, Vec2(0.5f * win.width, 0.5f * win.height)),
                                         ScaleBy::create(0.4f, 3.f)),
                           2.f));
        // Ends the countdown state, so this is the last step and the fading, growing "GO!" is
        // started only once.
        GSstartGame();
    }
    // Beeps only when the text changes. The label is created with "3", so a countdown that begins
    // at 3 starts silently.
    if (countdownLabel_->getString() != text) {
        if (text == "GO!")
            playGoBeep();
        else
            playReadyBeep();
        countdownLabel_->setString(text);
    }
}

void TrashShootOutScene::scoringPass() {
    const Rect canBox = can_->getBoundingBox();
    // The rim is the can's y position, so half its height below that is its middle, where a scored
    // paper sinks.
    const Vec2 into(can_->getPositionX(), can_->getPositionY() - can_->getBoundingBox().size.height / 2);
    for (const auto& paper : thrown_) {
        const int z = paper->getLocalZOrder();
        // Touching the can's box isn't enough: the paper must also be in a layer from the
        // backboard to the can. The drop methods choose that layer at the top of the throw; one
        // sent behind the backboard is a layer too low and passes without scoring.
        if (paper->getTag() != kScored && z >= kBackboardZ && z <= kCanZ &&
            paper->getBoundingBox().intersectsRect(canBox)) {
            // Cancels the rest of the throw, including its fall and last bonk, so it doesn't pull
            // against the move into the can.
            paper->stopAllActions();
            paper->runAction(Spawn::create(MoveTo::create(0.2f, into), FadeOut::create(0.1f)));
            // Marks the paper so that later frames don't score it again while it still overlaps
            // the can.
            paper->setTag(kScored);
            incrementScore();
            playScoreFlash();
        } else if (paper->getTag() == kMoving && paper->getNumberOfRunningActions() == 0) {
            // A paper whose actions have all ended without a hit has missed and may be reused.
            paper->setTag(kMissed);
        }
    }
}

void TrashShootOutScene::refill() {
    if (ready_.size() >= 6)
        return;
    // Tops the pile up to 15 at most: with 5 ready and 12 thrown, the first 10 thrown are looked
    // at. The test above keeps ready_ below 6, so the unsigned subtraction can't wrap.
    const size_t n = std::min(15 - ready_.size(), thrown_.size());
    // Decide first, then change the list: the walk must not see its own removals.
    std::vector<std::shared_ptr<Sprite>> back;
    for (size_t i = 0; i < n; ++i) {
        const auto& paper = thrown_[i];
        // Papers still in flight are passed over and wait for a later frame.
        if (paper->getTag() == kMissed || paper->getTag() == kScored)
            back.push_back(paper);
    }
    for (const auto& paper : back) {
        // Undoes all that a throw changed: place, tag, scale, opacity and layer. A paper left
        // tagged as scored could never score again, and one left faded would stay dim or unseen.
        paper->setPosition(restPosition_);
        paper->setTag(kMoving);
        paper->setScale(startScale_);
        paper->setOpacity(255);
        paper->setLocalZOrder(kReusedZ);
        ready_.push_back(paper);
        thrown_.erase(std::find(thrown_.begin(), thrown_.end(), paper));
    }
}

// ---- Throwing ----

void TrashShootOutScene::addEvents() {
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [](Touch*, Event*) {};
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

bool TrashShootOutScene::onTouchBegan(Touch* touch, Event*) {
    // Returning false leaves the touch to other listeners during the countdown, after the end, or
    // when no paper is ready.
    if (gameState_ != Playing || ready_.empty())
        return false;
    const auto& front = ready_.front();
    const Vec2 at = front->getPosition();
    const float width = 2 * front->getBoundingBox().size.width;
    Node* strip = getChildByName("grayBox");
    const float height = strip ? strip->getContentSize().height : front->getBoundingBox().size.height;
    // The zone is centred on the paper, two papers wide and as high as the strip: a paper 80 wide
    // at x 160 can be picked up from 80 to 240.
    const Rect zone(at.x - width / 2, at.y - height / 2, width, height);
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    if (!zone.containsPoint(point))
        return true;  // claimed, but it takes no paper
    // front refers into ready_, so it is copied to held_ before the erase shifts the list under
    // it.
    held_.push_back(front);
    ready_.erase(ready_.begin());
    touchDownPoint_ = point;
    touchDownTime_ = Clock::monotonicSeconds();
    return true;
}

void TrashShootOutScene::onTouchEnded(Touch* touch, Event*) {
    // A touch that began outside the zone was claimed but picked up nothing, so it ends here.
    if (held_.empty())
        return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const float t = static_cast<float>(Clock::monotonicSeconds() - touchDownTime_);
    const float d = touchDownPoint_.distance(point);
    const float a = CircleMaths::getAngleBetweenPoints(touchDownPoint_, point);
    const float v = calcVelocity(d, t);
    // The flight time grows with the strength, 0.75 seconds for 1. It uses the strength as
    // measured, while calcPointOfImpact caps it.
    const float flight = v * 0.5f * 1.5f;
    const Vec2 impact = calcPointOfImpact(a, held_.front()->getPosition(), v);
    throwBallWith(flight, impact);
}

float TrashShootOutScene::calcVelocity(float distance, float seconds) const {
    if (floorY_ <= 0)
        return 0.f;  // no floor to measure the throw against
    // Strength is swipe length over 1.75 floor heights, times a speed factor. The factor is held
    // at 0.05 / 0.035 for swipes of 0.035 seconds or less, which also rules out a division by
    // zero. A swipe of 350 in 0.1 seconds with the floor at 200 gives 1 * 0.5 = 0.5.
    const float f = seconds <= 0.035f ? 1.4285715f : 0.05f / seconds;
    return std::fabs(distance) / (1.75f * floorY_) * f;
}

Vec2 TrashShootOutScene::calcPointOfImpact(float angle, const Vec2& origin, float strength) const {
    // The cap of 1.5 limits the reach to 1.125 window heights, however fast the swipe.
    const float v = strength < 0 ? 0.01f : std::min(strength, 1.5f);
    const float H = Director::getInstance()->getWinSize().height;
    return CircleMaths::getPointWithAngleAndHypoteneuse(angle, origin, v * 0.75f * H);
}

void TrashShootOutScene::throwBallWith(float T, const Vec2& P) {
    if (held_.empty())
        return;
    auto paper = held_.front();
    lastFlightTime_ = T;
    const float H = Director::getInstance()->getWinSize().height;
    const float h = paper->getBoundingBox().size.height;
    const Rect boardBox = backboard_->getBoundingBox();
    const Rect canBox = can_->getBoundingBox();
    // A throw counts as over the backboard only when it peaks more than 15% of the window height
    // above the board's top edge.
    const float threshold = backboard_->getPositionY() + boardBox.size.height / 2 + 0.15f * H;
    const float rim = can_->getPositionY();

    // level is the height where the fall ends, s1 the scale at the peak and s2 the scale after a
    // bounce.
    float level, s1 = flightScale_, s2 = bounceScale_;
    void (TrashShootOutScene::*drop)(Node*);
    // The order of the tests matters: a point inside the can's box also lies at or below the rim,
    // so the can must be tested first. Only the last case, above the rim but not over the board,
    // drops the paper just behind the can's front, where scoringPass can count it.
    if (P.y > threshold) {
        level = floorY_ + h;
        drop = &TrashShootOutScene::dropMeBehindBackboard;
    } else if (canBox.containsPoint(P)) {
        level = floorY_ - 0.5f * h;
        s1 = bounceScale_;
        s2 = 1.25f * bounceScale_;
        drop = &TrashShootOutScene::dropMeBehindPlayArea;
    } else if (P.y <= rim) {
        level = floorY_ - 0.5f * h;
        drop = &TrashShootOutScene::dropMeBehindPlayArea;
    } else {
        level = floorY_ - 0.25f * h;
        drop = &TrashShootOutScene::dropMeBehindBasket;
    }
    // Only a throw that peaks on the backboard or the can makes a bonk there and changes scale as
    // it falls; others just drop.
    const bool bonks = boardBox.containsPoint(P) || canBox.containsPoint(P);
    const float b = CircleMaths::getAngleBetweenPoints(paper->getPosition(), P);
    // The fall is as long as the peak is high above the landing level, so higher throws drop
    // farther.
    const Vec2 F = CircleMaths::getPointWithAngleAndHypoteneuse(-b, P, P.y - level);

    Sequence::Actions steps;
    steps.push_back(CallFunc::create([this] { playWoosh(); }));
    steps.push_back(EaseOut::create(Spawn::create(MoveTo::create(T, P), ScaleTo::create(T, s1)), 2.f));
    // The layer changes between rise and fall: the paper flies up in front of everything and only
    // then comes down behind the board, behind the can or before it.
    steps.push_back(CallFuncN::create([this, drop](Node* n) { (this->*drop)(n); }));
    if (bonks) {
        steps.push_back(CallFunc::create([this] { playBonk(); }));
        steps.push_back(Spawn::create(EaseIn::create(MoveTo::create(0.95f * T, F), 1.5f),
                                      EaseIn::create(ScaleTo::create(0.95f * T, s2), 1.5f)));
    } else {
        steps.push_back(EaseIn::create(MoveTo::create(0.95f * T, F), 1.5f));
    }
    // Leaves a landed paper slightly faded; refill restores it to 255.
    steps.push_back(FadeTo::create(0.1f, 155));
    steps.push_back(CallFunc::create([this] { playBonk(); }));
    paper->runAction(Sequence::create(std::move(steps)));

    // The local pointer still holds the paper, so it can be taken out of held_ before it joins
    // thrown_, where scoringPass finds it.
    held_.erase(held_.begin());
    thrown_.push_back(paper);
    ++throws_;
}

// One layer below the backboard, which is also just outside the range scoringPass accepts.
void TrashShootOutScene::dropMeBehindBackboard(Node* node) {
    if (node)
        node->setLocalZOrder(kBackboardZ - 1);
}

// One layer behind the can, so the paper vanishes behind its front as it falls in.
void TrashShootOutScene::dropMeBehindBasket(Node* node) {
    if (node)
        node->setLocalZOrder(kCanZ - 1);
}

// For throws that hit the can's front or fall short of the rim, which come down before it.
void TrashShootOutScene::dropMeBehindPlayArea(Node* node) {
    if (node)
        node->setLocalZOrder(kFrontOfCanZ);
}

void TrashShootOutScene::playWoosh() {
    SoundManager::playSound("menuswipe.mp3");
}
void TrashShootOutScene::playBonk() {
    SoundManager::playSound("PaperBonk.mp3");
}
void TrashShootOutScene::playReadyBeep() {
    SoundManager::playSound("ReadySetSound.mp3");
}
void TrashShootOutScene::playGoBeep() {
    SoundManager::playSound("GoSound.mp3");
}
void TrashShootOutScene::playCrumple() {
    SoundManager::playSound("PaperCrumple.mp3");
}

// The paper becomes a child of the scene but isn't put in ready_, so it can't be thrown unless the
// caller adds it there.
std::shared_ptr<Sprite> TrashShootOutScene::createNewBall(float scale, const Vec2& position) {
    auto paper = NodeTools::frameOrEmpty("CrumpledPaper.png");
    paper->setScale(scale);
    paper->setPosition(position);
    addChild(paper, kReusedZ);
    return paper;
}
