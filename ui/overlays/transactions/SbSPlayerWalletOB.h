#pragma once
#include <memory>
#include <string>

#include "ui/overlays/transactions/SbSChildAccountOB.h"

// The child's wizard for the spending account (the wallet): what was bought with it (kind 0) or where
// money put into it came from (kind 1), the amount with its date, and a confirmation. The caller sets
// the kind with setType after opening; the grid then shows only the choices of that kind. The panel
// sends nothing: the completion callback reads getType, getAmount, getDate and getActivity, and the
// page values through getSteps. Finish closes the panel after the callback.
class SbSPlayerWalletOB : public SbSChildAccountOB {
  public:
    static std::shared_ptr<SbSPlayerWalletOB> create(const engine::Size& size, Callback callback);
    virtual bool init(const engine::Size& size, Callback callback);
    using SbSChildAccountOB::init;
    virtual std::string getConfirmationString(const std::string& first, const std::string& amount) const;

    void update(float dt) override;
    void resetSteps() override;
    void nextStep(engine::Node* sender) override;
    void chooseType(engine::Node* sender) override;

    int getChoiceStepIndex() const { return choiceStepIndex_; }
    int getAmountStepIndex() const { return amountStepIndex_; }
    LabeledIconSelector* getChoiceGrid() const { return choiceGrid_.get(); }

  private:
    int choiceStepIndex_ = 0;
    int amountStepIndex_ = 1;
    std::shared_ptr<LabeledIconSelector> choiceGrid_;
};
