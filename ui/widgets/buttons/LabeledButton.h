#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "ui/widgets/buttons/ButtonBase.h"
#include "ui/widgets/buttons/ButtonImage.h"
#include "ui/widgets/buttons/ImageType.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A picture button with a one-line caption in a band above the picture; the picture swaps to the
// selected one while pressed. Its size is (0, 0), so it takes no touch, until setButtonSize. Its hit
// rectangle has the button's size and starts at the picture's lower-left corner. It refuses touches
// while it or an ancestor is hidden, while disabled and while a picker is open.
class LabeledButton : public ButtonBase {
  public:
    using Callback = SenderCallback<LabeledButton>;
    static std::shared_ptr<LabeledButton> create(const std::string& label, const std::string& normalImage,
                                                 const std::string& selectedImage, Callback callback);
    // What the caption of a button with this label and picture lays out, as built and once sized
    // `height` tall (with the usual caption share), for laying it out ahead on a worker.
    static std::vector<engine::Label::TextSpec> captionSpecs(const std::string& label,
                                                             const ButtonImage& picture, float height);
    static std::shared_ptr<LabeledButton> createWithSpriteFrame(const std::string& label,
                                                                const std::string& normalFrame,
                                                                const std::string& selectedFrame,
                                                                Callback callback);
    virtual bool init(const std::string& label, const std::string& normalImage,
                      const std::string& selectedImage, Callback callback);
    virtual bool initWithSpriteFrame(const std::string& label, const std::string& normalFrame,
                                     const std::string& selectedFrame, Callback callback);

    virtual void highlightButton(float = 0.f);
    virtual void unhighlightButton(float = 0.f);
    // The caption takes the top band (fontPercent of H); the picture the square under it.
    virtual void setButtonSize(const engine::Size& size);
    virtual void setButtonOpacity(float opacity);
    virtual void setIconOpacity(float opacity);
    virtual void setLabelFont(const std::string& fontFile);
    virtual void setLabelColor(const engine::Color4B& color);
    virtual void setNormalImage(const std::string& image);
    virtual void setSelectedImage(const std::string& image);
    virtual void setImageType(ImageType type);
    virtual void setConstrainLabel(bool constrain);
    virtual engine::Sprite* getButtonSprite() const { return buttonSprite_.get(); }
    virtual void setFontPercent(float percent);

    void setButtonEnabled(bool enabled) { buttonEnabled_ = enabled; }
    bool getButtonEnabled() const { return buttonEnabled_; }
    // Shown at once, without a new layout.
    void setLabelText(const std::string& text);
    const std::string& getLabelText() const { return labelText_; }
    float getFontSize() const;
    ImageType getImageType() const { return imageType_; }
    bool getConstrainLabel() const { return constrainLabel_; }
    float getFontPercent() const { return fontPercent_; }
    const std::string& getNormalImage() const { return normal_.getName(); }
    const std::string& getSelectedImage() const { return selected_.getName(); }
    engine::Label* getLabel() const { return label_.get(); }
    // In the button's own space: from the picture's lower-left corner, the button's size, widened to a
    // caption wider than that.
    virtual engine::Rect getHitRect() const;

    static constexpr const char* kFont = "Archer-Semibold.otf";
    // The caption's share of the button's height unless set otherwise.
    static constexpr float kFontPercent = 0.15f;

  protected:
    RefusalRules refusalRules() const override;
    bool isEnabledForTouch() const override { return buttonEnabled_; }
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Taken away (a list scrolled under the finger): back to rest, nothing fired.
    void handleTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void show(const ButtonImage& image);
    ButtonImage imageFor(const std::string& name) const;

    bool buttonEnabled_ = true;
    bool constrainLabel_ = true;
    ImageType imageType_ = IMAGE_TYPE_FILE;
    float fontPercent_ = kFontPercent;
    std::string labelText_;
    ButtonImage normal_;
    ButtonImage selected_;
    Callback callback_;
    std::shared_ptr<engine::Label> label_;
    std::shared_ptr<engine::Sprite> buttonSprite_;

  private:
    bool build(const std::string& label, Callback callback);
    bool inHitRect(const engine::Touch& touch) const;
};
