#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Label;
class NineSlice;
class Sprite;
}  // namespace engine

// The standard text button: a tinted nine-slice body under a nine-slice border, a white label centred
// on it, and a callback called with the button when a touch is released on it. The button's position
// is its centre; once sized its content size is the border's box. It takes touches on the pill it
// draws (border and body), not on the corners of that box its rounded ends leave empty.
// It refuses touches while it or an ancestor is hidden or while it is disabled; it never dims itself
// (owners set the opacity of a disabled button).
class GenericButton : public ButtonBase {
  public:
    using Callback = SenderCallback<GenericButton>;
    static std::shared_ptr<GenericButton> create(const std::string& text, const engine::Color3B& color,
                                                 Callback callback);
    virtual bool init(const std::string& text, const engine::Color3B& color, Callback callback);

    // Border (W, H), body (0.98 W, 0.935 H), label font H / 3, then the label is fitted again.
    void setButtonSize(const engine::Size& size);
    void setButtonColor(const engine::Color3B& color);
    const engine::Color3B& getButtonColor() const { return buttonColor_; }
    // Each channel above 50 loses 50; 50 or less is halved (fraction dropped).
    engine::Color3B getDarkenColor() const;
    static engine::Color3B darkened(const engine::Color3B& color);
    void setDarken(bool darken);
    bool getDarken() const { return darken_; }
    // An empty text brings back the text given at creation.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setTextColor(const engine::Color4B& color);
    void setButtonEnabled(bool enabled) { buttonEnabled_ = enabled; }
    bool getButtonEnabled() const { return buttonEnabled_; }
    // Body, border and label; a decal keeps its own opacity.
    void setButtonOpacity(int opacity);
    // Adds an icon 0.6 of the button's height, half its own width inside the left edge.
    void setDecal(const std::string& imageFile);
    void highlightButton(float = 0.f);
    void unhighlightButton(float = 0.f);
    // Calls the callback as a release would.
    void buttonSelected();
    // The button's size centred on its position, in its parent's space.
    engine::Rect getTouchRect() const;

    virtual void setLabelBounds();
    virtual void scaleLabel();

    engine::Label* getLabel() const { return label_.get(); }
    engine::NineSlice* getBody() const { return body_.get(); }
    engine::NineSlice* getBorder() const { return border_.get(); }
    engine::Sprite* getDecal() const { return decal_.get(); }
    // The resting colour: the darkened colour when darken is on.
    engine::Color3B getRestingColor() const { return darken_ ? darkenColor_ : buttonColor_; }

    static constexpr engine::Color3B kPressedGrey{88, 89, 91};
    static constexpr const char* kSheet = "NavigationAndBGSpriteSheet.plist";
    static constexpr const char* kFont = "Archer-Semibold.otf";
    // Its label at a button size, and the sizes a button made with create() and then given `size`
    // lays its label out at (first at its picture's own size, once that picture is in).
    static engine::Label::TextSpec labelText(const std::string& text, const engine::Size& size);
    static std::vector<engine::Label::TextSpec> labelTexts(const std::string& text, const engine::Size& size);
    // Its label as create() lays it out, at its picture's own size; none before that picture is in.
    static std::vector<engine::Label::TextSpec> madeLabelText(const std::string& text);
    // The coverage from which a pixel of the pill's pictures takes a touch.
    static constexpr uint8_t kShapeAlpha = 128;

  protected:
    RefusalRules refusalRules() const override;
    bool isEnabledForTouch() const override { return buttonEnabled_; }
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Taken away (a list scrolled under the finger): back to rest, nothing fired.
    void handleTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  private:
    bool inBorder(const engine::Touch& touch) const;

    bool buttonEnabled_ = true;
    bool darken_ = false;
    std::string defaultText_;
    std::string text_;
    engine::Color3B buttonColor_ = engine::Color3B::white();
    engine::Color3B darkenColor_ = engine::Color3B::white();
    Callback callback_;
    std::shared_ptr<engine::Label> label_;
    std::shared_ptr<engine::NineSlice> body_;
    std::shared_ptr<engine::NineSlice> border_;
    std::shared_ptr<engine::Sprite> decal_;
};
