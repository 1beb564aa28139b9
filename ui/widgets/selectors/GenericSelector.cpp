/*
 * Shows avatars in a row that slides under a fixed bar, and turns touches into scrolling, choosing
 * or dragging an avatar to a delete bucket. The buttons hang under rowNode_, so scrolling moves
 * that one node while they keep their slots. handleTouchBegan slides the row from an end of the
 * bar or may start a one-second hold; moving past a small threshold scrolls and cancels the hold,
 * and the release tells from isSliding_ and deleteArmed_ what the touch meant. Between onEnter and
 * onExit a hook refreshes the scroll hints and hides captions the window's edge would cut.
 */
#include "ui/widgets/selectors/GenericSelector.h"

#include <algorithm>
#include <cmath>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"
#include "ui/widgets/selectors/SelectorBar.h"

using namespace engine;

namespace {

constexpr float kButtonShare = 0.2f;  // an avatar's side, of the design box's width
constexpr float kFirstSlot = 0.2f;    // the first avatar's x, of the window's width
constexpr float kSlotStep = 0.3f;     // avatars apart, of the window's width
constexpr float kBarHeight = 1.75f;   // the bar's height, in avatar sides
constexpr float kHoldSeconds = 1.0f;
constexpr float kSlideSecondsPerWidth = 0.3f;
constexpr float kNudgeSeconds = 0.2f;
constexpr float kHintShare = 0.06f;  // a scroll hint's width, of the window's
const Color3B kHintColour(60, 60, 64);
const char* const kDarkLayer = "darkLayer";

// A node's box in window coordinates (nodes here are not rotated).
Rect worldBox(const Node& node) {
    const Rect box = node.getBoundingBox();
    if (!node.getParent())
        return box;
    const Vec2 a = node.getParent()->convertToWorldSpace(box.origin);
    const Vec2 b = node.getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    // Taking the smaller corner and absolute differences keeps the size positive when a parent is
    // mirrored by a negative scale.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

}  // namespace

std::shared_ptr<GenericSelector> GenericSelector::create(const std::vector<GenericSelectorData>& records) {
    auto selector = std::make_shared<GenericSelector>();
    if (!selector->init(records))
        return nullptr;
    selector->addEvents();
    return selector;
}

bool GenericSelector::init(const std::vector<GenericSelectorData>& records) {
    if (!Node::init())
        return false;
    winWidth_ = Director::getInstance()->getWinSize().width;
    const float B = UITools::getScaleScreen().width;
    swipeThreshold_ = 0.02f * B;
    lastTouch_ = Vec2::zero();

    rowNode_ = Node::create();
    addChild(rowNode_, 1);
    const float side = kButtonShare * B;
    for (const auto& record : records) {
        auto button = GenericSelectorButton::create(record);
        if (!button)
            continue;
        button->setButtonSize({side, side});
        button->setPosition(slotFor(buttons_.size()));
        rowNode_->addChild(button, 1);
        buttons_.push_back(button);
    }

    // Above the row.
    const SelectorBar bar = SelectorBar::add(*this, "SelectorBar.png", {winWidth_, kBarHeight * side}, 2);
    rightZone_ = bar.rightZone;
    leftZone_ = bar.leftZone;
    setContentSize(bar.size);

    // On the ends a tap turns the row by, above the bar.
    auto hint = [&](bool right) {
        auto arrow = NodeTools::pictureOrEmpty("WhiteArrowRight.png");
        NodeTools::scaleToWidth(*arrow, kHintShare * winWidth_);
        arrow->setFlippedX(!right);
        arrow->setColor(kHintColour);  // dark on the light bar
        arrow->setPosition(right ? rightZone_.getMidX() : leftZone_.getMidX(), 0);
        arrow->setVisible(false);
        addChild(arrow, 3);
        return arrow;
    };
    moreRight_ = hint(true);
    moreLeft_ = hint(false);
    updateScrollHints();
    return true;
}

GenericSelector::~GenericSelector() {
    if (hintsHook_)
        Director::getInstance()->removeAfterUpdateHook(hintsHook_);
}

void GenericSelector::onEnter() {
    ButtonBase::onEnter();
    // Zero stands for no hook, so entering twice does not register a second one, and the reset in
    // onExit lets the next entry register again.
    if (hintsHook_)
        return;
    // Held weakly: a hook of the same frame may remove the row.
    std::weak_ptr<Node> weak = self();
    hintsHook_ = Director::getInstance()->addAfterUpdateHook([weak](float dt) {
        if (auto row = weak.lock())
            static_cast<GenericSelector*>(row.get())->updateScrollHints(dt);
    });
}

void GenericSelector::onExit() {
    if (hintsHook_)
        Director::getInstance()->removeAfterUpdateHook(hintsHook_);
    hintsHook_ = 0;
    ButtonBase::onExit();
}

void GenericSelector::updateScrollHints(float) {
    if (buttons_.empty()) {
        moreLeft_->setVisible(false);
        moreRight_->setVisible(false);
        return;
    }
    // An avatar's extent is its ring's, in window points.
    auto extent = [this](const GenericSelectorButton& button) {
        // Each button must have the children frameImage and label, which this method uses
        // directly.
        const Rect ring = button.getChildByName("frameImage")->getBoundingBox();
        const float x = rowNode_->convertToWorldSpace(button.getPosition()).x;
        return std::make_pair(x + ring.getMinX(), x + ring.getMaxX());
    };
    // A hint stands on the bar's bare end: while an avatar's ring passes under it, the ring cut by the
    // window's edge says that more is there, and the hint waits rather than stand over the avatar.
    auto bare = [&](const Sprite& arrow) {
        // The arrow's stroke is the middle of its picture; a ring may come up to that.
        const Rect box = worldBox(arrow);
        // Only the middle half counts: an arrow 24 wide with its left edge at 10 is tested from 16
        // to 28.
        const float from = box.getMinX() + 0.25f * box.size.width,
                    to = box.getMaxX() - 0.25f * box.size.width;
        for (const auto& button : buttons_) {
            const auto [left, right] = extent(*button);
            if (left < to && right > from)
                return false;
        }
        return true;
    };
    moreLeft_->setVisible(extent(*buttons_.front()).first < -1.f && bare(*moreLeft_));
    moreRight_->setVisible(extent(*buttons_.back()).second > winWidth_ + 1.f && bare(*moreRight_));
    // A name the window's edge would cut waits until its avatar scrolls in; the ring and the arrow
    // already say that more is there.
    for (const auto& button : buttons_) {
        Node* label = button->getChildByName("label");
        const float x = rowNode_->convertToWorldSpace(button->getPosition()).x;
        const float half = 0.5f * label->getContentSize().width * label->getScaleX();
        label->setVisible(x - half >= -1.f && x + half <= winWidth_ + 1.f);
    }
}

Vec2 GenericSelector::slotFor(size_t index) const {
    // In the row's own coordinates: for a window 400 wide the slots are at 80, 200, 320, 440 and
    // so on, whatever the scroll.
    return {kFirstSlot * winWidth_ + kSlotStep * winWidth_ * static_cast<float>(index), 0};
}

void GenericSelector::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    // Goes two levels down, because the avatars are not children of this node but of rowNode_.
    for (const auto& child : getChildren()) {
        child->setOpacity(opacity);
        for (const auto& grandchild : child->getChildren()) grandchild->setOpacity(opacity);
    }
}

// The bucket is held weakly, so its owner must keep it alive. Without a live bucket
// handleTouchBegan takes only touches on the two ends of the bar.
void GenericSelector::enableDeleteBucket(const std::shared_ptr<Sprite>& bucket, Callback callback) {
    deleteBucket_ = bucket;
    bucketCallback_ = std::move(callback);
}

GenericSelectorButton* GenericSelector::findByCaption(const std::string& caption) const {
    for (const auto& button : buttons_)
        if (button->getCaption() == caption)
            return button.get();
    return nullptr;
}

void GenericSelector::removeButtonByCaption(const std::string& caption) {
    auto it = std::find_if(buttons_.begin(), buttons_.end(),
                           [&](const auto& button) { return button->getCaption() == caption; });
    if (it == buttons_.end())
        return;
    // The copy keeps the button alive past the erase, until it has left the row node too.
    auto button = *it;
    buttons_.erase(it);
    rowNode_->removeChild(button.get(), true);
    // Closes the gap: with avatars at 80, 200 and 320, removing the second puts the third at 200.
    repositionButtons();
}

void GenericSelector::repositionButtons() {
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setPosition(slotFor(i));
}

void GenericSelector::setAlertByPlayerName(const std::string& name, bool on) {
    if (auto* button = findByCaption(name))
        button->setAlertState(on);
}

void GenericSelector::setMissedByPlayerName(const std::string& name, bool on) {
    if (auto* button = findByCaption(name))
        button->setMissedState(on);
}

bool GenericSelector::isSlideRunning() const {
    return rowNode_->getActionByTag(kSlideTag) != nullptr;
}

// Turns a wished distance into a signed move that stays within the limits. For a window of 400 and
// four avatars the left limit is -360, which puts the last avatar on the first slot; from -300 a
// slide of 120 is cut to -60. The right limit is +120, with the first avatar in the middle of the
// window.
float GenericSelector::slideMove(float d, bool left) const {
    const float x = rowNode_->getPositionX();
    if (left) {
        // The count is made signed before one is taken off, as an empty row would wrap round in
        // size_t.
        const float bound =
            -kSlotStep * winWidth_ * static_cast<float>(static_cast<int>(buttons_.size()) - 1);
        return x - d > bound ? -d : bound - x;
    }
    const float bound = kSlotStep * winWidth_;
    return x + d >= bound ? bound - x : d;
}

void GenericSelector::runSlide(float move) {
    // Time follows distance, so the speed is constant: 120 points in a window of 400 take 0.09 s.
    const float seconds = winWidth_ > 0 ? std::fabs(move) / winWidth_ * kSlideSecondsPerWidth : 0.f;
    auto slide = MoveTo::create(seconds, {rowNode_->getPositionX() + move, rowNode_->getPositionY()});
    // isSlideRunning looks for this tag; while it is found, new slides, moves, nudges and drag
    // steps are refused.
    slide->setTag(kSlideTag);
    rowNode_->runAction(slide);
}

void GenericSelector::slideLeft(float d) {
    if (isSlideRunning())
        return;
    SoundManager::playSound(kSwipeSound);
    runSlide(slideMove(d, true));
}

void GenericSelector::slideRight(float d) {
    if (isSlideRunning())
        return;
    SoundManager::playSound(kSwipeSound);
    runSlide(slideMove(d, false));
}

void GenericSelector::moveLeft(float d) {
    if (isSlideRunning())
        return;
    SoundManager::playSound(kSwipeSound);
    rowNode_->setPositionX(rowNode_->getPositionX() + slideMove(d, true));
}

void GenericSelector::moveRight(float d) {
    if (isSlideRunning())
        return;
    SoundManager::playSound(kSwipeSound);
    rowNode_->setPositionX(rowNode_->getPositionX() + slideMove(d, false));
}

// Both arguments are shares of the content width: 0.1 and -0.05 of 400 carry the row 40 points out
// and 20 back, so it ends 20 further on.
void GenericSelector::runNudge(float first, float second) {
    if (isSlideRunning())
        return;
    const float width = getContentSize().width;
    rowNode_->runAction(
        Sequence::create(EaseOut::create(MoveBy::create(kNudgeSeconds, {first * width, 0}), 2.f),
                         EaseIn::create(MoveBy::create(kNudgeSeconds, {second * width, 0}), 2.f)));
}

void GenericSelector::nudgeRight() {
    runNudge(0.1f, -0.05f);
}

void GenericSelector::nudgeLeft() {
    runNudge(-0.1f, 0.05f);
}

// A positive step moves the row left. Unlike in slideMove, the left limit here leaves the last
// avatar in the middle: for four avatars in a window of 400 it is -240, and 440 - 240 = 200. With
// one avatar both limits are 120, so a drag puts it in the middle.
void GenericSelector::setToPosition(float step) {
    if (isSlideRunning())
        return;
    float x = rowNode_->getPositionX() - step;
    const float right = kSlotStep * winWidth_;
    const float left = -kSlotStep * winWidth_ * static_cast<float>(static_cast<int>(buttons_.size()) - 2);
    if (x >= right)
        x = right;
    else if (x <= left)
        x = left;
    rowNode_->setPosition(x, 0);
}

void GenericSelector::unlockButtons(float) {
    deleteArmed_ = true;
    enterDeleteMode();
}

void GenericSelector::enterDeleteMode() {
    auto bucket = deleteBucket_.lock();
    auto held = heldButton_.lock();
    if (!bucket || !held)
        return;
    bucket->setVisible(true);
    held->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(0.1f, 5.f), RotateTo::create(0.1f, -5.f))));
    const Size window = Director::getInstance()->getWinSize();
    auto dark = ColorLayer::create(Color4B(0, 0, 0, 155), window.width, window.height);
    // The row may be scrolled, so the window's corner is converted to its coordinates: with the
    // selector at the window's left edge and the row at -120, the layer goes to 120. Depth 0 keeps
    // it under the avatars, which are at 1.
    dark->setPosition(rowNode_->convertToNodeSpace(Vec2::zero()));
    dark->setName(kDarkLayer);
    rowNode_->addChild(dark, 0);
}

// Runs whenever a touch ends or is cancelled, whether or not delete mode was entered, so each step
// has to be harmless without it. It finds the avatar through heldButton_, which must not be reset
// before this call.
void GenericSelector::endDeleteMode() {
    auto bucket = deleteBucket_.lock();
    auto held = heldButton_.lock();
    if (!bucket || !held)
        return;
    bucket->setVisible(false);
    held->stopAllActions();
    held->setRotation(0);
    if (auto* dark = rowNode_->getChildByName(kDarkLayer))
        rowNode_->removeChild(dark, true);
}

void GenericSelector::cancelHold() {
    unschedule(kHoldKey);
}

GenericSelectorButton* GenericSelector::buttonAt(const Vec2& worldPoint) const {
    for (const auto& button : buttons_)
        if (button->isPointWithinBounds(worldPoint))
            return button.get();
    return nullptr;
}

ButtonBase::RefusalRules GenericSelector::refusalRules() const {
    // Only an open overlay stops the row (checked in the began handler); it is never hidden.
    RefusalRules rules;
    rules.visibility = Visibility::Ignored;
    return rules;
}

bool GenericSelector::handleTouchBegan(Touch* touch, Event*) {
    if (SceneManager::getOverlayOpen() || refusesTouch(*touch))
        return false;
    const Vec2 p = touch->getLocation();
    const float y = convertToWorldSpace(Vec2::zero()).y;
    const float height = getContentSize().height;
    if (p.y < y - height || p.y > y + height)
        return false;
    lastTouch_ = p;
    const Vec2 local = convertToNodeSpace(p);
    if (rightZone_.containsPoint(local)) {
        // Marks the touch as a slide, so that its release cannot choose an avatar.
        isSliding_ = true;
        slideLeft(kSlotStep * winWidth_);
        return true;
    }
    if (leftZone_.containsPoint(local)) {
        isSliding_ = true;
        slideRight(kSlotStep * winWidth_);
        return true;
    }
    if (deleteBucket_.expired())
        return false;
    auto* button = buttonAt(p);
    if (!button)
        return false;
    if (button->getSelectorData().kind != "Player")
        return true;  // a tap the release resolves
    // In row coordinates, like the drag positions, so a drop beside the bucket or a cancelled
    // touch can put the avatar back.
    homePosition_ = button->getPosition();
    heldButton_ = std::static_pointer_cast<GenericSelectorButton>(button->self());
    scheduleOnce([this](float dt) { unlockButtons(dt); }, kHoldSeconds, kHoldKey);
    return true;
}

void GenericSelector::handleTouchMoved(Touch* touch, Event*) {
    const Vec2 p = touch->getLocation();
    if (deleteArmed_) {
        if (auto held = heldButton_.lock()) {
            held->setPosition(rowNode_->convertToNodeSpace(p));
            return;
        }
    }
    const float d = lastTouch_.x - p.x;
    // lastTouch_ moves on only past the threshold, so small moves add up: for a scale width of 400
    // the row follows once they exceed 8 points.
    if (std::fabs(d) <= swipeThreshold_)
        return;
    if (!isSliding_)
        SoundManager::playSound(kSwipeSound);
    isSliding_ = true;
    deleteArmed_ = false;
    // A finger that scrolls is not holding; without this the timer could start delete mode in
    // mid-scroll.
    cancelHold();
    lastTouch_ = p;
    setToPosition(d);
}

void GenericSelector::handleTouchEnded(Touch* touch, Event*) {
    // Comes first, so that the hold cannot fall due after the finger has lifted.
    cancelHold();
    const Vec2 p = touch->getLocation();
    auto held = heldButton_.lock();
    if (deleteArmed_ && held) {
        isSliding_ = false;
        deleteArmed_ = false;
        endDeleteMode();
        const Vec2 centre = rowNode_->convertToWorldSpace(held->getPosition());
        const Size size = held->getContentSize();
        // The avatar's position is taken as its middle: at (200, 100) with a side of 80 the square
        // spans 160 to 240 and 60 to 140. Overlapping the bucket is enough for a drop.
        const Rect square(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
        auto bucket = deleteBucket_.lock();
        if (bucket && square.intersectsRect(worldBox(*bucket))) {
            auto hold = self();  // the callback may remove this row
            if (bucketCallback_) {
                // Copied, as the callback might replace bucketCallback_ while it runs. Taking the
                // avatar out of the row is left to the callback: this branch neither removes it
                // nor sends it home.
                auto call = bucketCallback_;
                call(held.get());
            }
            heldButton_.reset();
        } else {
            held->setPosition(homePosition_);
        }
        return;
    }
    if (isSliding_) {
        isSliding_ = false;
        deleteArmed_ = false;
        endDeleteMode();
        // What is left since the last scroll step gives the direction: a finger going right makes
        // this negative, and the row is nudged right.
        if (lastTouch_.x - p.x < 0)
            nudgeRight();
        else
            nudgeLeft();
        lastTouch_ = Vec2::zero();
        return;
    }
    deleteArmed_ = false;
    endDeleteMode();
    // Choosing an avatar may lead to this row being removed, and isSliding_ is still written
    // afterwards.
    auto hold = self();
    if (auto* button = buttonAt(p))
        button->buttonSelected();
    isSliding_ = false;
}

void GenericSelector::handleTouchCancelled(Touch*, Event*) {
    // The touch went to someone else (a system gesture, a new screen): no choice, no drop, no nudge,
    // and nothing left of delete mode.
    cancelHold();
    // Read before the flag is cleared: a drag moves the avatar only once armed, so only then does
    // it have to go back to homePosition_.
    const bool wasArmed = deleteArmed_;
    deleteArmed_ = false;
    isSliding_ = false;
    endDeleteMode();
    if (auto held = heldButton_.lock(); held && wasArmed)
        held->setPosition(homePosition_);
    lastTouch_ = Vec2::zero();
}
