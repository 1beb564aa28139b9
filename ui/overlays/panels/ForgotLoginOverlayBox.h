#pragma once
#include <memory>
#include <string>

#include "ui/overlays/panels/OverlayBox.h"

class GenericButton;

namespace engine {
class EditBox;
class Label;
}  // namespace engine

// "Reset Password": the parent types the account's e-mail address and taps "Reset!"; the panel queues
// the data manager's password reset and polls it. On success it stores false under "Remember" and
// returns to the sign-in screen (also when the panel was closed meanwhile); on failure it shows the
// error on its own banner and lets the parent try again.
class ForgotLoginOverlayBox : public OverlayBox {
  public:
    static std::shared_ptr<ForgotLoginOverlayBox> create(const engine::Size& size);
    bool init(const engine::Size& size) override;

    // The address is taken as typed, without the character filter; a long one gets a smaller font.
    void editBoxEditingDidEnd(engine::EditBox* editBox) override;
    void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;

    void menuSubmitCallback(engine::Node* sender);
    void checkMgrState(float dt);

    bool getBusy() const { return busy_; }
    const std::string& getEnteredEmail() const { return entered_; }
    engine::Label* getTitleLabel() const { return title_.get(); }
    GenericButton* getResetButton() const { return reset_.get(); }
    engine::EditBox* getEditBox() const;

    static constexpr const char* kRememberKey = "Remember";
    static constexpr engine::Color3B kSuccessColor{139, 197, 65};

  private:
    bool busy_ = false;
    std::string entered_;
    std::shared_ptr<engine::Label> title_;
    std::shared_ptr<GenericButton> reset_;
    std::shared_ptr<engine::EditBox> editBox_;
};
