#pragma once
#include <deque>
#include <functional>
#include <memory>

#include "engine/scene/ClippingArea.h"
#include "engine/widgets/Widget.h"

namespace engine {

// A view onto a larger inner container that the user drags vertically, horizontally or both. The
// container is the scroll view's one direct child and holds everything added to the scroll view; it
// is at least the view's size, placed by its lower-left corner, and may be moved by code or actions
// too. The view shows (and lets touches reach) only what lies inside its own box.
//
// Dragging moves the container within its bounds; with bounce on it can be pulled past an edge
// (half as far as the finger goes) and springs back when released; with inertia on it glides on
// after a quick release. A drag that starts on an item inside (a button, a field, a list row) is
// the item's until the finger has moved a little along the view's direction; then the view takes it
// over, the item hears it cancelled, and the content follows the finger from where it landed. An
// item that scrolls the same way itself (a nested view) keeps its drags.
//
// Events of a drag: SCROLLING_BEGAN, SCROLLING for every move of the container (with SCROLL_TO_TOP
// and the like when it reaches an edge, BOUNCE_TOP and the like when it springs back from one), then
// SCROLLING_ENDED once the touch has ended and any glide or bounce-back is over. A timed scroll
// (scrollToTop ...) reports SCROLLING as it goes, then the edge event, AUTOSCROLL_ENDED and
// SCROLLING_ENDED.
class ScrollView : public Widget, public ClippingArea {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED,
    };
    using EventCallback = std::function<void(ScrollView* sender, EventType type)>;

    static std::shared_ptr<ScrollView> create();
    ~ScrollView() override;
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    Node* getInnerContainer() const { return container_.get(); }
    // At least the view's size; the container's top-left corner stays at the view's top-left.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    // The view's size.
    void setContentSize(const Size& size) override;

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    // Scroll bars are not drawn; kept for callers that switch them off.
    void setScrollBarEnabled(bool) {}

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // Timed scrolls: over `seconds`, slowing towards the end when `attenuated`. Percent 0 is the top
    // (or left), 100 the bottom (or right).
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void stopAutoScroll();
    bool isAutoScrolling() const { return auto_.active; }
    // A finger is dragging the container.
    bool isDragging() const { return dragging_; }

    // Children go into the inner container.
    void addChild(const std::shared_ptr<Node>& child) override;
    void addChild(const std::shared_ptr<Node>& child, int localZOrder) override;
    void addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag) override;
    void addChild(const std::shared_ptr<Node>& child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool clipsInWorldPoint(const Vec2& worldPoint) const override;
    void visit(DrawContext& ctx, const AffineTransform& parentToWorld) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

  protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

  private:
    struct AutoScroll {
        bool active = false;
        Vec2 from, to;
        float seconds = 0.f, elapsed = 0.f;
        bool attenuated = false;
        bool afterDrag = false;
        bool bounce = false;
    };

    // Lowest and highest container positions that keep the view covered.
    Vec2 minPosition() const;
    Vec2 maxPosition() const { return Vec2::zero(); }
    Vec2 clamp(const Vec2& p) const;
    Vec2 axisMask(const Vec2& v) const;
    void moveContainer(const Vec2& position);
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated, bool afterDrag, bool bounce);
    void finishAutoScroll();
    void release();
    void beginDrag();
    void dragBy(const Vec2& delta);
    // The watch over touches that items inside take: a drag along the view's direction is taken over.
    bool watchBegan(Touch* touch);
    void watchMoved(Touch* touch);
    void watchEnded();
    bool scrollsAlong(const Vec2& offset) const;
    bool mayTakeFrom(Node* claimer, const Vec2& offset) const;
    void report(EventType type);
    void reportEdges(const Vec2& before, const Vec2& after);

    std::shared_ptr<Node> container_;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool inertia_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool scrolledThisTouch_ = false;
    double clock_ = 0.0;
    std::deque<std::pair<double, Vec2>> recentMoves_;
    AutoScroll auto_;
    EventCallback eventCallback_;
    std::shared_ptr<EventListenerTouchOneByOne> watch_;
    int watchedTouch_ = -1;
    bool takenOver_ = false;
};

}  // namespace engine
