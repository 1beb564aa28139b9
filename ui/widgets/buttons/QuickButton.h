#pragma once
#include <memory>
#include <string>

#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A push button: a sprite frame stretched to the button's size with a centred white label no wider
// than 85 % of it. The picture shows the selected frame while pressed; a release on the picture calls
// the callback with the button. The button is laid out around its own origin; every size change lays
// it out again. It refuses touches while it or an ancestor is hidden, while disabled, and where a clipping
// ancestor hides the point.
class QuickButton : public ButtonBase {
  public:
    using Callback = SenderCallback<QuickButton>;
    static constexpr const char* kFont = "Archer-Semibold.otf";

    static std::shared_ptr<QuickButton> create(const std::string& label, const std::string& image,
                                               const std::string& selectedImage, Callback callback);
    virtual bool init(const std::string& label, const std::string& image, const std::string& selectedImage,
                      Callback callback);

    void setContentSize(const engine::Size& size) override;
    virtual void updateButton();
    virtual void buttonPressed();
    // Always shows the rest frame again; calls the callback when the release was inside.
    virtual void buttonReleased(bool inside);
    // The look does not change.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    virtual engine::Sprite* getButtonSprite() const { return buttonSprite_.get(); }
    virtual engine::Label* getButtonLabel() const { return buttonLabel_.get(); }
    const std::string& getLabelText() const { return labelText_; }

  protected:
    // As init, first laid out at `size` instead of a small square (so a button whose size is known
    // lays its texts out once, at that size).
    bool initAtSize(const std::string& label, const std::string& image, const std::string& selectedImage,
                    Callback callback, const engine::Size& size);
    RefusalRules refusalRules() const override;
    bool isEnabledForTouch() const override { return enabled_; }
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void handleTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    bool onPicture(const engine::Touch& touch) const;
    void showFrame(const std::string& frame);
    void fitSprite();

    std::string labelText_ = "button";
    std::string image_;
    std::string selectedImage_;
    Callback callback_;
    bool enabled_ = true;
    std::shared_ptr<engine::Label> buttonLabel_;
    std::shared_ptr<engine::Sprite> buttonSprite_;

  private:
    bool initialised_ = false;
};
