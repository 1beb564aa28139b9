#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "ui/overlays/panels/OverlayBox.h"

class GenericButton;

namespace engine {
class EditBox;
class Label;
}  // namespace engine

// The parent gate: asks for the parent's password before a parent-only area opens. The entry is
// digested with MD5 and compared, exactly, with the digest the current login holds since sign-in; a
// match shows "Accepted!" and calls the success callback, a mismatch shows "Password Incorrect".
// "Forgot password?" closes the panel, then calls the forgot callback. The entry is never kept: the
// box is emptied after every attempt and at every opening, so the next person must type it again, and
// an opening lets the parent through once. The back key closes it, the entry emptied and nothing
// opened.
class PassConfOverlayBox : public OverlayBox {
  public:
    using Callback = std::function<void(engine::Node*)>;

    static std::shared_ptr<PassConfOverlayBox> create(const engine::Size& size, Callback onSuccess,
                                                      Callback onForgot);
    virtual bool init(const engine::Size& size, Callback onSuccess, Callback onForgot);
    using OverlayBox::init;

    // Every opening starts from an empty box and the white prompt.
    void slideOut() override;
    // The way out without the password: the entry is emptied and nothing behind the gate opens.
    void closeByBackKey() override;

    // The password is taken exactly as typed: no character filter here.
    void editBoxEditingDidEnd(engine::EditBox* editBox) override;
    void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::EditBox* editBox) override;

    void submitCallback(engine::Node* sender);
    void menuForgotCallback(engine::Node* sender);

    engine::Label* getPromptLabel() const { return prompt_.get(); }
    GenericButton* getConfirmButton() const { return confirm_.get(); }
    engine::EditBox* getEditBox() const;
    engine::Node* getForgotLink() const { return forgotLink_.get(); }

    static constexpr const char* kPrompt = "Enter Password";
    static constexpr const char* kAccepted = "Accepted!";
    static constexpr const char* kRejected = "Password Incorrect";
    static constexpr engine::Color3B kAcceptedColor{139, 197, 65};
    static constexpr engine::Color3B kRejectedColor{255, 58, 78};
    static constexpr engine::Color4B kPromptBand{16, 20, 26, 255};

  private:
    void clearEntry();
    void showPrompt(const std::string& text, const engine::Color3B& color);

    std::string entered_;
    bool accepted_ = false;  // this opening already let the parent through
    Callback onSuccess_;
    Callback onForgot_;
    std::shared_ptr<GenericButton> confirm_;
    std::shared_ptr<engine::EditBox> editBox_;
    std::shared_ptr<engine::Label> prompt_;
    std::shared_ptr<engine::Node> forgotLink_;
};
