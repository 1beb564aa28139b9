/*
 * Keeps chore tickets in a row of five slots, the outer two beyond the window's edges, and moves
 * them one slot at a time. allButtons_ holds the tickets made at init; visibleButtons_ is the
 * filtered, ordered part that paging works on, and selectedButton_ is the bright one in the
 * centre, or null when none is left. A touch becomes a swipe that pages, a tap that selects a
 * neighbour, or a hold that crumples the selected ticket so it can be flicked away. Filtering and
 * removal both end in repositionButtons(), which starts again from the first visible ticket.
 */
#include "ui/widgets/chores/ChorePagingSelector.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "api/ChoreData.h"
#include "api/ChoreTransactionData.h"
#include "core/DateManager.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/chores/ChoreButton.h"
#include "ui/widgets/selectors/SelectorBar.h"

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.2f;
// How long a press on the selected picture lasts before the ticket crumples and can be flicked.
constexpr float kHoldSeconds = 0.35f;
constexpr double kPageThrottle = 0.21;
constexpr int kDimmed = 155;

}  // namespace

std::shared_ptr<ChorePagingSelector> ChorePagingSelector::create(const Size& size,
                                                                 const RecordList<ChoreData>& chores,
                                                                 TicketCallback ticketCallback) {
    auto row = createNode<ChorePagingSelector>(size, chores, std::move(ticketCallback));
    // Events are added only once init() has succeeded, so touches meet a complete row.
    if (row)
        row->addEvents();
    return row;
}

std::time_t ChorePagingSelector::now() {
    // The result counts whole seconds, so differences between two calls are whole numbers too: the
    // page throttle holds at 0 and lets go from 1.
    return std::chrono::system_clock::to_time_t(Clock::wallNow());
}

bool ChorePagingSelector::init(const Size& size, const RecordList<ChoreData>& chores,
                               TicketCallback ticketCallback) {
    if (!Node::init())
        return false;
    buttonSize_ = size;
    dateFilter_ = DateManager::getTodaysDateDB();
    pageThreshold_ = 0.01f * UITools::getScaleScreen().height;
    lastPageTime_ = 0;
    const float W = Director::getInstance()->getWinSize().width;
    // For a window 1000 wide the slots lie at x = -300, 200, 500, 800 and 1300. Slots 0 and 4 are
    // off the window and can hold several tickets on top of each other.
    slotPositions_ = {Vec2(-0.3f * W, 0), Vec2(0.2f * W, 0), Vec2(0.5f * W, 0), Vec2(0.8f * W, 0),
                      Vec2(1.3f * W, 0)};

    for (const auto& chore : chores) {
        if (!chore)
            continue;
        for (const auto& occurrence : chore->activechores) {
            // Occurrences with any other status get no ticket, so no later filter can bring them
            // up.
            if (!occurrence || (occurrence->status != "Assigned" && occurrence->status != "Rejected"))
                continue;
            auto ticket = ChoreButton::create(occurrence, ticketCallback);
            if (!ticket)
                continue;
            ticket->setButtonSize(buttonSize_);
            // The first ticket takes slot 2, the second slot 3, and the third and later ones share
            // slot 4.
            ticket->setPosition(slotPositions_[std::min<size_t>(2 + allButtons_.size(), 4)]);
            ticket->setButtonOpacity(kDimmed);
            addChild(ticket, 1);
            if (allButtons_.empty()) {
                selectedButton_ = ticket;
                ticket->setButtonOpacity(255);
            }
            allButtons_.push_back(ticket);
            // The row starts with all tickets visible; dateFilter_ is set to today but takes
            // effect only when a filter method runs.
            visibleButtons_.push_back(ticket);
        }
    }
    const Size rowSize(W, 1.5f * buttonSize_.height);
    SelectorBar::add(*this, "SelectorBar.png", rowSize, 2);
    setContentSize(rowSize);
    return true;
}

int ChorePagingSelector::slotOf(const ChoreButton& ticket) const {
    for (size_t i = 0; i < slotPositions_.size(); ++i)
        if (std::fabs(ticket.getPositionX() - slotPositions_[i].x) <= 1.f)
            return static_cast<int>(i);
    return -1;
}

// ---- Paging ----

bool ChorePagingSelector::shift(int direction, bool animated) {
    if (visibleButtons_.empty())
        return false;
    // Paging left brings up later tickets, so it ends when the last one is in the centre; paging
    // right ends at the first.
    const ChoreButton& end = direction < 0 ? *visibleButtons_.back() : *visibleButtons_.front();
    if (end.getPositionX() == slotPositions_[kCentre].x)
        return false;
    if (animated)
        SoundManager::playSound("menuswipe.mp3");
    // Tickets stacked behind the one that leaves the off-window slot wait there for the next page.
    const int stack = direction < 0 ? 4 : 0;
    const int n = static_cast<int>(visibleButtons_.size());
    // The walk starts at the end towards which the row moves, so the first ticket met in the
    // entering stack is the next in order. With A to E in slots 2, 3, 4, 4, 4, a shift left gives
    // 1, 2, 3, 4, 4: B is selected, and the loop stops after C.
    for (int k = 0; k < n; ++k) {
        const auto& ticket = visibleButtons_[static_cast<size_t>(direction < 0 ? k : n - 1 - k)];
        const int i = slotOf(*ticket);
        // This also keeps the target index within 0 to 4, as a ticket in the far slot would
        // otherwise go to -1 or 5.
        if (i < 0 || i == 4 - stack)
            continue;  // the far end's own off-window slot stays put
        const int to = i + direction;
        const Vec2 target = slotPositions_[static_cast<size_t>(to)];
        if (animated) {
            // An earlier slide still running would pull the ticket towards its old target.
            ticket->stopActionByTag(kSlideTag);
            auto slide = EaseOut::create(MoveTo::create(kSlideSeconds, target), 2.f);
            slide->setTag(kSlideTag);
            ticket->runAction(slide);
        } else {
            ticket->setPosition(target);
        }
        if (to == kCentre) {
            ticket->setButtonOpacity(255);
            // The selection changes at once, before the slide has finished on screen.
            selectedButton_ = ticket;
        } else {
            ticket->setButtonOpacity(kDimmed);
        }
        if (i == stack)
            break;
    }
    return true;
}

void ChorePagingSelector::pageLeft(float) {
    // At the end of the row nothing moves, so neither the throttle time nor the callback is
    // touched.
    if (!shift(-1, true))
        return;
    lastPageTime_ = now();
    // The paging callback waits for the slide to finish.
    scheduleOnce([this](float dt) { activatePageCallback(dt); }, kSlideSeconds, kPageKey);
}

void ChorePagingSelector::pageRight(float) {
    if (!shift(+1, true))
        return;
    lastPageTime_ = now();
    scheduleOnce([this](float dt) { activatePageCallback(dt); }, kSlideSeconds, kPageKey);
}

void ChorePagingSelector::positionLeft(float) {
    // Moves without slide, sound, throttle or callback, which lets selectOption() take several
    // steps in a row.
    shift(-1, false);
}

void ChorePagingSelector::positionRight(float) {
    shift(+1, false);
}

void ChorePagingSelector::activatePageCallback(float) {
    // A filter or removal during the slide may have left the row empty.
    if (selectedButton_)
        fire(pagingCallback_);
}

void ChorePagingSelector::activateMenuCallback(float) {
    if (selectedButton_)
        selectedButton_->buttonSelected();
}

// ---- Selection and layout ----

void ChorePagingSelector::selectOption(const std::string& id) {
    if (!selectedButton_)
        return;
    int a = -1, b = -1;
    for (size_t i = 0; i < visibleButtons_.size(); ++i) {
        if (visibleButtons_[i]->getChoreID() == id)
            a = static_cast<int>(i);
        if (visibleButtons_[i] == selectedButton_)
            b = static_cast<int>(i);
    }
    if (a == b)
        return;
    // With the wanted ticket at index 3 and the selected one at 1, the row shifts left twice. An
    // id not found leaves a at -1, which shifts right until the first ticket is in the centre.
    const int steps = std::abs(b - a);
    for (int k = 0; k < steps; ++k) {
        if (a > b)
            positionLeft();
        else
            positionRight();
    }
}

void ChorePagingSelector::repositionButtons() {
    // Cleared first, so an empty row ends with no selection. The paging callback is not fired from
    // here.
    selectedButton_ = nullptr;
    for (size_t i = 0; i < visibleButtons_.size(); ++i) {
        const auto& ticket = visibleButtons_[i];
        ticket->stopActionByTag(kSlideTag);  // a running slide would carry it off its new slot
        ticket->setPosition(slotPositions_[std::min<size_t>(2 + i, 4)]);
        if (i == 0) {
            selectedButton_ = ticket;
            ticket->setButtonOpacity(255);
        } else {
            ticket->setButtonOpacity(kDimmed);
        }
    }
}

void ChorePagingSelector::removeOption(const std::string& id) {
    auto it = std::find_if(visibleButtons_.begin(), visibleButtons_.end(),
                           [&](const auto& ticket) { return ticket->getChoreID() == id; });
    if (it == visibleButtons_.end())
        return;
    // Only the visible list lets go of the ticket. It stays in allButtons_ and can return with the
    // next filter, unless it is crumpled by then.
    visibleButtons_.erase(it);
    repositionButtons();
}

void ChorePagingSelector::removeSelectedOption(float) {
    if (selectedButton_)
        removeOption(selectedButton_->getChoreID());
}

void ChorePagingSelector::removeSelectedOptionOnDelay(float delay) {
    // The ticket removed is the one selected when the delay ends, not when this was called.
    scheduleOnce([this](float dt) { removeSelectedOption(dt); }, delay, "removeSelected");
}

void ChorePagingSelector::uncrumpleSelected(float) {
    // A ticket that has moved to another parent stays crumpled, so filter() goes on leaving it
    // out.
    if (selectedButton_ && selectedButton_->getIsCrumpled() && selectedButton_->getParent() == this)
        selectedButton_->setCrumpled(false);
}

void ChorePagingSelector::setAlertByPlayerName(const std::string& name, bool flag) {
    for (const auto& ticket : visibleButtons_) {
        if (ticket->getChoreName() == name) {
            ticket->setAlertState(flag);
            return;
        }
    }
}

// ---- Filters ----

bool ChorePagingSelector::timeOfDayMatches(const ChoreButton& ticket) const {
    const std::string t = ticket.getTimeOfDay();
    // "ANY" on either side matches: a ticket marked "ANY" passes every filter, and the filter
    // "ANY" passes every ticket.
    return t == timeOfDayFilter_ || timeOfDayFilter_ == "ANY" || t == "ANY";
}

void ChorePagingSelector::filter(bool rejectedOnly) {
    // Must run before the loop, which drops crumpled tickets; a selected one still in the row
    // would vanish otherwise.
    uncrumpleSelected();
    visibleButtons_.clear();
    for (const auto& ticket : allButtons_) {
        ticket->setVisible(false);
        // repositionButtons() stops slides only for visible tickets, so those about to be hidden
        // are stopped here.
        ticket->stopActionByTag(kSlideTag);
        if (ticket->getIsCrumpled() || !timeOfDayMatches(*ticket))
            continue;
        // The rejected view ignores the date, but the time of day checked above still applies.
        const bool passes = rejectedOnly ? ticket->getIsRejected() : ticket->getDate() == dateFilter_;
        if (!passes)
            continue;
        ticket->setVisible(true);
        visibleButtons_.push_back(ticket);
    }
    repositionButtons();
}

void ChorePagingSelector::filterButtonsByDate(const std::string& date) {
    // Compared as plain text with the occurrence's date, so both need the same format.
    dateFilter_ = date;
    filter(false);
}

void ChorePagingSelector::filterButtonsByTimeOfDay(const std::string& timeOfDay) {
    timeOfDayFilter_ = timeOfDay;
    // Filters by the stored date as well, so calling this leaves the rejected view.
    filter(false);
}

void ChorePagingSelector::filterButtonsByRejected() {
    filter(true);
}

// ---- Touches ----

ButtonBase::RefusalRules ChorePagingSelector::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::Ignored;
    rules.whenDisabled = true;
    rules.whenPickerOpen = true;
    return rules;
}

bool ChorePagingSelector::offSelectedPicture(const Vec2& point) const {
    // Once the ticket is crumpled this stays false, so a finger that leaves the picture does not
    // end the flick.
    return selectedButton_ && !selectedButton_->isPointWithinBounds(point) && !flickUnlocked_;
}

bool ChorePagingSelector::handleTouchBegan(Touch* touch, Event*) {
    if (SceneManager::getOverlayOpen() || refusesTouch(*touch))
        return false;
    const Vec2 point = touch->getLocation();
    const Vec2 inParent = getParent() ? getParent()->convertToNodeSpace(point) : point;
    const Size size = getContentSize();
    // The row extends right from its position but equally up and down from it. At (0, 300) with
    // size 1000 by 150 it accepts x from 0 to 1000 and y from 225 to 375.
    if (inParent.x < getPositionX() || inParent.x > getPositionX() + size.width ||
        std::fabs(inParent.y - getPositionY()) > size.height / 2)
        return false;
    lastTouch_ = point;
    touchStart_ = point;
    pagedThisTouch_ = false;
    // Only a press on the selected picture starts the hold timer; elsewhere the touch can still
    // page or tap.
    if (selectedButton_ && selectedButton_->isPointWithinBounds(point)) {
        flickStartTime_ = now();
        scheduleOnce([this](float dt) { unlockForFlicking(dt); }, kHoldSeconds, kFlickKey);
    }
    return true;
}

void ChorePagingSelector::unlockForFlicking(float) {
    flickUnlocked_ = true;
    if (selectedButton_)
        selectedButton_->setCrumpled(true);
}

bool ChorePagingSelector::pageCheck(float dx, const Vec2& point) {
    // A touch pages at most once, and only after moving sideways by 1% of the design height.
    if (std::fabs(dx) < pageThreshold_ || pagedThisTouch_ || now() - lastPageTime_ <= kPageThrottle)
        return false;
    pagedThisTouch_ = true;
    if (dx < 0)
        pageLeft();
    else if (dx > 0)
        pageRight();
    lastTouch_ = point;
    // True even if the row was at its end and did not move, so handleTouchEnded() does not take
    // that swipe for a tap.
    return true;
}

void ChorePagingSelector::handleTouchMoved(Touch* touch, Event*) {
    if (!enabled_)
        return;
    const Vec2 point = touch->getLocation();
    const float dx = point.x - lastTouch_.x;
    if (offSelectedPicture(point)) {
        // Leaving the picture before the hold time is up cancels the crumpling.
        unschedule(kFlickKey);
    } else if (flickUnlocked_ && selectedButton_) {
        unschedule(kFlickKey);
        selectedButton_->setCrumpled(true);
        // No paging while a crumpled ticket is being dragged.
        return;
    }
    pageCheck(dx, point);
}

void ChorePagingSelector::handleTouchEnded(Touch* touch, Event*) {
    if (!enabled_)
        return;
    const Vec2 point = touch->getLocation();
    const float dx = point.x - lastTouch_.x;
    if (offSelectedPicture(point)) {
        unschedule(kFlickKey);
    } else if (flickUnlocked_) {
        unschedule(kFlickKey);
        flickUnlocked_ = false;
        if (!selectedButton_)
            return;
        const float height = selectedButton_->getContentSize().height;
        // Dragging up or down by more than the ticket's height throws it; anything shorter smooths
        // it out again and keeps it in the row.
        if (std::fabs(point.y - touchStart_.y) > height) {
            const float width = selectedButton_->getContentSize().width;
            // Sideways movement is limited to one ticket width either way: 250 with a width of 100
            // becomes 100.
            const float movement = std::clamp(point.x - touchStart_.x, -width, width);
            const auto held = now() - flickStartTime_;
            // A hold that starts and ends within the same clock second gives 0 and uses the small
            // fixed factor. For a window 800 high and dx = 100, the velocity is 0.25 * 0.02 =
            // 0.005, while one second gives 0.25 * 2 = 0.5.
            const float factor = held == 0 ? 0.02f : 2.f * static_cast<float>(held);
            flickStartTime_ = 0;
            const float H = Director::getInstance()->getWinSize().height;
            auto ticket = selectedButton_;  // the callback takes it out of the row
            ticket->setVelocity(std::fabs(dx) / (H / 2) * factor);
            ticket->setHorizontalMovement(movement);
            ticket->buttonSelected();
        } else {
            selectedButton_->setCrumpled(false);
        }
        return;
    }
    // pageCheck() also returns false when throttled or already paged, so the time is tested again;
    // lifting the finger just after a page is then no tap.
    if (!pageCheck(dx, point) && now() - lastPageTime_ > kPageThrottle) {
        const Vec2 inRow = convertToNodeSpace(point);
        for (const auto& ticket : allButtons_) {
            // Full opacity marks the selected ticket, which needs no move.
            if (!ticket->isVisible() || ticket->getButtonOpacity() == 255)
                continue;
            const Size s = ticket->getContentSize();
            const Rect box(ticket->getPositionX() - s.width / 2, ticket->getPositionY() - s.height / 2,
                           s.width, s.height);
            if (!box.containsPoint(inRow))
                continue;
            selectOption(ticket->getChoreID());
            // selectOption() fires nothing itself, and without a slide there is nothing to wait
            // for.
            if (selectedButton_)
                fire(pagingCallback_);
            break;
        }
    }
    pagedThisTouch_ = false;
}
