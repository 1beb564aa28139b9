#pragma once
#include <memory>
#include <string>

#include "ui/widgets/buttons/LabeledButton.h"

// A labeled button whose picture sits smaller on a coloured plate: the plate ("CW_ColorLabelBG.png",
// tinted) under the picture and its white front ("CW_ColorLabelFG.png") over it, both grey while
// pressed. The plate's bottom edge is on the button's bottom edge.
class ColorLabeledButton : public LabeledButton {
  public:
    static std::shared_ptr<ColorLabeledButton> create(const std::string& label,
                                                      const std::string& normalImage,
                                                      const std::string& selectedImage,
                                                      const engine::Color3B& color, Callback callback);
    static std::shared_ptr<ColorLabeledButton> createWithSpriteFrame(const std::string& label,
                                                                     const std::string& normalFrame,
                                                                     const std::string& selectedFrame,
                                                                     const engine::Color3B& color,
                                                                     Callback callback);

    void highlightButton(float = 0.f) override;
    void unhighlightButton(float = 0.f) override;
    void setButtonSize(const engine::Size& size) override;
    // The button's own box around its origin: its small icon sits higher than a picture filling the
    // button, and an area measured from the icon would reach over the button's top edge.
    engine::Rect getHitRect() const override;
    void setButtonOpacity(float opacity) override;
    void setIconOpacity(float opacity) override;
    void setNormalImage(const std::string& image) override;
    void setSelectedImage(const std::string& image) override;

    virtual bool init(const std::string& label, const std::string& normalImage,
                      const std::string& selectedImage, const engine::Color3B& color, Callback callback,
                      ImageType type);
    // The picture at x across, on the plate's vertical centre.
    virtual void setIconXOffset(float x);
    // The picture at 0 across, y above the plate's vertical centre.
    virtual void setIconYOffset(float y);

    const engine::Color3B& getButtonColor() const { return buttonColor_; }
    engine::Sprite* getColorLabelBG() const { return colorLabelBG_.get(); }
    engine::Sprite* getColorLabelFG() const { return colorLabelFG_.get(); }

  private:
    using LabeledButton::init;
    float plateCentreY() const;

    engine::Color3B buttonColor_ = engine::Color3B::white();
    std::shared_ptr<engine::Sprite> colorLabelBG_;
    std::shared_ptr<engine::Sprite> colorLabelFG_;
};
