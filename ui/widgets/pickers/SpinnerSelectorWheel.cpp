#include "ui/widgets/pickers/SpinnerSelectorWheel.h"

#include <cmath>

#include "core/CircleMaths.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "shell/SoundManager.h"
#include "ui/widgets/art/WidgetArt.h"
#include "ui/widgets/pickers/SpinnerSelectorWedge.h"

using namespace engine;

namespace {

constexpr size_t kMaxGames = 5;
constexpr float kWedgeStep = 72.f;
constexpr float kSecondsPerHalfTurn = 1.5f;
constexpr double kDoubleTapSeconds = 1.5;
constexpr float kMoveShare = 0.02f;  // of the radius: smaller finger moves are ignored
constexpr float kTapDegrees = 5.f;   // less finger turn than this is a tap
const Color3B kWedgeColours[kMaxGames] = {
    {255, 58, 78}, {255, 140, 20}, {107, 194, 135}, {127, 80, 151}, {38, 169, 224}};

float scaleForWidth(const Sprite& sprite, float width) {
    const float own = sprite.getContentSize().width;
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
    radius = r;
    setContentSize({2 * r, 2 * r});
    lastTouchPoint = releasePoint = Vec2::zero();
    if (games.empty() || games.size() > kMaxGames)
        return false;
    selectedGame = games.front();

    wheelDisc = Node::create();
    wheelDisc->setPosition(0, 0);
    addChild(wheelDisc, 2);

    centerButton = WidgetArt::pictureOrEmpty("GameSpinnerCenterButton.png");
    centerButton->setScale(scaleForWidth(*centerButton, 1.2f * r));
    addChild(centerButton, 2);
    centerIcon = WidgetArt::pictureOrEmpty("SCFWheelButtonUnselected.png");
    centerIcon->setScale(scaleForWidth(*centerIcon, 0.85f * 1.2f * r));
    centerIcon->setPosition(centerButton->getPosition());
    addChild(centerIcon, 3);

    auto background = WidgetArt::pictureOrEmpty("GameSpinnerBG.png");
    const float scale = scaleForWidth(*background, 2 * r);
    background->setScale(scale);
    wheelDisc->addChild(background, 1);

    auto prompt = WidgetArt::pictureOrEmpty("GameSpinnerPrompt.png");
    prompt->setScale(scale);
    prompt->setPosition(0, -r - 0.2f * prompt->getContentSize().height * scale);
    addChild(prompt, 1);

    for (size_t i = 0; i < games.size(); ++i) {
        auto wedge = SpinnerSelectorWedge::create(0.9f * r, games[i], kWedgeColours[i]);
        if (!wedge)
            return false;
        wedge->setRotation(kWedgeStep * static_cast<float>(i));
        wheelDisc->addChild(wedge, 2);
        wedges.push_back(wedge);
    }
    // The first game comes to the top.
    turnToTop(angleOf(wedges.front()->getIconPoint()));

    auto pointer = WidgetArt::pictureOrEmpty("GameSpinnerSelector.png");
    pointer->setScale(scale);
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

void SpinnerSelectorWheel::turnToTop(float a) {
    const float turn = a - 90.f;
    spinDuration = std::fabs(turn) / 180.f * kSecondsPerHalfTurn;
    spinStartTime = now();
    wheelDisc->runAction(RotateBy::create(spinDuration, turn));
}

void SpinnerSelectorWheel::update(float) {
    const float rotation = wheelDisc->getRotation();
    if (rotation >= 180.f)
        wheelDisc->setRotation(rotation - 360.f);
    else if (rotation <= -180.f)
        wheelDisc->setRotation(rotation + 360.f);
    auto* wedge = getSelectedWedge();
    if (!wedge || wedge->getGame() == selectedGame)
        return;
    SoundManager::playSound(kTickSound);
    selectedGame = wedge->getGame();
    centerButton->setColor(wedge->getWedgeColor());
    centerIcon->setTexture(wedge->getGameImageString());
}

SpinnerSelectorWedge* SpinnerSelectorWheel::getSelectedWedge() const {
    for (const auto& wedge : wedges) {
        const float a = angleOf(wedge->getIconPoint());
        if (a >= kWindowLow && a <= kWindowHigh)
            return wedge.get();
    }
    return nullptr;
}

void SpinnerSelectorWheel::enableTouchSelection(Callback callback) {
    touchSelectionEnabled = true;
    selectionCallback = std::move(callback);
}

void SpinnerSelectorWheel::disableTouchSelection() {
    selectionCallback = nullptr;
    touchSelectionEnabled = false;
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
    const float centreReach = 0.3f * centerButton->getBoundingBox().size.width;
    if (centre.distance(p) < centreReach && touchSelectionEnabled && selectionCallback) {
        fire(selectionCallback);
        return false;
    }
    if (std::fabs(p.x - centre.x) > radius || std::fabs(p.y - centre.y) > radius)
        return false;
    // A second tap soon after a release, near where the last touch was, confirms that wedge's game.
    if (t - releaseTime <= kDoubleTapSeconds) {
        swipeStartTime = t;
        const float reach = radius / 5;
        if (std::fabs(p.x - lastTouchPoint.x) <= reach && std::fabs(p.y - lastTouchPoint.y) <= reach) {
            for (const auto& wedge : wedges) {
                if (!wedge->getIsPointInWedge(p))
                    continue;
                selectedGame = wedge->getGame();
                fire(selectionCallback);
                return true;
            }
        }
    }
    // A finger on the wheel stops any automatic turn and its pending settle, so two turns never add
    // up and the settle cannot fire under the finger.
    if (t - spinStartTime <= spinDuration || wheelDisc->getNumberOfRunningActions() > 0)
        wheelDisc->stopAllActions();
    unschedule(kSettleKey);
    spinStartTime = t;
    spinDuration = 0;
    swipeTotal = 0;
    releasePoint = Vec2::zero();
    lastTouchPoint = p;
    // Every touch measures its own swipe, however long after the last release it starts.
    swipeStartTime = t;
    return true;
}

void SpinnerSelectorWheel::handleTouchMoved(Touch* touch, Event*) {
    handleTouch(touch);
}

void SpinnerSelectorWheel::handleTouchEnded(Touch* touch, Event*) {
    releaseTime = now();
    releasePoint = touch->getLocation();
    handleTouch(touch);
}

void SpinnerSelectorWheel::handleTouchCancelled(Touch*, Event*) {
    lockInToSelected();
}

void SpinnerSelectorWheel::handleTouch(Touch* touch) {
    const Vec2 p = touch->getLocation();
    const float dx = p.x - lastTouchPoint.x;
    const float dy = p.y - lastTouchPoint.y;
    const float least = kMoveShare * radius;
    const std::string horizontal = dx > least ? "right" : dx < -least ? "left" : "none";
    const std::string vertical = dy > least ? "up" : dy < -least ? "down" : "none";
    if (horizontal != "none" || vertical != "none")
        calculateWheelSpin(horizontal, vertical, dx, dy);
    if (releasePoint != Vec2::zero()) {
        if (swipeTotal > -kTapDegrees && swipeTotal < kTapDegrees) {
            const Vec2 inParent = getParent() ? getParent()->convertToNodeSpace(releasePoint) : releasePoint;
            for (const auto& wedge : wedges) {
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
    lastTouchPoint = p;
}

float SpinnerSelectorWheel::calculateDegreeValue(float distance, double halfCircumference) {
    return static_cast<float>(std::fabs(distance) / halfCircumference * 360.0);
}

void SpinnerSelectorWheel::calculateWheelSpin(const std::string& horizontal, const std::string& vertical,
                                              float dx, float dy) {
    const double c = radius * 2.0 * M_PI * 0.5;
    const Vec2 centre = centreInWindow();
    const bool leftSide = lastTouchPoint.x < centre.x;
    const bool bottomHalf = lastTouchPoint.y < centre.y;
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
    wheelDisc->setRotation(wheelDisc->getRotation() + degrees);
    swipeTotal += degrees;
}

void SpinnerSelectorWheel::rotateToPoint(const Vec2& point) {
    turnToTop(angleOf(point));
}

void SpinnerSelectorWheel::lockInToSelected(float) {
    if (auto* wedge = getSelectedWedge())
        turnToTop(angleOf(wedge->getIconPoint()));
}

void SpinnerSelectorWheel::finishSpin() {
    const float s = swipeTotal * 0.85f;
    const double t = now() - swipeStartTime;
    double f = t == 0 ? 60.0 : 0.6 / t;
    if (f == 0)
        f = 1;
    const float angle = static_cast<float>(s * std::fabs(s / 360.0 * f));
    swipeStartTime = 0;
    spinDuration = std::fabs(angle / 180.f);
    wheelDisc->runAction(EaseOut::create(RotateBy::create(spinDuration, angle), 2.f));
    scheduleOnce([this](float dt) { lockInToSelected(dt); }, spinDuration, kSettleKey);
}
