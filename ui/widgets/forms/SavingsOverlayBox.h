#pragma once
#include <memory>
#include <string>

#include "ui/widgets/forms/MoneyFormOverlayBox.h"

// A child's withdrawal from savings as a plain form: "Save", the amount on a slider up to the
// available balance, "On What Day?" and "Withdraw it!". It queues nothing: with a day picked it calls
// its owner back with itself, and the owner reads the amount, the date and the note.
class SavingsOverlayBox : public MoneyFormOverlayBox {
  public:
    static constexpr const char* kDatePrompt = "On What Day?";

    // `prefix` names the amount's background: prefix + "BG.png".
    static std::shared_ptr<SavingsOverlayBox> create(double balance, const engine::Size& size,
                                                     Callback callback, const std::string& prefix);
    using OverlayBox::init;
    virtual bool init(double balance, const engine::Size& size, Callback callback, const std::string& prefix);

    void submitMenuCallback(engine::Node* sender);
    void update(float dt) override;
    void setFormsDefault();
    void updatePlayerInfo(double balance);
    double getAmount();
    std::string getDateSelected() const;
    std::string getNoteSelected() const { return "Transfer"; }
    double getAvailableBalance() const { return balance_; }

    MoneyEditBox* getMoneyBox() const { return moneyBox_.get(); }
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
    std::shared_ptr<GenericPickerButton> datePicker_;
    std::shared_ptr<GenericButton> submitButton_;
};
