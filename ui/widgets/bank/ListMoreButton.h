#pragma once
#include <functional>
#include <memory>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "ui/widgets/touch/SwallowingListener.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

// The "More" row under a paged transaction list: the word "More" over a teal arrow, the pair centred
// on the button's own position. A touch begun and ended in the button's size centred on its position
// (at least a finger tall, so word and arrow are both under it) calls the callback with the button; nothing
// is taken while the button or an ancestor is hidden. The picker and overlay flags are the owner's business.
class ListMoreButton : public engine::Node {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kArrow = "Bank_TealArrow.png";
    static constexpr const char* kSheet = "BankSpriteSheet.plist";
    static constexpr const char* kText = "More";
    static constexpr float kArrowShare = 0.65f;
    static constexpr float kMinPressHeight = 44.f;

    // The word's size on a button `height` tall: what the arrow leaves.
    static float fontSizeFor(float height) { return height - kArrowShare * height; }

    static std::shared_ptr<ListMoreButton> create(const engine::Size& size, Callback callback);
    using Node::init;
    // The setup without the touch listener.
    virtual bool init(const engine::Size& size, Callback callback);
    // Redraws the word and the arrow from the current content size.
    virtual void updateVisuals();
    void onEnter() override;

    // The touch area in the parent's space: the content size centred on the position, at least
    // kMinPressHeight tall.
    engine::Rect getTouchRect() const;

  protected:
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

  private:
    bool inTouchRect(const engine::Touch& touch) const;

    Callback callback_;
    SwallowingListener listener_;
};
