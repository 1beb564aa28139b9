#pragma once
#include <memory>
#include <string>

#include "ui/overlays/transactions/SbSTransactionOB.h"

// What the child's account wizards (wallet, savings, giving) share: the base's child panel, with its
// amount entry, date picker and confirmation text kept for the wizard, and a finish that closes the
// panel after the completion callback.
class SbSChildAccountOB : public SbSTransactionOB {
  public:
    using SbSTransactionOB::init;
    void endCallback(engine::Node* sender) override;

    const std::string& getStartDateText() const { return startDateText_; }
    MoneyEditBox* getMoneyBox() const { return moneyBox_.get(); }
    GenericPickerButton* getDatePicker() const { return datePicker_.get(); }
    engine::Label* getSummaryLabel() const { return summaryLabel_.get(); }

  protected:
    // The base's child panel (initChildPanel), keeping the parts every wizard reads.
    bool initChildAccount(const engine::Size& size, Callback callback, const std::string& background,
                          double max, const std::string& summary, ChildPanelParts& parts);

    std::string startDateText_;
    std::shared_ptr<MoneyEditBox> moneyBox_;
    std::shared_ptr<GenericPickerButton> datePicker_;
    std::shared_ptr<engine::Label> summaryLabel_;
};
