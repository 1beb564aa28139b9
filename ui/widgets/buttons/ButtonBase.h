#pragma once
#include <functional>
#include <memory>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// The touch plumbing every button of the family shares: one one-by-one listener bound to the button's
// place in the scene graph (so the front-most button hears a touch first), registered again whenever
// the button enters a scene after a clean-up dropped it, and the family's refusal rule.
//
// Which conditions refuse a new touch differ per class (RefusalRules); on top of them every button
// refuses a point that a clipping ancestor (a scroll view's window) hides, so a button scrolled out of
// sight cannot be pressed. Widgets outside the family that follow the same table can call refuses()
// without deriving from this class.
class ButtonBase : public engine::Node {
  public:
    // Every callback of the family takes the sending button as its own class: each button declares
    // its Callback as SenderCallback of itself, so a receiver never casts.
    template <class Self>
    using SenderCallback = std::function<void(Self*)>;

    // How far up the tree a hidden node makes the button refuse.
    enum class Visibility {
        WholeTree,      // the button or any ancestor hidden
        SelfAndParent,  // the button's own flag or its parent's
        OwnFlag,        // the button's own flag only
        Ignored,        // never
    };
    struct RefusalRules {
        Visibility visibility = Visibility::WholeTree;
        bool whenDisabled = false;    // the owner switched the button off
        bool whenPickerOpen = false;  // SceneManager::getPickerOpen
        bool whenTransition = false;  // SceneManager::getIsTransition
    };

    // Whether `node` refuses a touch beginning at `worldPoint` (window coordinates) under `rules`;
    // `enabled` is the node's own enabled flag, read only when the rules ask for it.
    static bool refuses(const engine::Node& node, const RefusalRules& rules, bool enabled,
                        const engine::Vec2& worldPoint);
    static bool isShownFor(const engine::Node& node, Visibility visibility);

    // A hit test that needs an area: a rectangle without width or height contains no point.
    static bool hits(const engine::Rect& rect, const engine::Vec2& point);

    void onEnter() override;

  protected:
    // Registers the listener; the family's create operations call it once init has succeeded.
    void addEvents(bool swallow = true);
    // This button's rules and its enabled flag.
    virtual RefusalRules refusalRules() const = 0;
    virtual bool isEnabledForTouch() const { return true; }
    bool refusesTouch(const engine::Touch& touch) const;
    // The rectangle of a node's content size centred on its position, in its parent's space: where
    // a widget drawn around its own origin lies.
    static engine::Rect centredArea(const engine::Node& node);
    // Whether the touch lies on this widget's centred area (false without a parent).
    bool onCentredArea(const engine::Touch& touch) const;
    // Calls `callback` (when set) with this button, kept alive through it: a callback may remove it.
    // Self is the class that fires, so this button is one.
    template <class Self>
    void fire(const SenderCallback<Self>& callback) {
        if (!callback)
            return;
        auto hold = self();
        auto call = callback;  // the callback may replace itself
        call(static_cast<Self*>(this));
    }

    virtual bool handleTouchBegan(engine::Touch* touch, engine::Event* event) = 0;
    virtual void handleTouchMoved(engine::Touch*, engine::Event*) {}
    virtual void handleTouchEnded(engine::Touch*, engine::Event*) {}
    virtual void handleTouchCancelled(engine::Touch*, engine::Event*) {}

  private:
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
