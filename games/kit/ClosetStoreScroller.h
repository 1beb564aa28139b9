#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "games/kit/StoreItemInfo.h"
#include "games/kit/SwipeTracker.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine
class ClosetStoreItem;

// A horizontal rack of store cards that a swipe scrolls and a tap on a card activates. A curved rack
// raises ("up") or lowers ("down") and tilts the cards away from the middle of the window. The cards
// are centred on the rack's own y; the rack reaches half its height above and below that line.
class ClosetStoreScroller : public engine::Node {
  public:
    // Receives the card chosen.
    using Callback = std::function<void(ClosetStoreItem*)>;

    static std::shared_ptr<ClosetStoreScroller> create(const std::vector<StoreItemInfo>& records,
                                                       Callback callback);
    using Node::init;
    virtual bool init(const std::vector<StoreItemInfo>& records, Callback callback);

    // "none", "up" or "down"; any other value lays nothing on a curve.
    void setCurvature(const std::string& curvature);
    const std::string& getCurvature() const { return curvature_; }
    void updateYPositions(float dt = 0.f);
    // Card i back at (0.2 W + 0.3 W x i, 0) in the current order, then on the curve.
    void updateItemArrangement();

    std::vector<std::shared_ptr<ClosetStoreItem>> getItemsOnRack() const { return items_; }
    ClosetStoreItem* getItemByName(const std::string& name) const;
    void removeItemByName(const std::string& name);

    void setToPosition(float d);
    void nudgeRight();
    void nudgeLeft();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    engine::Node* getRack() const { return rack_.get(); }
    float getSwipeThreshold() const { return swipe_.getThreshold(); }

  private:
    std::vector<std::shared_ptr<ClosetStoreItem>> items_;
    SwipeTracker swipe_;
    bool swipeSoundPlayed_ = false;
    std::string curvature_ = "none";
    std::shared_ptr<engine::Node> rack_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
