#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"
#include "shell/frame/StyleNode.h"

class GenericButton;
class GenericPickerButton;
class SelectorEditBoxButton;

namespace engine {
class Scene;
}  // namespace engine

// The new parent's sign-up form ("Register"): e-mail, names, what the children call the parent, zip
// code, the password twice, the birth date, the institution when the service lists any, and the two
// agreements, in a scroll view. "Create my account" is enabled only while the live check passes; a
// registration signs the new parent in and shows the home screen.
//
// The passwords are kept only as digests. Each box has two switches: the frame's picker rule turns
// its touches off while a picker is open, and the scroll rule turns its editing off while it is not
// wholly inside the visible part of the form; a tap opens the keyboard only when both allow it.
class NewUserScene : public StyleNode, public engine::EditBoxDelegate {
  public:
    static constexpr const char* kPrompt = "My kids call me...";
    static constexpr const char* kSubmitText = "Create my account";

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<NewUserScene> create();
    using StyleNode::init;
    bool init() override;
    virtual void buildScene();
    void update(float dt) override;
    void successResponse() override;
    void errorResponse() override;

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    void scrollViewListener(engine::Node* sender, engine::ScrollView::EventType event);
    void ppToggleCallback(engine::Node* sender);
    void termsToggleCallback(engine::Node* sender);
    void submitNewUserCallback(engine::Node* sender);
    // The live check: tints the boxes, shows the first failing message and enables the button.
    void updateSubmitBtn();
    void eulaOutLinkCallback(engine::Node* sender);
    void privacyPolicyLinkCallback(engine::Node* sender);
    void backMenuCallback(engine::Node* sender);

    // The nickname choices, also offered by the account edit screen.
    static const std::vector<std::string>& nicknameChoices();
    // The agreement pages, with "cu=true&" before the owner id for a credit union.
    static std::string privacyAddress();
    static std::string termsAddress();

    bool getAgeOk() const { return ageOk_; }
    bool getIsSubmitting() const { return isSubmitting_; }
    const std::string& getPasswordDigest() const { return passwordDigest_; }
    const std::string& getConfirmDigest() const { return confirmDigest_; }
    const std::vector<std::shared_ptr<engine::EditBox>>& getEditBoxes() const { return editBoxes_; }
    engine::EditBox* getBox(const std::string& name) const;
    engine::Node* getFormNode() const { return formNode_.get(); }
    engine::ScrollView* getFormScroller() const { return formScroller_.get(); }
    SelectorEditBoxButton* getNicknameSelector() const { return nicknameSelector_.get(); }
    GenericPickerButton* getInstitutionPicker() const { return institutionPicker_.get(); }
    GenericButton* getSubmitButton() const { return submitButton_.get(); }
    engine::Node* getPrivacyBox() const { return privacyBox_.get(); }
    engine::Node* getTermsBox() const { return termsBox_.get(); }

  private:
    std::shared_ptr<engine::EditBox> addBox(const std::string& name, const std::string& placeholder, float y,
                                            bool password);
    void takeBirthDate(const std::string& text);
    void showMessage(const std::string& text);
    static std::string agreementAddress(const std::string& page);

    bool ageOk_ = false;
    bool privacyAccepted_ = false;
    bool termsAccepted_ = false;
    bool isSubmitting_ = false;
    bool isBuilt_ = false;
    std::string email_;
    std::string firstName_;
    std::string lastName_;
    std::string nickname_;
    std::string passwordDigest_;
    std::string confirmDigest_;
    std::string zipCode_;
    std::string lastBirthDateText_;
    std::vector<std::shared_ptr<engine::EditBox>> editBoxes_;
    std::shared_ptr<engine::Node> formNode_;
    std::shared_ptr<SelectorEditBoxButton> nicknameSelector_;
    std::shared_ptr<engine::ScrollView> formScroller_;
    std::shared_ptr<GenericPickerButton> institutionPicker_;
    std::shared_ptr<GenericButton> submitButton_;
    std::shared_ptr<engine::Node> privacyBox_;
    std::shared_ptr<engine::Node> termsBox_;
    float boxSizeHeight_ = 0.f;
};
