#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "games/kit/ScrollingTile.h"
#include "games/kit/SwipeTracker.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// The wardrobe's sideways shelf: a fixed window over a wider scroll layer that follows a finger in
// steps and flings when it lets go, with a grid of tiles on which boxes of one, two or three cards
// are placed without overlap. Everything placed on the shelf is a child of the scroll layer.
class ScrollingNode : public engine::Node {
  public:
    using TapCallback = std::function<void(engine::Node*)>;
    // A child of the scroll layer with this tag holds a touch of its own; the shelf then stays put.
    static constexpr int kBusyTag = 100;

    static std::shared_ptr<ScrollingNode> create(TapCallback callback);
    using Node::init;
    virtual bool init(TapCallback callback);

    void setScrollerSize(const engine::Size& size);
    void setMinAndMaxX(float min, float max);
    // Builds the grid (appended to any grid already built) for the shelf's content size.
    void setTileSize(const engine::Size& size);

    // Claim the next free run of one, two or three tiles of one row (columns from the left, rows from
    // the bottom) and return its first tile's position; the zero vector, with nothing claimed, when
    // there is no such run. No tile lies at the zero vector.
    engine::Vec2 getNextEmptyTile();
    engine::Vec2 getNextEmptyDoubleTile();
    engine::Vec2 getNextEmptyTripleTile();
    void freeAllTiles();

    void scrollBy(float dx, float duration);
    // As scrollBy, and the item moves by +dx over the same time (unclamped) so it keeps its place on
    // the screen.
    void scrollByWithItem(float dx, float duration, engine::Node* item);
    void nudgeRight();
    void nudgeLeft();
    // The bounce both kit shelves end a swipe with: `layer` runs out by a tenth of `width` in the
    // direction (+1 right, -1 left) and back by half of that, unclamped.
    static void bounce(engine::Node& layer, float width, float direction);
    // One drag step of `d` (the finger moved left by d).
    void setToPosition(float d);
    // The fling at the end of a drag.
    void finishMoving(float dt);

    const engine::Vec2& getLastTouch() const { return swipe_.getLast(); }
    engine::Node* getScrollNode() const { return scrollLayer_.get(); }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Read access for the screen and tests.
    int getRows() const { return rows_; }
    int getCols() const { return cols_; }
    float getMinX() const { return minX_; }
    float getMaxX() const { return maxX_; }
    float getSwipeThreshold() const { return swipe_.getThreshold(); }
    const engine::Size& getTileSize() const { return tileSize_; }
    // The tile of a column and row, or null outside the grid.
    const ScrollingTile* tileAt(int col, int row) const;
    // The duration of the last fling.
    float getLastFlingSeconds() const { return lastFlingSeconds_; }

  private:
    // The run of `width` tiles starting at the first free tile, or zero.
    engine::Vec2 claimRun(int width);

    SwipeTracker swipe_;
    bool swipeSoundPlayed_ = false;
    float minX_ = 0.f;
    float maxX_ = 0.f;
    int rows_ = 0;
    int cols_ = 0;
    TapCallback tapCallback_;
    engine::Size tileSize_;
    std::vector<std::vector<std::unique_ptr<ScrollingTile>>> tiles_;
    float accumulated_ = 0.f;
    std::shared_ptr<engine::Node> scrollLayer_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
    float lastFlingSeconds_ = 0.f;
};
