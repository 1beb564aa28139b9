#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/widgets/buttons/ButtonBase.h"
#include "ui/widgets/buttons/ButtonImage.h"

namespace engine {
class Sprite;
}

// A picture button that clicks when pressed and fires once when the touch that pressed it ends,
// wherever the finger is lifted. It refuses touches while disabled, while it or its parent is hidden
// and during a screen transition. A second finger on a held button is a new press.
class SingleTouchButton : public ButtonBase {
  public:
    static std::shared_ptr<SingleTouchButton> create(const std::string& unselectedImage,
                                                     const std::string& selectedImage, Callback callback);
    static std::shared_ptr<SingleTouchButton> createWithSpriteFrame(const std::string& unselectedFrame,
                                                                    const std::string& selectedFrame,
                                                                    Callback callback);
    virtual bool init(const std::string& unselectedImage, const std::string& selectedImage,
                      Callback callback);
    virtual bool initWithSpriteFrame(const std::string& unselectedFrame, const std::string& selectedFrame,
                                     Callback callback);

    // The picture stretched to fill (W, H).
    void setButtonSize(const engine::Size& size);
    void setButtonEnabled(bool enabled) { buttonEnabled_ = enabled; }
    bool getButtonEnabled() const { return buttonEnabled_; }
    // Shown at once.
    void setUnselectedImage(const std::string& image);
    // Shown on the next press.
    void setSelectedImage(const std::string& image);
    const std::string& getUnselectedImage() const { return unselected_.getName(); }
    const std::string& getSelectedImage() const { return selected_.getName(); }
    bool getIsTouching() const { return isTouching_; }
    bool getUsesSpriteFrames() const { return usesSpriteFrames_; }
    engine::Sprite* getButtonSprite() const { return buttonSprite_.get(); }

    static constexpr const char* kClickSound = "menuclickv3.mp3";

  protected:
    RefusalRules refusalRules() const override;
    bool isEnabledForTouch() const override { return buttonEnabled_; }
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;

  private:
    bool build(Callback callback);

    bool buttonEnabled_ = true;
    int trackedTouch_ = -1;
    ButtonImage unselected_;
    ButtonImage selected_;
    Callback callback_;
    bool isTouching_ = false;
    bool usesSpriteFrames_ = false;
    std::shared_ptr<engine::Sprite> buttonSprite_;
};
