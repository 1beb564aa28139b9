/*
 * Lays store cards out in a row on a rack node and slides that rack sideways under the finger. A
 * touch that starts in the row's band ends either as a tap, passed to the first card under it, or
 * as a swipe, which finishes with a bounce. Cards keep fixed x positions on the rack, while their
 * height and tilt depend on where they appear in the window, so they are recomputed after each
 * drag step when the row is curved.
 */
#include "games/kit/ClosetStoreScroller.h"

#include <algorithm>
#include <cmath>

#include "core/UITools.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "games/kit/ClosetStoreItem.h"
#include "games/kit/ScrollingNode.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {
const char* const kSwipeSound = "menuswipe.mp3";

float windowWidth() {
    return Director::getInstance()->getWinSize().width;
}
}  // namespace

std::shared_ptr<ClosetStoreScroller> ClosetStoreScroller::create(const std::vector<StoreItemInfo>& records,
                                                                 Callback callback) {
    auto node = std::make_shared<ClosetStoreScroller>();
    if (!node->init(records, std::move(callback)))
        return nullptr;
    node->listener_ = EventListenerTouchOneByOne::create();
    node->listener_->setSwallowTouches(false);
    // The node owns the listener, so the handlers capture a raw pointer; a shared one would form a
    // cycle that keeps both alive.
    ClosetStoreScroller* self = node.get();
    node->listener_->onTouchBegan = [self](Touch* t, Event* e) { return self->onTouchBegan(t, e); };
    node->listener_->onTouchMoved = [self](Touch* t, Event* e) { self->onTouchMoved(t, e); };
    node->listener_->onTouchEnded = [self](Touch* t, Event* e) { self->onTouchEnded(t, e); };
    node->listener_->onTouchCancelled = [self](Touch* t, Event* e) { self->onTouchEnded(t, e); };
    node->getEventDispatcher().addEventListenerWithSceneGraphPriority(node->listener_, node.get());
    return node;
}

bool ClosetStoreScroller::init(const std::vector<StoreItemInfo>& records, Callback callback) {
    if (!Node::init())
        return false;
    const float F = UITools::getScaleScreen().width;
    const float W = windowWidth();
    swipe_.setThreshold(0.02f * F);
    rack_ = Node::create();
    addChild(rack_, 1);
    items_.clear();
    const float side = 0.21f * F;
    for (size_t i = 0; i < records.size(); ++i) {
        auto card = ClosetStoreItem::create(records[i], callback, side);
        if (!card)
            continue;
        // Spacing counts the cards made so far, so a record that yields no card leaves no gap. In
        // a window 1000 wide the cards stand at 200, 500 and 800.
        card->setPosition(0.2f * W + 0.3f * W * float(items_.size()), 0);
        rack_->addChild(card, 1);
        items_.push_back(card);
    }
    setContentSize(Size(W, 1.25f * side));
    return true;
}

void ClosetStoreScroller::setCurvature(const std::string& c) {
    curvature_ = c;
    if (curvature_ != "none")
        updateYPositions();
}

void ClosetStoreScroller::updateYPositions(float) {
    const bool up = curvature_ == "up";
    if (!up && curvature_ != "down")
        return;
    const float half = 0.5f * windowWidth();
    if (half <= 0)
        return;
    const float height = getContentSize().height;
    for (const auto& card : items_) {
        // This sum is the card's window x only while the scroller's parent sits unscaled at the
        // window's left edge.
        const float sx = getPositionX() + rack_->getPositionX() + card->getPositionX();
        const float off = half - sx;
        const bool right = off<0, left = off> 0;
        // The distance from the window's centre, as a share of half its width, sets both lift and
        // tilt. In a window 1000 wide, a card at 800 gives 0.6: a lift of 0.06 of the row's height
        // and a tilt of 2.4 degrees. "up" raises it and turns it by -2.4, "down" lowers it and
        // turns it by 2.4.
        const float r = std::fabs(off) / half;
        const float lift = r * 0.1f * height;
        const float tilt = 4.f * r;
        if (up) {
            card->setRotation(right ? -tilt : tilt);
            card->setPosition(card->getPositionX(), lift);
        } else {
            card->setRotation(left ? -tilt : tilt);
            card->setPosition(card->getPositionX(), -lift);
        }
    }
}

// Closes the gap that removeItemByName() leaves, since removal does not move the remaining cards.
void ClosetStoreScroller::updateItemArrangement() {
    const float W = windowWidth();
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->setPosition(0.2f * W + 0.3f * W * float(i), 0);
    updateYPositions();
}

ClosetStoreItem* ClosetStoreScroller::getItemByName(const std::string& name) const {
    for (const auto& card : items_)
        if (card->getItemName() == name)
            return card.get();
    return nullptr;
}

void ClosetStoreScroller::removeItemByName(const std::string& name) {
    auto it =
        std::find_if(items_.begin(), items_.end(), [&](const auto& c) { return c->getItemName() == name; });
    if (it == items_.end())
        return;
    auto card = *it;
    items_.erase(it);
    card->removeFromParentAndCleanup(true);
}

bool ClosetStoreScroller::onTouchBegan(Touch* touch, Event*) {
    if (!touch || SceneManager::getPickerOpen() || SceneManager::getOverlayOpen())
        return false;
    const Vec2 at = touch->getLocation();
    // The row's origin is its vertical middle. At y = 400 with a height of 100, touches from 350
    // to 450 are taken, at any x.
    const float y = convertToWorldSpace(Vec2(0, 0)).y;
    const float h = getContentSize().height;
    if (at.y < y - 0.5f * h || at.y > y + 0.5f * h)
        return false;
    swipe_.begin(at);
    return true;
}

void ClosetStoreScroller::onTouchMoved(Touch* touch, Event*) {
    if (!touch)
        return;
    if (const float d = swipe_.step(touch->getLocation())) {
        setToPosition(d);
        if (curvature_ != "none")
            updateYPositions();
    }
}

void ClosetStoreScroller::onTouchEnded(Touch* touch, Event*) {
    // Reset before the early returns, so the next drag plays its sound however this touch ends.
    swipeSoundPlayed_ = false;
    if (!touch)
        return;
    const Vec2 at = touch->getLocation();
    if (swipe_.isTap(at)) {
        for (const auto& card : items_) {
            if (card->isItemTouched(at)) {
                // The store may rebuild the rack from the callback: keep the card alive through it.
                auto keep = card;
                keep->itemActivated(at);
                break;
            }
        }
        return;
    }
    if (swipe_.getLast().x - at.x < 0)
        nudgeRight();
    else
        nudgeLeft();
    swipe_.setLast(Vec2(0, 0));
}

void ClosetStoreScroller::setToPosition(float d) {
    if (!swipeSoundPlayed_) {
        SoundManager::playSound(kSwipeSound);
        swipeSoundPlayed_ = true;
    }
    const float W = windowWidth();
    const float n = float(items_.size());
    float x = rack_->getPositionX() - d;
    // The limits stop the rack with its first or last card at the window's centre. For six cards
    // and a width of 1000, x stays between -1200 and 300: the first card, at 200, reaches 500, and
    // so does the last, at 1700. With a single card both limits are 300, which pins it to the
    // centre.
    if (x >= 0.3f * W)
        x = 0.3f * W;
    else if (x <= -(n - 2.f) * 0.3f * W)
        x = -(n - 2.f) * 0.3f * W;
    rack_->setPosition(x, 0);
}

void ClosetStoreScroller::nudgeRight() {
    // The sign alone separates the two nudges; onTouchEnded() picks it by comparing the final
    // touch with the last stored point.
    ScrollingNode::bounce(*rack_, getContentSize().width, 1.f);
}

void ClosetStoreScroller::nudgeLeft() {
    ScrollingNode::bounce(*rack_, getContentSize().width, -1.f);
}
