#pragma once
#include <memory>
#include <string>

#include "ui/widgets/buttons/PictureButton.h"

namespace engine {
class Sprite;
}

// A press-and-hold picture button: while held it calls its callback every 0.2 s of frame time, and
// once more when the finger that pressed it is lifted, wherever. It claims the touches that begin in
// its area without swallowing them, so a panel or list behind it still gets them; of the new touches
// of one event only the first in its area presses. The hold ends with the end or cancel of the touch
// that pressed it, or when the button leaves the scene; a release while the button or its parent is
// hidden or while a picker is open, and a cancel, end it without the last call.
class RepeaterButton : public PictureButton {
  public:
    static std::shared_ptr<RepeaterButton> create(const std::string& unselectedImage,
                                                  const std::string& selectedImage, Callback callback);
    static std::shared_ptr<RepeaterButton> createWithSpriteFrame(const std::string& unselectedFrame,
                                                                 const std::string& selectedFrame,
                                                                 Callback callback);
    void update(float dt) override;
    bool getIsTouching() const { return isTouching_; }

    void onExit() override;

    static constexpr float kRepeatSeconds = 0.2f;
    static constexpr const char* kClickSound = "menuclickv3.mp3";

  protected:
    RefusalRules refusalRules() const override;
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void handleTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  private:
    void endHold();

    int trackedTouch_ = -1;
    float heldTime_ = 0.f;
    bool isTouching_ = false;
};
