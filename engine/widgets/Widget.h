#pragma once
#include <functional>
#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// The base of the touch widgets. A widget with touch enabled takes a touch that begins on it (its
// content box, inside every clipping ancestor) while it is enabled and it and its ancestors are
// visible, and swallows it unless told otherwise. It reports the touch to its listener: BEGAN, MOVED,
// then ENDED when released on the widget or CANCELED when released off it (or when the touch is
// cancelled). A click listener hears only the ENDED. The anchor is the centre.
class Widget : public Node {
  public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Node* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Node* sender)>;

    bool init() override;
    ~Widget() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Pressed look: on while a taken touch rests on the widget.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // Whether a window point lies on the widget and is not clipped away by an ancestor.
    virtual bool hitTest(const Vec2& worldPoint) const;

    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    void onEnter() override;
    void onExit() override;

  protected:
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // The look for the state; called when highlight or enabled change.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    void reportTouch(TouchEventType type);
    // Whether a widget may take a touch now (enabled, touch enabled, visible in the tree).
    bool canTakeTouch() const;
    bool isTracking() const { return tracking_; }

  private:
    void updatePressState();
    void registerListener();

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool swallow_ = true;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    std::shared_ptr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
