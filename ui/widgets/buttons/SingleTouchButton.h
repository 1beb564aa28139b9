#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/widgets/buttons/PictureButton.h"

namespace engine {
class Sprite;
}

// A picture button that clicks when pressed and fires once when the touch that pressed it ends,
// wherever the finger is lifted. It refuses touches while disabled, while it or its parent is hidden
// and during a screen transition. A second finger on a held button is a new press.
class SingleTouchButton : public PictureButton {
  public:
    static std::shared_ptr<SingleTouchButton> create(const std::string& unselectedImage,
                                                     const std::string& selectedImage, Callback callback);
    static std::shared_ptr<SingleTouchButton> createWithSpriteFrame(const std::string& unselectedFrame,
                                                                    const std::string& selectedFrame,
                                                                    Callback callback);
    void setButtonEnabled(bool enabled) { buttonEnabled_ = enabled; }
    bool getButtonEnabled() const { return buttonEnabled_; }
    bool getIsTouching() const { return isTouching_; }

    static constexpr const char* kClickSound = "menuclickv3.mp3";

  protected:
    RefusalRules refusalRules() const override;
    bool isEnabledForTouch() const override { return buttonEnabled_; }
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Taken away (a list scrolled under the finger): back to rest, nothing fired.
    void handleTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  private:
    bool buttonEnabled_ = true;
    int trackedTouch_ = -1;
    bool isTouching_ = false;
};
