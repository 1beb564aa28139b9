/*
 * Turns a disc of up to five wedges under the finger and keeps track of the game at the top.
 * handleTouchBegan stops any motion and resets the swipe; handleTouch turns the disc with the
 * moves and on release decides between a tap and a spin. Taps and settles go through turnToTop,
 * while a spin coasts and then schedules lockInToSelected. update runs beside all this and takes
 * selectedGame_ from the wedge that has come to the top. Angles of points grow counter-clockwise,
 * node rotation clockwise.
 */
#include "ui/widgets/pickers/SpinnerSelectorWheel.h"

#include <cmath>

#include "core/CircleMaths.h"
#include "core/NodeTools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "shell/SoundManager.h"
#include "ui/widgets/pickers/SpinnerSelectorWedge.h"

using namespace engine;

namespace {

constexpr size_t kMaxGames = 5;
// Five steps of 72 fill the circle, matching the 36 degrees either side that a wedge tests for.
// Fewer games leave a gap: three cover 216 degrees.
constexpr float kWedgeStep = 72.f;
constexpr float kSecondsPerHalfTurn = 1.5f;
constexpr double kDoubleTapSeconds = 1.5;
constexpr float kMoveShare = 0.02f;  // of the radius: smaller finger moves are ignored
constexpr float kTapDegrees = 5.f;   // less finger turn than this is a tap
const Color3B kWedgeColours[kMaxGames] = {
    {255, 58, 78}, {255, 140, 20}, {107, 194, 135}, {127, 80, 151}, {38, 169, 224}};

float scaleForWidth(const Sprite& sprite, float width) {
    const float own = sprite.getContentSize().width;
    // A picture without width cannot be divided by and keeps scale 1.
    return own > 0 ? width / own : 1.f;
}

double now() {
    return Clock::monotonicSeconds();
}

}  // namespace

std::shared_ptr<SpinnerSelectorWheel> SpinnerSelectorWheel::create(float r,
                                                                   const std::vector<std::string>& games) {
    auto wheel = std::make_shared<SpinnerSelectorWheel>();
    if (!wheel->init(r, games))
        return nullptr;
    wheel->addEvents(false);  // what lies behind the wheel still hears its touches
    return wheel;
}

bool SpinnerSelectorWheel::init(float r, const std::vector<std::string>& games) {
    if (!Node::init())
        return false;
    radius_ = r;
    setContentSize({2 * r, 2 * r});
    lastTouchPoint_ = releasePoint_ = Vec2::zero();
    // front() below needs at least one game, and kWedgeColours is indexed by the game's position,
    // so a sixth would read past its end.
    if (games.empty() || games.size() > kMaxGames)
        return false;
    selectedGame_ = games.front();

    // Background and wedges hang on the disc and turn with it; centre, prompt and pointer are
    // children of the wheel itself and stay still.
    wheelDisc_ = Node::create();
    wheelDisc_->setPosition(0, 0);
    addChild(wheelDisc_, 2);

    centerButton_ = NodeTools::pictureOrEmpty("GameSpinnerCenterButton.png");
    centerButton_->setScale(scaleForWidth(*centerButton_, 1.2f * r));
    addChild(centerButton_, 2);
    centerIcon_ = NodeTools::pictureOrEmpty("SCFWheelButtonUnselected.png");
    centerIcon_->setScale(scaleForWidth(*centerIcon_, 0.85f * 1.2f * r));
    centerIcon_->setPosition(centerButton_->getPosition());
    addChild(centerIcon_, 3);

    auto background = NodeTools::pictureOrEmpty("GameSpinnerBG.png");
    const float scale = scaleForWidth(*background, 2 * r);
    background->setScale(scale);
    wheelDisc_->addChild(background, 1);

    auto prompt = NodeTools::pictureOrEmpty("GameSpinnerPrompt.png");
    prompt->setScale(scale);
    prompt->setPosition(0, -r - 0.2f * prompt->getContentSize().height * scale);
    addChild(prompt, 1);

    for (size_t i = 0; i < games.size(); ++i) {
        auto wedge = SpinnerSelectorWedge::create(0.9f * r, games[i], kWedgeColours[i]);
        if (!wedge)
            return false;
        wedge->setRotation(kWedgeStep * static_cast<float>(i));
        wheelDisc_->addChild(wedge, 2);
        wedges_.push_back(wedge);
    }
    // The first game comes to the top.
    turnToTop(angleOf(wedges_.front()->getIconPoint()));

    auto pointer = NodeTools::pictureOrEmpty("GameSpinnerSelector.png");
    pointer->setScale(scale);
    // The pointer straddles the rim: with r = 100 and a scaled height of 30 its centre is at 90.1
    // and its top at 105.1.
    pointer->setPosition(0, r - 0.33f * pointer->getContentSize().height * scale);
    addChild(pointer, 3, "tickerSelector");
    scheduleUpdate();
    return true;
}

float SpinnerSelectorWheel::angleOf(const Vec2& point) {
    return CircleMaths::getAngleBetweenPoints(Vec2::zero(), point);
}

Vec2 SpinnerSelectorWheel::centreInWindow() const {
    return convertToWorldSpace(Vec2::zero());
}

// Turns the disc so that what lies at angle a ends at 90, the top. A point at 0 needs -90, a
// quarter counter-clockwise, in 0.75 s; one at 162 needs 72 clockwise in 0.6 s. Start and duration
// are noted so that a touch can tell that a turn is under way.
void SpinnerSelectorWheel::turnToTop(float a) {
    const float turn = a - 90.f;
    spinDuration_ = std::fabs(turn) / 180.f * kSecondsPerHalfTurn;
    spinStartTime_ = now();
    wheelDisc_->runAction(RotateBy::create(spinDuration_, turn));
}

void SpinnerSelectorWheel::update(float) {
    // Keeps the rotation within half a turn of zero without a visible change: 190 becomes -170.
    const float rotation = wheelDisc_->getRotation();
    if (rotation >= 180.f)
        wheelDisc_->setRotation(rotation - 360.f);
    else if (rotation <= -180.f)
        wheelDisc_->setRotation(rotation + 360.f);
    // With no wedge in the window the last selection stands. The tick and the new centre come only
    // with a change of game, so a resting wheel is silent.
    auto* wedge = getSelectedWedge();
    if (!wedge || wedge->getGame() == selectedGame_)
        return;
    SoundManager::playSound(kTickSound);
    selectedGame_ = wedge->getGame();
    centerButton_->setColor(wedge->getWedgeColor());
    centerIcon_->setTexture(wedge->getGameImageString());
}

SpinnerSelectorWedge* SpinnerSelectorWheel::getSelectedWedge() const {
    for (const auto& wedge : wedges_) {
        const float a = angleOf(wedge->getIconPoint());
        if (a >= kWindowLow && a <= kWindowHigh)
            return wedge.get();
    }
    return nullptr;
}

void SpinnerSelectorWheel::enableTouchSelection(Callback callback) {
    touchSelectionEnabled_ = true;
    selectionCallback_ = std::move(callback);
}

void SpinnerSelectorWheel::disableTouchSelection() {
    selectionCallback_ = nullptr;
    touchSelectionEnabled_ = false;
}

ButtonBase::RefusalRules SpinnerSelectorWheel::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::Ignored;
    return rules;
}

bool SpinnerSelectorWheel::handleTouchBegan(Touch* touch, Event*) {
    if (refusesTouch(*touch))
        return false;
    const Vec2 p = touch->getLocation();
    const Vec2 centre = centreInWindow();
    const double t = now();
    // A centre tap confirms; the touch itself is left alone.
    const float centreReach = 0.3f * centerButton_->getBoundingBox().size.width;
    // With the centre picture 1.2 radii wide, the reach is 0.36 of the radius: 36 for a radius of
    // 100.
    if (centre.distance(p) < centreReach && touchSelectionEnabled_ && selectionCallback_) {
        fire(selectionCallback_);
        return false;
    }
    // The wheel answers in the whole square around it, corners included.
    if (std::fabs(p.x - centre.x) > radius_ || std::fabs(p.y - centre.y) > radius_)
        return false;
    // A second tap soon after a release, near where the last touch was, confirms that wedge's game.
    if (t - releaseTime_ <= kDoubleTapSeconds) {
        swipeStartTime_ = t;
        const float reach = radius_ / 5;
        if (std::fabs(p.x - lastTouchPoint_.x) <= reach && std::fabs(p.y - lastTouchPoint_.y) <= reach) {
            for (const auto& wedge : wedges_) {
                if (!wedge->getIsPointInWedge(p))
                    continue;
                selectedGame_ = wedge->getGame();
                fire(selectionCallback_);
                return true;
            }
        }
    }
    // A finger on the wheel stops any automatic turn and its pending settle, so two turns never add
    // up and the settle cannot fire under the finger.
    if (t - spinStartTime_ <= spinDuration_ || wheelDisc_->getNumberOfRunningActions() > 0)
        wheelDisc_->stopAllActions();
    unschedule(kSettleKey);
    spinStartTime_ = t;
    spinDuration_ = 0;
    swipeTotal_ = 0;
    // Zero stands for a finger still down; handleTouch takes any other value as a release.
    releasePoint_ = Vec2::zero();
    lastTouchPoint_ = p;
    // Every touch measures its own swipe, however long after the last release it starts.
    swipeStartTime_ = t;
    return true;
}

void SpinnerSelectorWheel::handleTouchMoved(Touch* touch, Event*) {
    handleTouch(touch);
}

void SpinnerSelectorWheel::handleTouchEnded(Touch* touch, Event*) {
    releaseTime_ = now();
    // Set before handleTouch, which knows by it that the finger is up.
    releasePoint_ = touch->getLocation();
    handleTouch(touch);
}

void SpinnerSelectorWheel::handleTouchCancelled(Touch*, Event*) {
    lockInToSelected();
}

void SpinnerSelectorWheel::handleTouch(Touch* touch) {
    const Vec2 p = touch->getLocation();
    const float dx = p.x - lastTouchPoint_.x;
    const float dy = p.y - lastTouchPoint_.y;
    // With a radius of 200 a move must exceed 4 along an axis for that axis to count.
    const float least = kMoveShare * radius_;
    const std::string horizontal = dx > least ? "right" : dx < -least ? "left" : "none";
    const std::string vertical = dy > least ? "up" : dy < -least ? "down" : "none";
    if (horizontal != "none" || vertical != "none")
        calculateWheelSpin(horizontal, vertical, dx, dy);
    if (releasePoint_ != Vec2::zero()) {
        // swipeTotal_ is signed, so a swipe out and back can also end as a tap. A tap on an icon
        // brings that wedge to the top; elsewhere the selected one settles.
        if (swipeTotal_ > -kTapDegrees && swipeTotal_ < kTapDegrees) {
            // Touches arrive in window coordinates, but getIsPointInIcon compares in those of the
            // wheel's parent.
            const Vec2 inParent =
                getParent() ? getParent()->convertToNodeSpace(releasePoint_) : releasePoint_;
            for (const auto& wedge : wedges_) {
                if (wedge->getIsPointInIcon(inParent)) {
                    rotateToPoint(wedge->getIconPoint());
                    return;
                }
            }
            lockInToSelected();
        } else {
            finishSpin();
        }
    }
    // Moved on even when the move was too small to turn the wheel, so small moves do not add up.
    lastTouchPoint_ = p;
}

// Gives twice the angle an arc of this length spans: at a radius of 100 the half circumference is
// about 314, so a move of 31.4 gives 36 degrees where the arc spans 18.
float SpinnerSelectorWheel::calculateDegreeValue(float distance, double halfCircumference) {
    return static_cast<float>(std::fabs(distance) / halfCircumference * 360.0);
}

void SpinnerSelectorWheel::calculateWheelSpin(const std::string& horizontal, const std::string& vertical,
                                              float dx, float dy) {
    const double c = radius_ * 2.0 * M_PI * 0.5;
    const Vec2 centre = centreInWindow();
    // Positive is clockwise: up turns that way on the left side, right in the top half, and the
    // opposite sides reverse it. The side is that of the previous point, so handleTouch may
    // replace lastTouchPoint_ only after this call.
    const bool leftSide = lastTouchPoint_.x < centre.x;
    const bool bottomHalf = lastTouchPoint_.y < centre.y;
    const float ddy = calculateDegreeValue(dy, c);
    const float ddx = calculateDegreeValue(dx, c);
    float delta = 0.f;
    if (vertical == "up")
        delta += leftSide ? ddy : -ddy;
    else if (vertical == "down")
        delta += leftSide ? -ddy : ddy;
    if (horizontal == "right")
        delta += bottomHalf ? -ddx : ddx;
    else if (horizontal == "left")
        delta += bottomHalf ? ddx : -ddx;
    rotateWheel(delta);
}

void SpinnerSelectorWheel::rotateWheel(float degrees) {
    wheelDisc_->setRotation(wheelDisc_->getRotation() + degrees);
    swipeTotal_ += degrees;
}

void SpinnerSelectorWheel::rotateToPoint(const Vec2& point) {
    turnToTop(angleOf(point));
}

void SpinnerSelectorWheel::lockInToSelected(float) {
    // With no wedge in the window the disc rests where it is.
    if (auto* wedge = getSelectedWedge())
        turnToTop(angleOf(wedge->getIconPoint()));
}

// Coasts on after a swipe, by an angle that grows with the square of its length and shrinks with
// its time; the outer s keeps the direction. A swipe of 120 degrees in 0.3 s gives s = 102 and f =
// 2, so 102 * 0.567, about 58 degrees, in 0.32 s.
void SpinnerSelectorWheel::finishSpin() {
    const float s = swipeTotal_ * 0.85f;
    const double t = now() - swipeStartTime_;
    // A swipe that took no measurable time gets a fixed factor instead of a division by zero.
    double f = t == 0 ? 60.0 : 0.6 / t;
    if (f == 0)
        f = 1;
    const float angle = static_cast<float>(s * std::fabs(s / 360.0 * f));
    swipeStartTime_ = 0;
    spinDuration_ = std::fabs(angle / 180.f);
    wheelDisc_->runAction(EaseOut::create(RotateBy::create(spinDuration_, angle), 2.f));
    // The settle waits exactly as long as the coasting lasts, then centres the wedge that ended up
    // in the window. The key lets a new touch call it off.
    scheduleOnce([this](float dt) { lockInToSelected(dt); }, spinDuration_, kSettleKey);
}
