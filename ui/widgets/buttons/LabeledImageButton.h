#pragma once
#include <memory>
#include <string>

#include "ui/widgets/buttons/ButtonBase.h"

namespace engine {
class Image;
class Label;
class Sprite;
}  // namespace engine

// A button made from a decoded picture, with an optional caption above it; laid out from its
// lower-left corner. A release on the picture calls the callback (none: nothing happens). No pressed
// look, no enabled flag; refused while it or an ancestor is hidden or a clipping ancestor hides the
// point. Creation fails without a picture.
class LabeledImageButton : public ButtonBase {
  public:
    using Callback = SenderCallback<LabeledImageButton>;
    static std::shared_ptr<LabeledImageButton> create(const std::string& label,
                                                      std::shared_ptr<const engine::Image> image,
                                                      Callback callback);
    virtual bool init(const std::string& label, std::shared_ptr<const engine::Image> image,
                      Callback callback);

    void setContentSize(const engine::Size& size) override;
    virtual void updateView();
    virtual engine::Sprite* getButtonSprite() const { return buttonSprite_.get(); }
    engine::Label* getButtonLabel() const { return buttonLabel_.get(); }

  protected:
    RefusalRules refusalRules() const override;
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void handleTouchEnded(engine::Touch* touch, engine::Event* event) override;

  private:
    using engine::Node::init;
    bool onPicture(const engine::Touch& touch) const;

    Callback callback_;
    std::shared_ptr<engine::Label> buttonLabel_;
    std::shared_ptr<engine::Sprite> buttonSprite_;
};
