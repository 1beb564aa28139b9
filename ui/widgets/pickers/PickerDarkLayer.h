#pragma once
#include <functional>
#include <memory>

#include "engine/scene/ColorLayer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// The dark layer of a picker field's bottom panel. Pop-ups swallow what lies beneath them while
// shown: the layer takes and swallows every touch that the pieces in front of it (the picker, "Done!",
// the field) did not take. The field hears each such touch first, with its window point, to close
// the panel on a tap above "Done!" where it does that.
class PickerDarkLayer : public engine::ColorLayer {
  public:
    using TouchHandler = std::function<void(const engine::Vec2& windowPoint)>;

    // Black at alpha 155, the window's size, named "darkLayer".
    static std::shared_ptr<PickerDarkLayer> create(TouchHandler onTouch);
    using ColorLayer::init;
    virtual bool init(TouchHandler onTouch);

    // Takes the layer out of the panel. Without clean-up, so that a touch whose handler closed the
    // panel is still taken and swallowed here; the layer and its listener go with the last hold on it.
    void dismiss();

    void onEnter() override;

  private:
    void addEvents();

    TouchHandler onTouch_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
