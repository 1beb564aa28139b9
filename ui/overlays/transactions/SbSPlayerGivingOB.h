#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/overlays/transactions/SbSChildAccountOB.h"

class LabeledButton;

// The child's wizard for a gift: where it was paid from (the "Savings", "Spending" or "Other" source
// button, kinds 2, 3 and 5), the amount with its date, and a confirmation. The amount is limited by the
// chosen account's balance (1000 from somewhere else; 20.00 until a source is chosen). The panel sends
// nothing: the completion callback reads getType, getAmount, getDate and the page values through
// getSteps (page 0 holds the kind as text). Finish closes the panel after the callback.
class SbSPlayerGivingOB : public SbSChildAccountOB {
  public:
    static std::shared_ptr<SbSPlayerGivingOB> create(const engine::Size& size, Callback callback);
    virtual bool init(const engine::Size& size, Callback callback);
    using SbSChildAccountOB::init;
    virtual std::string getConfirmationString(const std::string& first, const std::string& amount) const;

    void update(float dt) override;
    void resetSteps() override;
    void nextStep(engine::Node* sender) override;
    void chooseType(engine::Node* sender) override;

    const std::string& getSourceName() const { return sourceName_; }
    LabeledButton* getSavingsButton() const { return savingsButton_.get(); }
    LabeledButton* getSpendingButton() const { return spendingButton_.get(); }
    LabeledButton* getOtherButton() const { return otherButton_.get(); }
    const std::vector<std::shared_ptr<LabeledButton>>& getSourceButtons() const { return sourceButtons_; }

    static constexpr int kSourceStepIndex = 0;
    static constexpr int kAmountStepIndex = 1;

  private:
    std::string sourceName_ = "None";
    std::shared_ptr<LabeledButton> savingsButton_;
    std::shared_ptr<LabeledButton> spendingButton_;
    std::shared_ptr<LabeledButton> otherButton_;
    std::vector<std::shared_ptr<LabeledButton>> sourceButtons_;
};
