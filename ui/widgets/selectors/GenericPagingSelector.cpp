/*
 * Lays avatars out on five slots spread over the window's width and turns them one slot at a time.
 * No page index is kept: the buttons' x positions are the state, and turn and atEnd read them
 * back, so code that moves a button must leave it on a slot. The touch handlers lead to pageLeft
 * and pageRight, which go through turnPage for its checks, sound, animation and delayed callback,
 * while selectOption goes through positionLeft and positionRight straight to turn. turn also keeps
 * selected_ on the button bound for the centre.
 */
#include "ui/widgets/selectors/GenericPagingSelector.h"

#include <cmath>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"
#include "ui/widgets/selectors/SelectorBar.h"

using namespace engine;

namespace {

constexpr float kTurnSeconds = 0.2f;
// Longer than the 0.2 s a turn takes, so a new turn finds the buttons at rest; slotOf does not
// find one that is still between slots.
constexpr double kTurnThrottle = 0.4;     // between two page turns
constexpr double kSwipeAfterTurn = 0.21;  // a swipe is tested only this long after a turn
constexpr float kCallbackDelay = 0.2f;

}  // namespace

std::shared_ptr<GenericPagingSelector> GenericPagingSelector::create(
    const Size& size, const std::vector<GenericPageSelectorData>& records) {
    auto selector = std::make_shared<GenericPagingSelector>();
    if (!selector->init(size, records))
        return nullptr;
    selector->addEvents();
    return selector;
}

bool GenericPagingSelector::init(const Size& size, const std::vector<GenericPageSelectorData>& records) {
    if (!Node::init())
        return false;
    const float W = Director::getInstance()->getWinSize().width;
    buttonSize_ = size;
    lastPageTime_ = 0.0;
    touchStart_ = Vec2::zero();
    swipeThreshold_ = 0.05f * UITools::getScaleScreen().width;
    // For a window 400 wide the slots are at -120, 80, 200, 320 and 520; the first and last lie
    // outside it and serve as parking places.
    slots_ = {Vec2(-0.3f * W, 0), Vec2(0.2f * W, 0), Vec2(0.5f * W, 0), Vec2(0.8f * W, 0), Vec2(1.3f * W, 0)};

    for (const auto& record : records) {
        GenericSelectorData data;
        data.imageName = record.imageName;
        data.textureNode = record.textureNode;
        data.caption = record.caption;
        data.kind = "Player";
        data.imageKind = record.imageKind;
        data.callback = record.callback;
        auto button = GenericSelectorButton::create(data);
        if (!button)
            continue;
        button->setButtonSize(size);
        // The first avatar starts in the centre, the second to its right, and the rest pile up on
        // slot 4. Counting buttons_ rather than records keeps a skipped record from leaving a gap.
        const size_t slot = buttons_.size() + 2 < 4 ? buttons_.size() + 2 : 4;
        button->setPosition(slots_[slot]);
        dim(*button, true);
        addChild(button, 1);
        buttons_.push_back(button);
    }
    if (!buttons_.empty()) {
        selected_ = buttons_.front().get();
        dim(*selected_, false);
        // The mark stays on the centre slot, around the avatar's own ring, under the avatars.
        if (auto* picture = selected_->getChildByName("frameImage")) {
            choiceRing_ = NodeTools::pictureOrEmpty(kChoiceRing);
            const Rect ring = picture->getBoundingBox();
            NodeTools::stretchTo(*choiceRing_, 1.08f * ring.size.width, 1.08f * ring.size.height);
            // The picture's box is in the avatar's coordinates, so the slot is added. With no
            // avatars, or none of that child, choiceRing_ stays null.
            choiceRing_->setPosition(slots_[kCentre] + Vec2(ring.getMidX(), ring.getMidY()));
            choiceRing_->setName("choiceRing");
            addChild(choiceRing_, 0);
        }
    }

    // Above the avatars.
    const SelectorBar bar = SelectorBar::add(*this, "SelectorBar.png", {W, 1.75f * size.height}, 2);
    rightZone_ = bar.rightZone;
    leftZone_ = bar.leftZone;
    setContentSize(bar.size);
    return true;
}

int GenericPagingSelector::slotOf(const GenericSelectorButton& button, int from, int to) const {
    for (int i = from; i <= to; ++i)
        if (std::fabs(button.getPositionX() - slots_[static_cast<size_t>(i)].x) <= 1.f)
            return i;
    return -1;
}

bool GenericPagingSelector::atEnd(int direction) const {
    if (buttons_.empty())
        return true;
    // Exactly on the centre: the last entry (turning left) or the first (turning right) is shown.
    const auto& end = direction < 0 ? buttons_.back() : buttons_.front();
    // The comparison is exact, so a button still on its way to the centre does not count as the
    // end yet.
    return end->getPositionX() == slots_[kCentre].x;
}

// With five avatars on slots 2, 3, 4, 4, 4, a left turn gives 1, 2, 3, 4, 4. The walk starts at
// the first entry when turning left and at the last when turning right, so of several buttons
// parked on one slot the nearest in order is met first and comes in. Walking the other way would
// bring in the wrong neighbour.
void GenericPagingSelector::turn(int direction, bool animated) {
    bool stop = false;
    const int n = static_cast<int>(buttons_.size());
    for (int k = 0; k < n; ++k) {
        auto& button = *buttons_[static_cast<size_t>(direction < 0 ? k : n - 1 - k)];
        if (stop)
            break;
        // Turning left nothing leaves slot 0; turning right nothing leaves slot 4.
        const int i = direction < 0 ? slotOf(button, 1, 4) : slotOf(button, 0, 3);
        if (i < 0)
            continue;
        const int to = i + direction;
        if (to == kCentre)
            selected_ = &button;
        dim(button, to != kCentre);
        const Vec2 target = slots_[static_cast<size_t>(to)];
        if (animated)
            button.runAction(MoveTo::create(kTurnSeconds, target));
        else
            button.setPosition(target);
        // Only the first parked button comes in.
        stop = direction < 0 ? i == 4 : i == 0;
    }
}

// Returns whether a turn was started. A refusal, at the end of the row or too soon, leaves
// lastPageTime_ alone, so repeated tries do not prolong the wait.
bool GenericPagingSelector::turnPage(int direction) {
    if (atEnd(direction))
        return false;
    const double now = Clock::monotonicSeconds();
    if (now - lastPageTime_ < kTurnThrottle)
        return false;
    SoundManager::playSound(kSwipeSound);
    lastPageTime_ = now;
    turn(direction, true);
    // turn has already set selected_, so the delayed call reaches the avatar that is just
    // arriving.
    scheduleOnce([this](float dt) { activateMenuCallback(dt); }, kCallbackDelay, kCallbackKey);
    return true;
}

void GenericPagingSelector::pageLeft(float) {
    turnPage(-1);
}

void GenericPagingSelector::pageRight(float) {
    turnPage(+1);
}

void GenericPagingSelector::positionLeft(float) {
    if (!atEnd(-1))
        turn(-1, false);
}

void GenericPagingSelector::positionRight(float) {
    if (!atEnd(+1))
        turn(+1, false);
}

void GenericPagingSelector::dim(GenericSelectorButton& button, bool dimmed) {
    // Undimming has no picture call of its own and relies on this one to bring the picture back
    // too, which is why the picture's lower value is set after it.
    button.setButtonOpacity(dimmed ? kDimmedCaptionOpacity : 255);
    if (dimmed)
        button.setPictureOpacity(kDimmedOpacity);
}

void GenericPagingSelector::activateMenuCallback(float) {
    if (selected_)
        selected_->buttonSelected();
}

// The last avatar with the caption counts. From index 1 to 3, d is -2 and the row moves left
// twice. An unknown caption leaves target at -1, so from index 2 there are three moves right, the
// last of which finds the row at its end and does nothing.
void GenericPagingSelector::selectOption(const std::string& caption) {
    if (buttons_.empty())
        return;
    int target = -1, current = -1;
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        const auto& c = buttons_[static_cast<size_t>(i)]->getCaption();
        if (c == caption)
            target = i;
        if (selected_ && c == selected_->getCaption())
            current = i;
    }
    const int d = current - target;
    for (int k = 0; k < -d; ++k) positionLeft();
    for (int k = 0; k < d; ++k) positionRight();
}

void GenericPagingSelector::setAlertByPlayerName(const std::string& name, bool on) {
    for (const auto& button : buttons_)
        if (button->getCaption() == name)
            return button->setAlertState(on);
}

void GenericPagingSelector::setMissedByPlayerName(const std::string& name, bool on) {
    for (const auto& button : buttons_)
        if (button->getCaption() == name)
            return button->setMissedState(on);
}

ButtonBase::RefusalRules GenericPagingSelector::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::Ignored;
    rules.whenPickerOpen = true;
    return rules;
}

bool GenericPagingSelector::handleTouchBegan(Touch* touch, Event*) {
    if (SceneManager::getOverlayOpen() || refusesTouch(*touch))
        return false;
    hasPaged_ = false;
    const Vec2 p = touch->getLocation();
    const Vec2 origin = convertToWorldSpace(Vec2::zero());
    const Size size = getContentSize();
    if (p.x < origin.x || p.x > origin.x + size.width || p.y < origin.y - size.height / 2 ||
        p.y > origin.y + size.height / 2)
        return false;
    touchStart_ = p;
    const Vec2 local = convertToNodeSpace(p);
    if (rightZone_.containsPoint(local)) {
        // Set even if the turn is refused, so that a touch spent on an end of the bar cannot turn
        // a page by swiping as well.
        hasPaged_ = true;
        pageLeft();
    } else if (leftZone_.containsPoint(local)) {
        hasPaged_ = true;
        pageRight();
    }
    return true;
}

void GenericPagingSelector::swipe(const Vec2& p) {
    const float d = p.x - touchStart_.x;
    if (d < 0)
        pageLeft();
    else if (d > 0)
        pageRight();
    touchStart_ = p;
}

void GenericPagingSelector::handleTouchMoved(Touch* touch, Event*) {
    const Vec2 p = touch->getLocation();
    // hasPaged_ limits a touch to one page. For a scale width of 400 the finger must travel 20
    // points.
    if (std::fabs(p.x - touchStart_.x) < swipeThreshold_ || hasPaged_ ||
        Clock::monotonicSeconds() - lastPageTime_ <= kSwipeAfterTurn)
        return;
    hasPaged_ = true;
    swipe(p);
}

void GenericPagingSelector::handleTouchEnded(Touch* touch, Event*) {
    const Vec2 p = touch->getLocation();
    // Catches a swipe that no move event could use, such as one whose last move fell within 0.21 s
    // of a turn.
    if (std::fabs(p.x - touchStart_.x) >= swipeThreshold_ && !hasPaged_ &&
        Clock::monotonicSeconds() - lastPageTime_ > kSwipeAfterTurn)
        swipe(p);
    hasPaged_ = false;
}
