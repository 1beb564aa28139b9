/*
 * Moves a sheet folded to a third of its height through a fixed cycle: Away, FlyingIn, Opening,
 * Open, Closing, Closed and back to Away. flyToPoint starts it, and one-shot timers carry it on to
 * Open, where it waits for a touch or the back key to call foldClose; timers then finish the way
 * back. Two flaps shrink or grow by actions while a clipping frame uncovers or covers the full
 * picture, driven by per-tick callbacks. state_ guards most steps, so a call at the wrong stage
 * does nothing.
 */
#include "ui/overlays/sheets/FoldOutOverlay.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"

using namespace engine;

namespace {

constexpr float kTick = 1.f / 60.f;

Size winSize() {
    return Director::getInstance()->getWinSize();
}

}  // namespace

std::shared_ptr<FoldOutOverlay> FoldOutOverlay::create(const Size& size, const std::string& prefix,
                                                       const std::string& iconFile) {
    // The handlers are attached here and not in init, so a subclass with its own create must call
    // addEvents too.
    auto sheet = std::make_shared<FoldOutOverlay>();
    if (!sheet->init(size, prefix, iconFile))
        return nullptr;
    sheet->addEvents();
    return sheet;
}

bool FoldOutOverlay::init(const Size& size, const std::string& prefix, const std::string& iconFile) {
    if (!Node::init())
        return false;
    const float W = size.width, H = size.height;
    size_ = size;
    setContentSize(size);
    bgFile_ = prefix + "BG.png";
    // The size passed in is that of the open sheet; folded, it is 0.95 of the width and a third of
    // the height.
    const Size panel{0.95f * W, H / 3};

    // Without any of its pictures the sheet cannot show what it is for.
    mainBG_ = Sprite::create(bgFile_);
    topFold_ = Sprite::create(prefix + "TopFoldSec.png");
    botFold_ = Sprite::create(prefix + "BotFoldSec.png");
    tabIcon_ = Sprite::create(iconFile);
    if (!mainBG_ || !topFold_ || !botFold_ || !tabIcon_)
        return false;
    const Size bg = mainBG_->getContentSize(), top = topFold_->getContentSize();
    const Size tab = tabIcon_->getContentSize();
    // These sizes are divisors for the scales below.
    if (bg.width <= 0 || bg.height <= 0 || top.width <= 0 || top.height <= 0 || tab.height <= 0)
        return false;

    mainView_ = ClippingRectangleNode::create();
    // The frame is wider than the sheet, so it clips only above and below. With W = 400 it is 570
    // wide and starts at -285, which puts the picture's centre, at 285 inside it, on the sheet's
    // middle.
    const float frameWidth = 1.5f * panel.width;
    mainView_->setContentSize({frameWidth, H / 3});
    mainView_->setPosition(-frameWidth / 2, -H / 6);
    addChild(mainView_, 1);

    mainBG_->setScaleX(W / bg.width);
    mainBG_->setScaleY(H / bg.height);
    mainBG_->setPosition(frameWidth / 2, H / 6);
    mainView_->addChild(mainBG_, 1);

    // Both flaps use the scale worked out from the top one, and foldClose needs it again to
    // restore them.
    flapScale_ = {panel.width / top.width, panel.height / top.height};
    topFold_->setScale(flapScale_.x, flapScale_.y);
    // The flap hangs from its upper edge and the other stands on its lower edge, so shrinking the
    // height to 0 folds each towards its own outer edge.
    topFold_->setAnchorPoint({0.5f, 1.f});
    topFold_->setColor({255, 255, 255});
    topFold_->setPosition(0, H / 6);
    addChild(topFold_, 3);

    botFold_->setScale(flapScale_.x, flapScale_.y);
    botFold_->setAnchorPoint({0.5f, 0.f});
    botFold_->setPosition(0, -H / 6);
    addChild(botFold_, 2);

    tabIcon_->setScale(0.15f * H / tab.height);
    tabIcon_->setPosition(getTabFoldedPlace());
    addChild(tabIcon_, 4);

    const Size win = winSize();
    dimLayer_ = ColorLayer::create(Color4B(0, 0, 0, 125), win.width, win.height);
    dimLayer_->setVisible(false);
    addChild(dimLayer_, 0);
    return true;
}

float FoldOutOverlay::tabWidth() const {
    return tabIcon_->getContentSize().width * tabIcon_->getScaleX();
}

float FoldOutOverlay::tabHeight() const {
    return tabIcon_->getContentSize().height * tabIcon_->getScaleY();
}

// Near the top of the folded paper: with H = 600 the tab's y is 82, where the paper ends at 100.
// The open place has the same x but y = 273, below an edge at 300.
Vec2 FoldOutOverlay::getTabFoldedPlace() const {
    return {-0.95f * size_.width / 2 + 0.275f * tabWidth(), 0.41f * size_.height / 3};
}

Vec2 FoldOutOverlay::getTabOpenPlace() const {
    return {-0.95f * size_.width / 2 + 0.275f * tabWidth(), 0.455f * size_.height};
}

// Given in the parent's coordinates and at the open size, whatever the fold, so points must be
// converted through the parent before the test.
Rect FoldOutOverlay::getSheetRect() const {
    const Vec2& p = getPosition();
    return {p.x - size_.width / 2, p.y - size_.height / 2, size_.width, size_.height};
}

Vec2 FoldOutOverlay::windowToSheet(const Vec2& windowPoint) const {
    return convertToNodeSpace(windowPoint);
}

Vec2 FoldOutOverlay::leftEdgePlace() const {
    return windowToSheet({-tabWidth(), winSize().height / 2});
}

void FoldOutOverlay::addEvents() {
    listener_.attach(
        this, [this](Touch* t, Event* e) { return onTouchBegan(t, e); },
        [this](Touch* t, Event* e) { onTouchMoved(t, e); },
        [this](Touch* t, Event* e) { onTouchEnded(t, e); });
    // Anywhere but away the key is the sheet's; it folds shut once it lies open.
    backKey_.attach(
        this, [this] { return state_ != Away; },
        [this] {
            if (state_ == Open)
                foldClose(0);
        });
}

void FoldOutOverlay::onEnter() {
    // A sheet removed with clean-up lost its listener; on another visit it must take touches again.
    listener_.reattach(this);
    backKey_.reattach(this);
    Node::onEnter();
}

bool FoldOutOverlay::onTouchBegan(Touch* touch, Event*) {
    // Remembers the state at the start of the touch, so that a finger put down during the opening
    // cannot close the sheet when it lifts after it.
    touchFromOpen_ = state_ == Open;
    if (touchFromOpen_)
        return true;
    if (state_ == Away || !getParent())
        return false;
    // Flying or folding: the paper itself still covers what lies beneath it.
    return getSheetRect().containsPoint(getParent()->convertToNodeSpace(touch->getLocation()));
}

void FoldOutOverlay::onTouchMoved(Touch*, Event*) {}

void FoldOutOverlay::onTouchEnded(Touch* touch, Event*) {
    // A touch that began before the sheet lay open only shielded what was beneath it.
    if (state_ != Open || !touchFromOpen_)
        return;
    touchFromOpen_ = false;
    // The tab is tested first because it overlaps the sheet, and a touch there would otherwise
    // count as inside. It is a child of the sheet, hence the sheet's own coordinates here and the
    // parent's below.
    if (tabIcon_->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
        foldClose(0);
        return;
    }
    if (getParent() && !getSheetRect().containsPoint(getParent()->convertToNodeSpace(touch->getLocation())))
        foldClose(0);
}

void FoldOutOverlay::flyToPoint(const Vec2& point) {
    if (state_ != Away)
        return;
    const float t = motionTime();
    SceneManager::setOverlayOpen(true);
    state_ = FlyingIn;
    // flyAway sets Away as its flight begins, so a new flight can start while the old one still
    // runs; without this stop both would move the sheet.
    stopActionByTag(kFlyAwayTag);
    runAction(
        Sequence::create(EaseIn::create(Spawn::create(MoveTo::create(t, point), RotateBy::create(t, -30)), 2),
                         RotateTo::create(t / 2, 0)));
    // The flight takes t and the straightening t / 2, so for t = 0.4 the unfolding starts after
    // 0.6 seconds.
    scheduleOnce([this](float dt) { foldOpen(dt); }, 1.5f * t, "foldOpen");
}

void FoldOutOverlay::foldOpen(float) {
    if (state_ != FlyingIn)
        return;
    state_ = Opening;
    const float t = motionTime(), s = stepTime();
    const Size win = winSize();

    // The tab leaves past the left edge and is then put above the window, from where finishOpening
    // brings it down to its open place.
    tabIcon_->runAction(
        Sequence::create(MoveTo::create(t, leftEdgePlace()),
                         Place::create(windowToSheet({getPositionX(), win.height + tabHeight()}))));
    // A function, so that each flap gets an action object of its own.
    auto fold = [&] {
        return EaseIn::create(
            Spawn::create(TintBy::create(t, -25, -25, -25), ScaleTo::create(t, flapScale_.x, 0.f)), 2);
    };
    topFold_->runAction(Sequence::create(fold(), Hide::create()));
    botFold_->runAction(Sequence::create(DelayTime::create(s), fold(), Hide::create()));
    // The frame starts to grow one tick before the upper flap has finished shrinking.
    mainView_->runAction(Sequence::create(DelayTime::create(t - kTick),
                                          CallFunc::create([this] { openViewTop(); }),
                                          DelayTime::create(std::max(0.f, t + s - 1.f / 6.f))));
    scheduleOnce([this](float dt) { finishOpening(dt); }, openSpeed_, "finishOpening");
}

void FoldOutOverlay::finishOpening(float) {
    state_ = Open;
    // The layer must cover the window, but as a child it moves with the sheet, so it is placed
    // only now that the sheet has landed.
    dimLayer_->setPosition(windowToSheet({0, 0}));
    dimLayer_->setVisible(true);
    tabIcon_->runAction(MoveTo::create(motionTime(), getTabOpenPlace()));
}

void FoldOutOverlay::foldClose(float) {
    if (state_ != Open)
        return;
    state_ = Closing;
    const float t = motionTime(), s = stepTime();
    const Size win = winSize();

    closeViewBot();
    auto unfold = [&](const Color3B& tint) {
        return EaseIn::create(
            Spawn::create(TintTo::create(t, tint), ScaleTo::create(t, flapScale_.x, flapScale_.y)), 2);
    };
    // Opening left the flaps hidden and flat, so each must be shown before it grows. The lower one
    // starts after s and the upper one after t + 2 * s, behind the frame that closes from below.
    botFold_->runAction(Sequence::create(DelayTime::create(s), Show::create(), unfold({235, 235, 235})));
    topFold_->runAction(
        Sequence::create(DelayTime::create(t + 2 * s), Show::create(), unfold({250, 250, 250})));
    tabIcon_->runAction(
        Sequence::create(MoveTo::create(t, {tabIcon_->getPositionX(), win.height + tabHeight()}),
                         Place::create(leftEdgePlace())));
    dimLayer_->setVisible(false);
    scheduleOnce([this](float dt) { finishClosing(dt); }, openSpeed_, "finishClosing");
}

void FoldOutOverlay::finishClosing(float) {
    state_ = Closed;
    tabIcon_->runAction(MoveTo::create(motionTime(), getTabFoldedPlace()));
    // Waits as long as the tab needs to reach its folded place, so that the two leave together.
    scheduleOnce([this](float dt) { flyAway(dt); }, motionTime(), "flyAway");
}

void FoldOutOverlay::flyAway(float) {
    if (state_ != Closed)
        return;
    const float t = motionTime();
    SceneManager::setOverlayOpen(false);
    // Set before the flight ends, so the sheet stops taking touches and can be called back at
    // once.
    state_ = Away;
    auto flight = Sequence::create(
        EaseIn::create(
            Spawn::create(MoveTo::create(t, {getPositionX(), -size_.height}), RotateBy::create(t, 30)), 2),
        RotateTo::create(t / 2, 0));
    flight->setTag(kFlyAwayTag);
    runAction(flight);
}

// Adds one tick to a stage and returns the finished share, 0 to 1. The first half runs at
// fastRate_, the rest at slowRate_. At the end it stops the timer and sets progress to -1, which
// callers read as "done" and which makes them ignore a late tick.
float FoldOutOverlay::advance(float& progress, float dt, const std::string& key) {
    progress += (progress < openSpeed_ / 2 ? fastRate_ : slowRate_) * dt;
    float f = progress / openSpeed_;
    if (f >= 1.f) {
        unschedule(key);
        progress = -1.f;
        f = 1.f;
    }
    return f;
}

// The picture is a child of the frame, so it is shifted by the opposite of the frame's lower edge.
// Its centre thus stays at the sheet's 0 while the window over it changes.
void FoldOutOverlay::placeFrame(float height, float lowerEdge) {
    mainView_->setContentSize({mainView_->getContentSize().width, height});
    mainView_->setPositionY(lowerEdge);
    mainBG_->setPosition(mainBG_->getPositionX(), -lowerEdge);
}

void FoldOutOverlay::openViewTop() {
    topProgress_ = 0.f;
    schedule([this](float dt) { openingViewTop(dt); }, kTick, "openingViewTop");
}

void FoldOutOverlay::openingViewTop(float dt) {
    if (topProgress_ < 0)
        return;
    const float H = size_.height;
    const float f = advance(topProgress_, dt, "openingViewTop");
    // openViewBot only resets its counter and sets a timer, so the last frame of this stage is
    // still placed below.
    if (topProgress_ < 0)
        openViewBot();
    // The lower edge stays and the upper one rises: with H = 600 the height goes from 200 to 400
    // and the top from 100 to 300.
    placeFrame(H / 3 + f * H / 3, -H / 6);
}

void FoldOutOverlay::openViewBot() {
    botProgress_ = 0.f;
    schedule([this](float dt) { openingViewBot(dt); }, kTick, "openingViewBot");
}

void FoldOutOverlay::openingViewBot(float dt) {
    if (botProgress_ < 0)
        return;
    const float H = size_.height;
    const float f = advance(botProgress_, dt, "openingViewBot");
    const float height = 2 * H / 3 + f * H / 3;
    // Now the top stays at H / 2 and the lower edge sinks, for H = 600 from -100 to -300.
    placeFrame(height, H / 2 - height);
}

void FoldOutOverlay::closeViewBot() {
    botProgress_ = 0.f;
    schedule([this](float dt) { closingViewBot(dt); }, kTick, "closingViewBot");
}

// Runs openingViewBot backwards, from the full height to two thirds, and hands over to
// closeViewTop when done.
void FoldOutOverlay::closingViewBot(float dt) {
    if (botProgress_ < 0)
        return;
    const float H = size_.height;
    const float f = advance(botProgress_, dt, "closingViewBot");
    if (botProgress_ < 0)
        closeViewTop();
    const float height = H - f * H / 3;
    placeFrame(height, H / 2 - height);
}

void FoldOutOverlay::closeViewTop() {
    topProgress_ = 0.f;
    schedule([this](float dt) { closingViewTop(dt); }, kTick, "closingViewTop");
}

void FoldOutOverlay::closingViewTop(float dt) {
    if (topProgress_ < 0)
        return;
    const float H = size_.height;
    const float f = advance(topProgress_, dt, "closingViewTop");
    // Ends at a height of H / 3 from -H / 6, the same frame that init set up, so the next opening
    // starts from it.
    placeFrame(2 * H / 3 - f * H / 3, -H / 6);
}
