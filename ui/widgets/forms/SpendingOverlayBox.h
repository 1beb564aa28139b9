#pragma once
#include <memory>
#include <string>

#include "ui/widgets/forms/MoneyFormOverlayBox.h"

// What a child spent, as a plain form: "Spend", the amount on a slider up to the available balance,
// "What did you buy?", "On What Day?" and "Spend it!". It queues nothing: with both picked it calls
// its owner back with itself, and the owner reads the amount, the date and the category.
class SpendingOverlayBox : public MoneyFormOverlayBox {
  public:
    static constexpr const char* kDatePrompt = "On What Day?";
    static constexpr const char* kNotePrompt = "What did you buy?";

    static std::shared_ptr<SpendingOverlayBox> create(double balance, const engine::Size& size,
                                                      Callback callback);
    using OverlayBox::init;
    virtual bool init(double balance, const engine::Size& size, Callback callback);

    void submitMenuCallback(engine::Node* sender);
    void update(float dt) override;
    void setFormsDefault();
    void updatePlayerInfo(double balance);
    double getAmount();
    std::string getDateSelected() const;
    std::string getNoteSelected() const;
    double getAvailableBalance() const { return balance_; }

    MoneyEditBox* getMoneyBox() const { return moneyBox_.get(); }
    GenericPickerButton* getNotePicker() const { return notePicker_.get(); }
    GenericPickerButton* getDatePicker() const { return datePicker_.get(); }
    GenericButton* getSubmitButton() const { return submitButton_.get(); }

  protected:
    double formAmount() const override { return amount_; }
    GenericButton* sendButton() const override { return submitButton_.get(); }

  private:
    double balance_ = 0;
    double amount_ = 0;
    Callback callback_;
    std::shared_ptr<MoneyEditBox> moneyBox_;
    std::shared_ptr<GenericPickerButton> notePicker_;
    std::shared_ptr<GenericPickerButton> datePicker_;
    std::shared_ptr<GenericButton> submitButton_;
};
