#pragma once
#include <functional>
#include <memory>

#include "engine/scene/Node.h"

namespace engine {

// One entry of a Menu. The menu selects it while a touch rests on it and activates it when the touch
// is released on it; activation calls the callback with the item. A disabled item is never
// selected and its callback never runs. The anchor is the centre.
//
// Every item's callback takes the sending item as its own class: each kind declares its Callback as
// SenderCallback of itself, so a receiver never casts.
class MenuItem : public Node {
  public:
    template <class Self>
    using SenderCallback = std::function<void(Self*)>;
    using Callback = SenderCallback<MenuItem>;

    static std::shared_ptr<MenuItem> create(Callback callback = nullptr);
    bool init() override;
    virtual bool initWithCallback(Callback callback);

    // Calls the callback when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // Whether a window point lies on the item (its content box, with its own scale and rotation).
    bool containsWorldPoint(const Vec2& worldPoint) const;
    // The item's box in its parent's coordinates.
    Rect rect() const { return getBoundingBox(); }

  protected:
    // Keeps the callback of the kind Self, the class whose init calls this: it is called with this
    // item as a Self.
    template <class Self>
    void keepCallback(SenderCallback<Self> callback) {
        if (!callback) {
            callback_ = nullptr;
            return;
        }
        callback_ = [callback = std::move(callback)](MenuItem* item) { callback(static_cast<Self*>(item)); };
    }

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
