#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/widgets/EditBox.h"
#include "ui/widgets/buttons/ButtonBase.h"
#include "ui/widgets/text/BoxState.h"

class GenericButton;

namespace engine {
class ColorLayer;
}

// Asks for a free-text answer when the chosen answer stands for one not in the list: a dimmed window
// with an edit box and "Cancel" and "Done" under it. While shown it takes every touch around it.
// "Done" (or the keyboard's return) calls back with the box; "Cancel" stores "Other" and calls nobody.
class OtherEntryBox : public ButtonBase, public engine::EditBoxDelegate {
  public:
    using Callback = SenderCallback<OtherEntryBox>;
    static std::shared_ptr<OtherEntryBox> create(const engine::Color3B& colour, Callback callback);
    virtual bool init(const engine::Color3B& colour, Callback callback);

    virtual void setPlaceHolderText(const std::string& text);
    virtual void setText(const std::string& text);
    virtual void setState(BoxState state) { state_ = state; }
    virtual std::string getPlaceHolderText() const;
    // What the edit box holds now.
    virtual std::string getText() const;
    // The last cleaned text ("Other" after "Cancel").
    const std::string& getStoredText() const { return text_; }
    // True for exactly "Other" or "Something".
    static bool getIsOther(const std::string& text);
    virtual BoxState getState() const { return state_; }
    virtual void cancelCallback(engine::Node* sender);
    virtual void doneCallback(engine::Node* sender);

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    engine::EditBox* getEditBox() const { return editBox_.get(); }
    GenericButton* getDoneButton() const { return doneButton_.get(); }
    GenericButton* getCancelButton() const { return cancelButton_.get(); }

  protected:
    RefusalRules refusalRules() const override {
        RefusalRules rules;
        rules.whenPickerOpen = true;
        return rules;
    }
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event) override;

  private:
    std::string text_ = "Other";
    Callback callback_;
    BoxState state_ = BOX_STATE_NONE;
    std::shared_ptr<engine::EditBox> editBox_;
    std::shared_ptr<GenericButton> doneButton_, cancelButton_;
    std::shared_ptr<engine::ColorLayer> dimLayer_;
};
