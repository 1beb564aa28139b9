#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/widgets/EditBox.h"
#include "ui/dialogs/ConfirmationDialog.h"

// The goal dialog of the savings goal screen: "Set Savings Goal" (or "Edit Savings Goal" for a goal
// above 0) with a field for the amount above "Save" and "Cancel". Either button closes it first;
// "Save" then calls the owner's callback, which reads getAmount. The typed text stays for the next
// opening.
class EditGoalDialog : public ConfirmationDialog, public engine::EditBoxDelegate {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr const char* kFieldPicture = "EditBox_White.png";
    static constexpr const char* kFieldFont = "fonts/Roboto-Regular.ttf";
    static constexpr const char* kFieldName = "goalEditBox";

    static std::shared_ptr<EditGoalDialog> create(Callback onSave, float amount);
    using ConfirmationDialog::init;
    virtual bool init(Callback onSave, float amount);
    void updateView() override;

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox*) override {}
    virtual void rejectCB(engine::Node* sender);

    float getAmount() const { return amount_; }
    engine::EditBox* getEditBox() const { return editBox_.get(); }

  private:
    float amount_ = 0;
    std::shared_ptr<engine::EditBox> editBox_;
};
