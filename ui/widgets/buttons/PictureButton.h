#pragma once
#include <memory>
#include <string>

#include "ui/widgets/buttons/ButtonBase.h"
#include "ui/widgets/buttons/ButtonImage.h"

namespace engine {
class Sprite;
}

// A button drawn as one picture (a file or a sheet frame) with a second picture for its pressed look,
// stretched to the size it is given. The press and release rules are the subclass's.
class PictureButton : public ButtonBase {
  public:
    // Receives the button (the repeater or the single-touch button built on this one).
    using Callback = SenderCallback<PictureButton>;
    virtual bool init(const std::string& unselectedImage, const std::string& selectedImage,
                      Callback callback);
    virtual bool initWithSpriteFrame(const std::string& unselectedFrame, const std::string& selectedFrame,
                                     Callback callback);

    // The picture stretched to fill (W, H).
    void setButtonSize(const engine::Size& size);
    // Shown at once.
    void setUnselectedImage(const std::string& image);
    // Shown on the next press.
    void setSelectedImage(const std::string& image);
    const std::string& getUnselectedImage() const { return unselected_.getName(); }
    const std::string& getSelectedImage() const { return selected_.getName(); }
    bool getUsesSpriteFrames() const { return usesSpriteFrames_; }
    engine::Sprite* getButtonSprite() const { return buttonSprite_.get(); }

  protected:
    ButtonImage unselected_;
    ButtonImage selected_;
    Callback callback_;
    bool usesSpriteFrames_ = false;
    std::shared_ptr<engine::Sprite> buttonSprite_;

  private:
    bool build(Callback callback);
};
