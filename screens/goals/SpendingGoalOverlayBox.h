#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/overlays/panels/OverlayBox.h"

class GenericButton;
class GenericPickerButton;
class MoneyEditBox;

// The panel for a short-term spending goal: an amount, a day to reach it by and what it is for (at
// most 12 characters). "Set it!" stays dimmed while the amount is 0; a submit without a day or a
// note marks what is missing in red and calls nobody.
class SpendingGoalOverlayBox : public OverlayBox {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr const char* kFont = "Archer-Semibold.otf";
    static constexpr const char* kBoxFont = "fonts/Roboto-Regular.ttf";
    static constexpr const char* kSubmitName = "overlaySubmitButton";
    static constexpr const char* kDateName = "dateLabelButton";
    static constexpr const char* kMoneyBoxName = "moneyBox";
    static constexpr const char* kEditBoxName = "editBox";
    static constexpr const char* kDatePrompt = "By What Day?";
    static constexpr int kMaxNoteLength = 12;

    static std::shared_ptr<SpendingGoalOverlayBox> create(const engine::Size& size, Callback callback);
    using OverlayBox::init;
    virtual bool init(const engine::Size& size, Callback callback);

    double getAmount();
    const std::string& getDateSelected();
    const std::string& getNoteSelected() const { return note_; }
    void setAmount(double amount);
    void setDateSelected(const std::string& date);
    void setNoteSelected(const std::string& note);
    void setFormsDefault();
    virtual void submitMenuCallback(engine::Node* sender);
    void update(float dt) override;

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox* box) override;

    engine::EditBox* getEditBox() const;
    MoneyEditBox* getMoneyBox() const { return moneyBox_.get(); }
    GenericButton* getSubmitButton() const { return submitButton_.get(); }
    GenericPickerButton* getDateButton() const { return dateButton_.get(); }

  private:
    double amount_ = 0;
    std::string date_;
    std::string note_;
    Callback callback_;
    std::shared_ptr<GenericButton> submitButton_;
    std::shared_ptr<GenericPickerButton> dateButton_;
    std::shared_ptr<MoneyEditBox> moneyBox_;
    std::shared_ptr<engine::EditBox> noteBox_;
};
