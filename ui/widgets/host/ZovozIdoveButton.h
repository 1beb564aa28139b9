#pragma once
#include <memory>

#include "engine/base/Color.h"
#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Sprite;
}

// The bubble in the parent's top bar that opens the service's message box. It can carry a pulsing
// glow that marks an unread message; a completed tap takes the glow away for good and calls the
// callback. The bubble is tinted with the account's primary colour, grey while pressed. While the
// button or an ancestor is hidden (a screen hides it when there is no message) it takes no touch.
class ZovozIdoveButton : public ButtonBase {
  public:
    using Callback = SenderCallback<ZovozIdoveButton>;
    static std::shared_ptr<ZovozIdoveButton> create(const engine::Size& size, Callback callback);
    virtual bool init(const engine::Size& size, Callback callback);
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // A new glow behind the bubble, replacing any earlier one.
    void addGlowEffect(const engine::Color3B& color, const engine::Size& size);

    engine::Sprite* getBubble() const { return bubble_.get(); }
    engine::Sprite* getLetterMark() const { return letterMark_.get(); }
    engine::Sprite* getGlow() const { return glow_.get(); }

    static constexpr const char* kSheet = "ZovozIdoveSS.plist";

  protected:
    RefusalRules refusalRules() const override;
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override {
        return onTouchBegan(touch, event);
    }
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override { onTouchEnded(touch, event); }

  private:
    bool inBubble(const engine::Touch& touch) const;
    engine::Color3B restingColor() const;

    Callback callback_;
    std::shared_ptr<engine::Sprite> bubble_;
    std::shared_ptr<engine::Sprite> letterMark_;
    std::shared_ptr<engine::Sprite> glow_;
};
