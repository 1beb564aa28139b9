#pragma once
#include <memory>
#include <string>

#include "engine/widgets/EditBox.h"
#include "shell/frame/StyleNode.h"

class GenericButton;
class SelectorEditBoxButton;

namespace engine {
class Label;
class Scene;
}  // namespace engine

// The signed-in parent's account ("Parent Edit"): e-mail, a new password twice and the name the
// children use, each change confirmed by the current password. One update is sent; on success the
// parent hub is shown. The screen's messages go to its header line. Passwords are kept only as
// digests, taken when a box returns.
class EditParentScene : public StyleNode, public engine::EditBoxDelegate {
  public:
    static constexpr engine::Color3B kOrange{246, 146, 30};

    static std::shared_ptr<engine::Scene> scene();
    static std::shared_ptr<EditParentScene> create();
    using StyleNode::init;
    bool init() override;
    void update(float dt) override;
    void successResponse() override;
    void errorResponse() override;

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    void shrinkEditBoxFont(engine::EditBox* box);
    void submitNewUserCallback(engine::Node* sender);
    void openPersonPicker(engine::Node* sender);
    void closePersonPicker(engine::Node* sender);

    bool getIsSubmitting() const { return isSubmitting_; }
    engine::EditBox* getBox(const std::string& name) const;
    engine::Label* getHeaderLabel() const { return headerLabel_.get(); }
    SelectorEditBoxButton* getNicknameSelector() const { return nicknameSelector_.get(); }
    GenericButton* getSaveButton() const { return saveButton_.get(); }

  private:
    void showMessage(const std::string& text, const engine::Color3B& color);

    bool isSubmitting_ = false;
    std::string email_;
    std::string currentDigest_;
    std::string newDigest_;
    std::string confirmDigest_;
    std::string nickname_;
    std::shared_ptr<SelectorEditBoxButton> nicknameSelector_;
    std::shared_ptr<engine::Label> headerLabel_;
    std::shared_ptr<GenericButton> saveButton_;
};
