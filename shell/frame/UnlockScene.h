#pragma once
#include <memory>
#include <string>

#include "engine/widgets/EditBox.h"
#include "shell/frame/StyleNode.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine
class ForgotLoginOverlayBox;
class GenericButton;

// The parent's sign-in screen ("Unlock"): e-mail and password fields, "Log In", the password-reset
// link, "Sign up" and the support contact. The password leaves the screen only as its MD5 digest,
// inside the queued sign-in. The return key of the password field submits like "Log In"; any other
// end of its editing (a tap elsewhere, on "Sign up" or the reset link) signs nobody in.
class UnlockScene : public StyleNode, public engine::EditBoxDelegate {
  public:
    static constexpr const char* kFieldFont = "fonts/Roboto-Regular.ttf";
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kMissing = "Missing Login/Password";
    static constexpr const char* kSuccess = "Success!";
    // From this many characters on, the field's type gets smaller (and stays so).
    static constexpr size_t kLongText = 19;

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<UnlockScene> create();

    bool init() override;
    void successResponse() override;
    void errorResponse() override;

    void menuSubmitLogin(engine::Node* sender);
    void menuNewUserCallback(engine::Node* sender);
    void openForgotBox(engine::Node* sender);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    bool getSubmitting() const { return submitting_; }
    engine::Label* getStatusLabel() const { return statusLabel_.get(); }
    ForgotLoginOverlayBox* getForgotBox() const { return forgotBox_.get(); }
    engine::EditBox* getLoginField() const { return loginField_.get(); }
    engine::EditBox* getPasswordField() const { return passwordField_.get(); }
    GenericButton* getLogInButton() const { return logInButton_.get(); }
    GenericButton* getSignUpButton() const { return signUpButton_.get(); }
    engine::Node* getForgotLink() const { return forgotLink_.get(); }

  private:
    std::shared_ptr<engine::EditBox> makeField(const engine::Size& size, float fontSize);
    void showStatus(const std::string& text, const engine::Color3B& color);

    std::string loginText_;
    std::string passwordText_;
    bool submitting_ = false;
    std::shared_ptr<ForgotLoginOverlayBox> forgotBox_;
    std::shared_ptr<engine::Label> statusLabel_;
    std::shared_ptr<engine::EditBox> loginField_;
    std::shared_ptr<engine::EditBox> passwordField_;
    std::shared_ptr<GenericButton> logInButton_;
    std::shared_ptr<GenericButton> signUpButton_;
    std::shared_ptr<engine::Node> forgotLink_;
};
