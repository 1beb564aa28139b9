#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/widgets/buttons/ButtonBase.h"
#include "ui/widgets/buttons/ButtonImage.h"
#include "ui/widgets/buttons/ImageType.h"

namespace engine {
class Sprite;
}

// A picture button whose touch area is sized apart from its picture, so a small icon (a close cross,
// an arrow) gets a larger target. The area is centred on the button's position. It refuses touches
// only while its own visible flag is off (its ancestors are not asked).
class DoubleAreaButton : public ButtonBase {
  public:
    using Callback = SenderCallback<DoubleAreaButton>;
    static std::shared_ptr<DoubleAreaButton> create(const std::string& normalImage,
                                                    const std::string& selectedImage, Callback callback);
    static std::shared_ptr<DoubleAreaButton> createWithSpriteFrame(const std::string& normalFrame,
                                                                   const std::string& selectedFrame,
                                                                   Callback callback);
    virtual bool init(const std::string& normalImage, const std::string& selectedImage, Callback callback);
    virtual bool initWithSpriteFrame(const std::string& normalFrame, const std::string& selectedFrame,
                                     Callback callback);

    // The picture scaled uniformly to width W, or to height H when it is taller than wide. The touch
    // area stays as it was.
    void setButtonSize(const engine::Size& size);
    void setTouchAreaSize(const engine::Size& size) { touchAreaSize_ = size; }
    const engine::Size& getTouchAreaSize() const { return touchAreaSize_; }
    void setButtonTouched();
    void setButtonReleased();

    ImageType getImageType() const { return imageType_; }
    const std::string& getNormalImage() const { return normal_.getName(); }
    const std::string& getSelectedImage() const { return selected_.getName(); }
    engine::Sprite* getButtonSprite() const { return buttonSprite_.get(); }
    // In the button's own space.
    engine::Rect getTouchArea() const;

  protected:
    RefusalRules refusalRules() const override;
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Taken away (a list scrolled under the finger): back to rest, nothing fired.
    void handleTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  private:
    bool build(Callback callback);
    bool inArea(const engine::Touch& touch) const;

    ImageType imageType_ = IMAGE_TYPE_FILE;
    ButtonImage normal_;
    ButtonImage selected_;
    engine::Size touchAreaSize_;
    Callback callback_;
    std::shared_ptr<engine::Sprite> buttonSprite_;
};
