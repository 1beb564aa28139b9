#pragma once
#include <memory>

#include "ui/dialogs/BlankPopUpBox.h"
#include "ui/dialogs/ConfirmationData.h"

namespace engine {
class ColorLayer;
class Label;
}  // namespace engine
class GenericButton;

// A pop-up asking to confirm: a heading over a line in the accent colour, a wrapped message with its
// highlighted phrases, a green confirm button above a red reject button. A tap on either slides the
// dialog out and calls its callback with the dialog at once; each popIn allows one such answer, so a
// second tap while the box slides out does nothing. A message too tall for its body grows the box
// (up to 80 % of the design height), then shrinks the type, down to 0.3 of its size.
class ConfirmationDialog : public BlankPopUpBox {
  public:
    static constexpr float kMinFontScale = 0.3f;
    static constexpr int kConfirmTag = 1;
    static constexpr int kRejectTag = 2;

    static std::shared_ptr<ConfirmationDialog> create(const ConfirmationData& data);
    virtual bool init(const ConfirmationData& data);

    void updateView() override;
    void popIn(engine::Node* sender) override;
    // The buttons' action: the confirm button's tag confirms, anything else rejects.
    void popOut(engine::Node* sender) override;

    virtual float getTopOfConfirmBtn();
    virtual float calculateBodyHeight();
    virtual float rejectButtonY();

    const ConfirmationData& getData() const { return data_; }
    float getFontScale() const { return fontScale_; }
    engine::Label* getTitleLabel() const { return titleLabel_.get(); }
    engine::Label* getMessageLabel() const { return messageLabel_.get(); }
    engine::ColorLayer* getUnderline() const { return underline_.get(); }
    GenericButton* getConfirmButton() const { return confirmButton_.get(); }
    GenericButton* getRejectButton() const { return rejectButton_.get(); }

  protected:
    using BlankPopUpBox::init;
    // The budget's button size: 0.8 of the grey width by 0.08 of the window height.
    engine::Size budgetButtonSize() const;
    float underlineHeight() const;

    ConfirmationData data_;
    float fontScale_ = 1.0f;
    float fontScaleStep_ = 0.05f;
    std::shared_ptr<engine::Label> titleLabel_;
    std::shared_ptr<engine::Label> messageLabel_;
    std::shared_ptr<GenericButton> confirmButton_;
    std::shared_ptr<GenericButton> rejectButton_;
    std::shared_ptr<engine::ColorLayer> underline_;

  private:
    void colourHighlights();
    bool answered_ = false;
};
