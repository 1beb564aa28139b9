#pragma once
#include <memory>
#include <string>

#include "ui/overlays/transactions/SbSChildAccountOB.h"

// The child's wizard for the savings account: a deposit (kind 1: where the money came from, the amount
// with its date, a confirmation) or a withdrawal (kind 0: the amount with its date and a confirmation;
// the choice page leaves the list and comes back in front with the next deposit). The caller sets the
// kind with setType after opening; the grid shows every choice. The panel sends nothing: the
// completion callback reads getType, getAmount, getDate and getActivity, and the page values through
// getSteps. Finish closes the panel after the callback.
class SbSPlayerSavingsOB : public SbSChildAccountOB {
  public:
    static std::shared_ptr<SbSPlayerSavingsOB> create(const engine::Size& size, Callback callback);
    virtual bool init(const engine::Size& size, Callback callback);
    using SbSChildAccountOB::init;
    virtual std::string getConfirmationString(const std::string& first, const std::string& amount) const;

    void update(float dt) override;
    void resetSteps() override;
    void nextStep(engine::Node* sender) override;
    void chooseType(engine::Node* sender) override;

    int getChoiceStepIndex() const { return choiceStepIndex_; }
    int getAmountStepIndex() const { return amountStepIndex_; }
    const Step& getKeptChoiceStep() const { return keptChoiceStep_; }
    LabeledIconSelector* getChoiceGrid() const { return choiceGrid_.get(); }

  private:
    // Whether the page at choiceStepIndex is the choice page (a withdrawal removes it).
    bool choicePagePresent() { return isPageAt(choiceStepIndex_, keptChoiceStep_.prompt); }

    int choiceStepIndex_ = 0;
    int amountStepIndex_ = 1;
    Step keptChoiceStep_;
    std::shared_ptr<LabeledIconSelector> choiceGrid_;
};
