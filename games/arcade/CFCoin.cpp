/*
 * Runs a coin as a small state machine around one child picture. The motion state gates the
 * animations: a pick or drop starts only from Ready, and a timer one step later brings Ready back.
 * A request that comes too early leaves a repeating timer, which calls the same method again until
 * it gets through or no longer applies. The picked mark is separate from the motion: it is set
 * when a pick starts and outlasts it, until a drop has finished. Changes of kind or side go
 * through one routine that swaps the frame and sizes the node anew.
 */
#include "games/arcade/CFCoin.h"

#include <algorithm>

#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "games/kit/GameTimers.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

constexpr const char* kPickKey = "pickCoin";
constexpr const char* kDropKey = "dropCoin";
constexpr const char* kResetKey = "resetCoin";
constexpr const char* kReadyKey = "setReady";
constexpr const char* kDroppedKey = "setDropped";

}  // namespace

const std::string& CFCoin::coinName(int kind) {
    static const std::array<std::string, 5> names = {"penny", "nickel", "dime", "quarter", "bonus"};
    return names[size_t(std::clamp(kind, 0, kBonus))];
}

float CFCoin::sizeFactor(int kind) {
    static constexpr std::array<float, 5> factors = {0.85f, 0.95f, 0.75f, 1.0f, 0.95f};
    return factors[size_t(std::clamp(kind, 0, kBonus))];
}

const char* CFCoin::treatName(int kind) {
    static constexpr std::array<const char*, 4> treats = {"Lollipop", "Gumball", "Popcorn", "Candy Bar"};
    // Unlike the name and size lookups, which clamp, an out-of-range kind gives an empty string
    // here, so the bonus kind 4 has no treat name.
    return kind >= 0 && kind < 4 ? treats[size_t(kind)] : "";
}

const char* CFCoin::treatPicture(int kind) {
    static constexpr std::array<const char*, 4> pictures = {"SCFlollipop.png", "SCFgum.png", "SCFpopcorn.png",
                                                            "SCFpigbar.png"};
    return kind >= 0 && kind < 4 ? pictures[size_t(kind)] : "";
}

std::shared_ptr<CFCoin> CFCoin::create(int kind, const std::string& side, Draw draw) {
    auto coin = std::make_shared<CFCoin>();
    // The draw must be in place before init, because init builds the picture and a bonus coin
    // draws its treat there.
    coin->setDrawFunction(std::move(draw));
    if (!coin->init(kind, side))
        return nullptr;
    return coin;
}

void CFCoin::setDrawFunction(Draw draw) {
    draw_ = draw ? std::move(draw)
                 : Draw([](int lo, int hi) { return SceneManager::getRandomIntInRange(lo, hi); });
}

bool CFCoin::init(int kind, const std::string& side) {
    if (!Node::init())
        return false;
    if (!draw_)
        setDrawFunction({});
    activated_ = false;
    // Out-of-range kinds are clamped: 7 becomes 4 and -2 becomes 0.
    kind_ = kind > kBonus ? kBonus : std::max(kind, 0);
    side_ = side;
    showPicture();
    return true;
}

float CFCoin::baseSize() const {
    return 0.2f * UITools::getScaleScreen().width * sizeFactor(kind_);
}

void CFCoin::showPicture() {
    const std::string frame = getCoinString();
    if (picture_) {
        picture_->setSpriteFrame(frame);
    } else {
        picture_ = Sprite::createWithSpriteFrameName(frame);
        if (!picture_)
            return;  // logged by the cache; the coin stays an empty, unsized node
        addChild(picture_, 1);
    }
    const float side = baseSize();
    const Size own = picture_->getContentSize();
    if (own.width > 0) {
        // The width decides the scale and the height follows in proportion. For a quarter on a
        // design width of 1000 the side is 200, so a frame 100 wide gets scale 2. The node's
        // content size then holds the scaled size, which the touch area and the drop animation
        // rely on.
        const float s = side / own.width;
        picture_->setScale(s);
        setContentSize(Size(own.width * s, own.height * s));
    }
    picture_->setPosition(0, 0);
}

std::string CFCoin::getCoinString() {
    // Each call for a bonus coin draws again, so the name returned may differ from the picture on
    // show.
    if (kind_ == kBonus)
        return getTreatFileName();
    return coinName(kind_) + (side_ == "back" ? "back" : "") + ".png";
}

const std::string& CFCoin::getCoinName() const {
    return coinName(kind_);
}

std::string CFCoin::getTreat() const {
    return treatName(kind_);
}

std::string CFCoin::getTreatFileName() {
    if (kind_ == kBonus)
        return treatPicture(std::clamp(draw_(0, 3), 0, 3));
    return treatPicture(kind_);
}

void CFCoin::setCoinNum(int kind) {
    kind = kind > kBonus ? kBonus : std::max(kind, 0);
    // Setting the same kind again changes nothing, so a bonus coin keeps the treat it already
    // shows.
    if (kind == kind_)
        return;
    kind_ = kind;
    showPicture();
}

void CFCoin::setCoinSide(const std::string& side) {
    if (side == side_)
        return;
    side_ = side;
    showPicture();
}

Rect CFCoin::getTouchArea() const {
    const Size s = getContentSize();
    const float w = s.width * kTouchFactor, h = s.height * kTouchFactor;
    // A 200 by 200 coin at (500, 300) gives a 250 by 250 area with its corner at (375, 175).
    return Rect(getPositionX() - w / 2, getPositionY() - h / 2, w, h);
}

void CFCoin::resetCoin() {
    if (picture_)
        picture_->setVisible(true);
}

void CFCoin::setDropped(float) {
    picked_ = false;
}

void CFCoin::setCoinReady(float) {
    motion_ = Ready;
    // An exploded coin stays hidden even when a step timer ends after the blast.
    if (!exploded_ && picture_)
        picture_->setVisible(true);
}

void CFCoin::pickCoin() {
    if (picked_ || !isVisible() || motion_ == Picking)
        return;
    // Still busy with another step, so the request is parked on a timer; the retry comes back
    // through this method and ends the timer below once the coin is ready.
    if (motion_ != Ready) {
        GameTimers::schedule(
            *this, [this](float dt) { tryPickingCoin(dt); }, kRetrySeconds, kPickKey);
        return;
    }
    unschedule(kPickKey);
    picked_ = true;
    motion_ = Picking;
    SoundManager::playSound(kPickSound);
    // The growth is relative to the current scale, so 2 becomes 3; the drop undoes it with an
    // absolute target.
    if (picture_)
        picture_->runAction(ScaleBy::create(kStepSeconds, 1.5f));
    GameTimers::scheduleOnce(
        *this, [this](float dt) { setCoinReady(dt); }, kStepSeconds, kReadyKey);
}

void CFCoin::dropCoin() {
    if (!isVisible() || motion_ == Dropping)
        return;
    if (motion_ != Ready) {
        GameTimers::schedule(
            *this, [this](float dt) { tryDroppingCoin(dt); }, kRetrySeconds, kDropKey);
        return;
    }
    unschedule(kDropKey);
    motion_ = Dropping;
    SoundManager::playSound(kPickSound);
    // The target is the resting scale, worked out again from the node's size over the frame's own
    // width: 200 / 100 gives 2, whatever scale the picture has now.
    if (picture_ && picture_->getContentSize().width > 0)
        picture_->runAction(
            ScaleTo::create(kStepSeconds, getContentSize().width / picture_->getContentSize().width));
    GameTimers::scheduleOnce(
        *this, [this](float dt) { setDropped(dt); }, kStepSeconds, kDroppedKey);
    GameTimers::scheduleOnce(
        *this, [this](float dt) { setCoinReady(dt); }, kStepSeconds, kReadyKey);
}

void CFCoin::goToReturnPoint() {
    if (motion_ == Returning)
        return;
    // A return does not wait for Ready: it takes over from a pick or drop, and later requests are
    // retried until the move's timer ends.
    motion_ = Returning;
    unschedule(kResetKey);
    runAction(MoveTo::create(kStepSeconds, returnPoint_));
    GameTimers::scheduleOnce(
        *this, [this](float dt) { setCoinReady(dt); }, kStepSeconds, kReadyKey);
}

void CFCoin::tryPickingCoin(float) {
    // A coin that became hidden or was picked meanwhile will not be picked by this request.
    if (picked_ || !isVisible()) {
        unschedule(kPickKey);
        return;
    }
    pickCoin();
}

void CFCoin::tryDroppingCoin(float) {
    if (!isVisible()) {
        unschedule(kDropKey);
        return;
    }
    dropCoin();
}

void CFCoin::tryResettingCoin(float) {
    goToReturnPoint();
}

void CFCoin::playExplodeCoin() {
    exploded_ = true;
    if (auto burst = ParticleSystem::createExplosion()) {
        // The burst is a child of the coin, drawn above the picture, so it still shows when only
        // the picture is hidden.
        burst->setTotalParticles(10);
        burst->setSpriteFrame(kGlob);
        burst->setDuration(1.0f);
        burst->setEmissionRate(10);
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(0, 0);
        addChild(burst, 2);
    }
    if (picture_)
        picture_->setVisible(false);
}
