/*
 * Shows a row of closet cards and turns touches on them into taps, drags and requests to scroll.
 * The cards in items_ are laid out by updateContainerBox(), which must run after each change to
 * the list. A touch selects a card; once held long enough the card is lifted and follows the
 * finger, and the release calls the drop callback, while a shorter touch calls the tap callback.
 * The callbacks receive the box or card and decide what happens next. updateBoxData() queues the
 * card names for saving and polls the data manager until it is done.
 */
#include "games/kit/ClosetBox.h"

#include <algorithm>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/kit/ClosetBoxItem.h"
#include "games/kit/ClosetText.h"
#include "games/kit/ScrollingNode.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {
// Each timer has its own key, so a touch can cancel the hold and edge timers without stopping the
// poll of a save.
const char* const kHoldKey = "checkHold";
const char* const kEdgeKey = "scrollCallbackScheduler";
const char* const kPollKey = "checkMgrState";
const char* const kShadow = "containerBoxShadow";
const char* const kShelfShadow = "containerBoxShelfShadow";
}  // namespace

// The height of the box and the width of one card's slot: a quarter of the scaled screen width.
float ClosetBox::side() {
    return 0.25f * UITools::getScaleScreen().width;
}

// All three callbacks are required, since the touch code calls them without a check; if one is
// empty the result is null.
std::shared_ptr<ClosetBox> ClosetBox::create(const Cards& cards, Callback tap, Callback drop,
                                             CardCallback scroll) {
    if (!tap || !drop || !scroll)
        return nullptr;
    auto box = std::make_shared<ClosetBox>();
    if (!box->init(cards, std::move(tap), std::move(drop), std::move(scroll)))
        return nullptr;
    box->listener_ = EventListenerTouchOneByOne::create();
    box->listener_->setSwallowTouches(true);
    // The box holds the listener, so capturing a shared pointer here would make a cycle that keeps
    // both alive.
    ClosetBox* self = box.get();
    box->listener_->onTouchBegan = [self](Touch* t, Event* e) { return self->onTouchBegan(t, e); };
    box->listener_->onTouchMoved = [self](Touch* t, Event* e) { self->onTouchMoved(t, e); };
    box->listener_->onTouchEnded = [self](Touch* t, Event* e) { self->onTouchEnded(t, e); };
    // A cancelled touch ends like a normal one, so timers stop and a lifted card still goes
    // through the drop callback.
    box->listener_->onTouchCancelled = [self](Touch* t, Event* e) { self->onTouchEnded(t, e); };
    // A hidden box (put aside by a rearrangement) takes no touches.
    box->listener_->setIgnoreWhenHidden(true);
    box->getEventDispatcher().addEventListenerWithSceneGraphPriority(box->listener_, box.get());
    return box;
}

bool ClosetBox::init(const Cards& cards, Callback tap, Callback drop, CardCallback scroll) {
    if (!Node::init())
        return false;
    tapCallback_ = std::move(tap);
    dropCallback_ = std::move(drop);
    scrollCallback_ = std::move(scroll);
    const float s = side();
    container_ = ColorLayer::create(Color4B(230, 231, 232, 200), s, s);
    container_->setPosition(0, 0);
    addChild(container_, 0);

    auto shadow = Sprite::create("shadow.png");
    if (shadow) {
        const Size own = shadow->getContentSize();
        // Guards the divisions below against a picture without a size.
        if (own.width > 0 && own.height > 0) {
            shadow->setScaleX(s / own.width);
            shadow->setScaleY(0.4f * s / own.height);
        }
        shadow->setOpacity(175);
        shadow->setAnchorPoint({0, 1});
        shadow->setPosition(0, s);
        shadow->setName(kShadow);
        addChild(shadow, 1);
    }
    auto shelfShadow = Sprite::createWithSpriteFrameName("ShadowForeground.png");
    if (shelfShadow) {
        const Size own = shelfShadow->getContentSize();
        if (own.width > 0 && own.height > 0) {
            shelfShadow->setScaleX(s / own.width);
            shelfShadow->setScaleY(0.3f * s / own.height);
        }
        shelfShadow->setOpacity(100);
        shelfShadow->setAnchorPoint({0, 0});
        shelfShadow->setPosition(0, 0);
        shelfShadow->setName(kShelfShadow);
        addChild(shelfShadow, 1);
    }
    for (const auto& card : cards) {
        // Null cards, repeated names and cards beyond kMaxItems are skipped and keep their present
        // parent.
        if (!card || findItem(card->getItemName()) || int(items_.size()) >= kMaxItems)
            continue;
        items_.push_back(card);
        // A card has to leave its old parent before it joins this one. Passing false moves it
        // without stopping its actions and timers.
        card->removeFromParentAndCleanup(false);
        addChild(card, container_->getLocalZOrder() + 1);
    }
    updateContainerBox();
    return true;
}

// The name identifies a card within a box, which is why duplicates are refused. Returns null if
// there is none.
ClosetBoxItem* ClosetBox::findItem(const std::string& name) const {
    for (const auto& card : items_)
        if (card->getItemName() == name)
            return card.get();
    return nullptr;
}

void ClosetBox::updateContainerBox(float) {
    const float s = side();
    const size_t n = items_.size();
    // An empty box keeps the width of one slot. With a side of 100, no card or one gives 100 and
    // three give 300.
    const float width = s + s * float(n > 0 ? n - 1 : 0);
    setContentSize({width, s});
    container_->setContentSize({width, s});
    container_->setPosition(0, 0);
    for (const char* name : {kShadow, kShelfShadow}) {
        Node* shade = getChildByName(name);
        // Only the width is stretched; the height scale set in init() stays.
        if (shade && shade->getContentSize().width > 0)
            shade->setScaleX(width / shade->getContentSize().width);
    }
    for (size_t i = 0; i < n; ++i) {
        ClosetBoxItem* card = items_[i].get();
        // Centres each card in its slot: with a side of 100 the third is at x 250. The height puts
        // its lower edge 2.5 above the floor. This also returns a dragged card to its place.
        card->setPosition(0.5f * s + float(i) * s,
                          0.025f * s + 0.5f * card->getContentSize().height * card->getScaleY());
    }
}

// Returns false for a null card, a full box or a name already here, and then leaves the card where
// it is. The card's former box is not told; dropOutItem() must be called there to take it off that
// list.
bool ClosetBox::dropInItem(const std::shared_ptr<ClosetBoxItem>& card) {
    if (!card || int(items_.size()) >= kMaxItems)
        return false;
    SoundManager::playSound("menuclickv3.mp3");
    if (findItem(card->getItemName()))
        return false;
    items_.push_back(card);
    card->stopWiggling();
    card->removeFromParentAndCleanup(false);
    addChild(card, container_->getLocalZOrder() + 1);
    updateContainerBox();
    return true;
}

// Takes the card off the list but not out of the node tree; dropInItem() of the next box does
// that. The layout runs even if nothing was removed.
void ClosetBox::dropOutItem(ClosetBoxItem* card) {
    if (card && findItem(card->getItemName())) {
        // Compares pointers, so another card that merely shares the name is not erased.
        auto it =
            std::find_if(items_.begin(), items_.end(), [card](const auto& c) { return c.get() == card; });
        if (it != items_.end())
            items_.erase(it);
        if (selectedItem_ == card)
            selectedItem_ = nullptr;
    }
    updateContainerBox();
}

// Takes p as the card's centre in world coordinates. Any overlap counts, so the centre itself may
// lie outside the box. The card is measured at its unscaled size.
bool ClosetBox::isItemInBox(const ClosetBoxItem* card, const Vec2& p) const {
    if (!card)
        return false;
    const Size cs = card->getContentSize();
    const Rect cardRect(p.x - 0.5f * cs.width, p.y - 0.5f * cs.height, cs.width, cs.height);
    const Vec2 lo = container_->convertToWorldSpace({0, 0});
    const Vec2 hi = container_->convertToWorldSpace(
        {container_->getContentSize().width, container_->getContentSize().height});
    const Rect boxRect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x),
                       std::abs(hi.y - lo.y));
    return cardRect.intersectsRect(boxRect);
}

// Chooses whose closet is saved: the login's id in the parent section, otherwise the current
// player's name. An empty result means there is nobody to save for.
std::string ClosetBox::savePlayer() {
    if (SceneManager::getIsParentSection()) {
        auto login = DataManager::getCurrentLogin();
        return login ? login->userid : std::string();
    }
    auto dm = DataManager::getInstance();
    auto current = dm ? dm->getCurrentPlayer() : nullptr;
    return current ? current->playername : std::string();
}

// Saves the full list of names in row order, replacing no single entry, so call it after items_
// has changed.
void ClosetBox::updateBoxData(float) {
    auto dm = DataManager::getInstance();
    if (!dm)
        return;
    const std::string player = savePlayer();
    if (player.empty()) {
        log("ClosetBox: no player to save box %d for; nothing queued", boxID_);
        return;
    }
    std::vector<std::string> names;
    for (const auto& card : items_) names.push_back(card->getItemName());
    dm->queueDataAction(DM_ACTION(updateGame),
                        {player, "Closet", ClosetText::boxKey(boxID_), ClosetText::writeBoxValue(names)}, 2);
    // Saving goes on after this call returns; checkMgrState() looks every 0.2 s and stops itself
    // on success, on error or when the manager is gone.
    schedule([this](float dt) { checkMgrState(dt); }, 0.2f, kPollKey);
}

void ClosetBox::updateBoxDelayed(float dt) {
    updateBoxData(dt);
}

void ClosetBox::checkMgrState(float) {
    auto dm = DataManager::getInstance();
    if (!dm) {
        unschedule(kPollKey);
        return;
    }
    if (dm->getDMReadyToProceed()) {
        unschedule(kPollKey);
    } else if (dm->getManagerState() == DataManager::kError) {
        unschedule(kPollKey);
        dm->getLastError();
        dm->clearError();
    }
}

void ClosetBox::setItemWornByName(const std::string& name, bool worn) {
    if (ClosetBoxItem* card = findItem(name))
        card->setItemWorn(worn);
}

std::string ClosetBox::getSelectedItemName() const {
    return selectedItem_ ? selectedItem_->getItemName() : std::string();
}

bool ClosetBox::getSelectedItemWorn() const {
    return selectedItem_ && selectedItem_->getItemWorn();
}

// Without a selection this is a default point, which looks like a real position; check for a
// selected name first.
Vec2 ClosetBox::getGlobalPointForSelected() const {
    return selectedItem_ ? convertToWorldSpace(selectedItem_->getPosition()) : Vec2();
}

// Despite the plural, only the selected card is affected, here and in unlockItems().
void ClosetBox::lockItems(float) {
    if (selectedItem_)
        selectedItem_->stopWiggling();
}

void ClosetBox::unlockItems(float) {
    if (selectedItem_)
        selectedItem_->startWiggling();
}

bool ClosetBox::onTouchBegan(Touch* touch, Event*) {
    if (!touch || !isVisibleInTree())
        return false;
    // Card positions are relative to the box, so the touch is converted before comparing. The
    // first match in list order wins; a miss returns false and keeps the earlier selection.
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    held_ = false;
    ClosetBoxItem* hit = nullptr;
    for (const auto& card : items_) {
        const Size cs = card->getContentSize();
        const Vec2 c = card->getPosition();
        if (std::abs(p.x - c.x) <= 0.5f * cs.width && std::abs(p.y - c.y) <= 0.5f * cs.height) {
            hit = card.get();
            break;
        }
    }
    if (!hit)
        return false;
    selectedItem_ = hit;
    holdStart_ = Clock::monotonicSeconds();
    // Marks the box as busy until endTouch() sets the tag back to 0.
    setTag(ScrollingNode::kBusyTag);
    schedule([this](float dt) { holdCheck(dt); }, 0.01f, kHoldKey);
    return true;
}

void ClosetBox::holdCheck(float) {
    if (Clock::monotonicSeconds() - holdStart_ > kHoldSeconds) {
        unschedule(kHoldKey);
        lift();
    }
}

// Turns the touch into a drag; from here on the release means a drop, not a tap.
void ClosetBox::lift() {
    held_ = true;
    if (selectedItem_)
        selectedItem_->startWiggling();
}

void ClosetBox::onTouchMoved(Touch* touch, Event*) {
    if (!touch || !selectedItem_)
        return;
    if (!held_) {
        // Movement before the hold time is ignored. A move can arrive after that time but before
        // the hold timer has run, so the card is then lifted here and the timer cancelled.
        if (Clock::monotonicSeconds() - holdStart_ < kHoldSeconds)
            return;
        unschedule(kHoldKey);
        lift();
    }
    // Computed from the starting order, so repeated moves do not push the box ever higher.
    setLocalZOrder(startingZOrder_ + 5);
    const Vec2 at = touch->getLocation();
    selectedItem_->setPosition(convertToNodeSpace(at));
    const float w = Director::getInstance()->getWinSize().width;
    // Zero means no edge timer has started in this touch, which keeps later moves from restarting
    // it. The edges are the outer tenths: in a window 1000 wide, x up to 100 or from 900.
    if (scrollStart_ == 0.0 && (at.x >= 0.9f * w || at.x <= 0.1f * w)) {
        scrollStart_ = Clock::monotonicSeconds();
        schedule(
            [this](float) {
                // The selection can be cleared by dropOutItem() before the timer fires.
                if (selectedItem_)
                    scrollCallback_(selectedItem_);
            },
            kEdgeSeconds, kEdgeKey);
    }
}

void ClosetBox::onTouchEnded(Touch* touch, Event*) {
    if (!touch)
        return;
    unschedule(kHoldKey);
    unschedule(kEdgeKey);
    // Copied because the drop callback may take the card out of this box, which clears
    // selectedItem_, and the card must still stop wiggling afterwards.
    ClosetBoxItem* card = selectedItem_;
    if (held_) {
        setLocalZOrder(startingZOrder_);
        // Keep the card alive across the drop: it may move to another box.
        std::shared_ptr<Node> keep = card ? card->shared_from_this() : nullptr;
        dropCallback_(this);
        if (card)
            card->stopWiggling();
    } else {
        tapCallback_(this);
    }
    endTouch();
}

// Resets the state for the next touch; zeroing scrollStart_ allows a new edge timer. selectedItem_
// is kept, so its name can still be asked for after the touch.
void ClosetBox::endTouch() {
    held_ = false;
    holdStart_ = 0.0;
    scrollStart_ = 0.0;
    setTag(0);
}
