#pragma once
#include <memory>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "ui/widgets/pickers/PickerPanel.h"
#include "ui/widgets/touch/BackKeyCloser.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// What the two picker fields share about their bottom panel's taps: the field's own one-by-one
// listener (registered again when the field comes back after a clean-up) and the dark layer's
// handler both close the panel on a tap the field's rule accepts, and the back key closes it the same
// way while it is up. The pieces of the open panel are kept in `panel`.
class PickerField : public engine::Node {
  public:
    // The close-by-tap rule at the field's place in the scene graph: takes the touch when it closed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onEnter() override;

  protected:
    void addEvents();
    // Whether a tap at this window point closes the field's panel now.
    virtual bool closesOnTap(const engine::Vec2& windowPoint) const = 0;
    virtual void closeOnTap() = 0;
    // Whether the field's panel is up (the back key is the field's then).
    virtual bool panelUp() const = 0;
    // For the dark layer: closes the panel when the rule accepts the point.
    void tapOnPanel(const engine::Vec2& windowPoint);
    // The handler a field gives its dark layer; it does nothing once the field is gone.
    PickerDarkLayer::TouchHandler darkLayerHandler();

    PickerPanel panel_;

  private:
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
    BackKeyCloser backKey_;
};
