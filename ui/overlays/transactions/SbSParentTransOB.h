#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/overlays/transactions/SbSTransactionOB.h"

class LabeledButton;
class MultipleChoice;

// The parent's step-by-step wizard for one money movement of a child (or of "All Kids"): the register
// (savings, spending, giving), the type (deposit or withdrawal), the amount with its date, the activity
// (what was bought, or where the money came from), the repetition and a confirmation. The register and
// the type decide which pages follow: Giving drops the type page and the activity page, a savings
// withdrawal the activity page, and an activity that names one of the child's own accounts drops the
// repetition page. Pages are told apart by their prompts; the index fields always say where each page
// sits (or would sit), whatever was inserted or removed.
//
// The owner creates it hidden, optionally sets must-recur mode, opens it with slideOut (every opening
// starts over) and reads the results in the completion callback: getType, getAcctType, getAmount,
// getDate (a display date), getActivity, getRecurringFreq and getPlayer. Finish closes the wizard
// after the callback.
class SbSParentTransOB : public SbSTransactionOB {
  public:
    static std::shared_ptr<SbSParentTransOB> create(const engine::Size& size, Callback callback,
                                                    const std::string& player);
    virtual bool init(const engine::Size& size, Callback callback, const std::string& player);
    using SbSTransactionOB::init;

    // Page set updates run by nextStep before the page changes.
    virtual void updateSteps();
    // The register buttons' callback: the sender's tag is the register.
    virtual void chooseAcctType(engine::Node* sender);
    // The repetition in days: "0" (none or "No"), "1", "7" or "30".
    virtual std::string getRecurringFreq() const;
    // The register: 2 savings, 3 spending, 4 giving; 6 while none is chosen.
    virtual int getAcctType() const { return acctType_; }
    virtual std::string getPlayer() const { return player_; }
    // The summary sentence for an activity and an amount text ("$5.00").
    virtual std::string getConfirmationString(const std::string& activity, const std::string& amount) const;
    // The chosen register's balance of the child, "%.2f"; for "All Kids" the smallest over the shown
    // children ("2147483648.00" when none counts); "0.00" for an unknown child or another register.
    virtual std::string getBalanceForPlayerAcct() const;
    // The repetition as the confirmation words it: "Never", "Every day", "Once a week", "Once a month".
    virtual std::string getConfRecurStr() const;
    virtual void updateActStep();
    virtual void updateRecurStep();

    void resetSteps() override;
    void nextStep(engine::Node* sender) override;
    void prevStep(engine::Node* sender) override;
    void endCallback(engine::Node* sender) override;
    void chooseType(engine::Node* sender) override;
    void update(float dt) override;

    void setPlayer(const std::string& name) { player_ = name; }
    // Must-recur: no "No" repetition and no transfer activities; off: both offered again.
    void setMustRecur(bool mustRecur);
    bool getMustRecur() const { return mustRecur_; }

    // Where each page sits now (or would sit when absent).
    int getAcctStepIndex() const { return acctStepIndex_; }
    int getTypeStepIndex() const { return typeStepIndex_; }
    int getAmountStepIndex() const { return amountStepIndex_; }
    int getActivityStepIndex() const { return activityStepIndex_; }
    int getRecurStepIndex() const { return recurStepIndex_; }
    const Step& getTypeStep() const { return typeStep_; }
    const Step& getActivityStep() const { return activityStep_; }
    const Step& getRecurStep() const { return recurStep_; }
    const std::string& getDisplayDate() const { return displayDate_; }

    LabeledButton* getDepositButton() const { return depositButton_.get(); }
    LabeledButton* getWithdrawButton() const { return withdrawButton_.get(); }
    LabeledButton* getSavingsButton() const { return savingsButton_.get(); }
    LabeledButton* getSpendingButton() const { return spendingButton_.get(); }
    LabeledButton* getGivingButton() const { return givingButton_.get(); }
    MoneyEditBox* getMoneyBox() const { return moneyBox_.get(); }
    GenericPickerButton* getDatePicker() const { return datePicker_.get(); }
    MultipleChoice* getRecurChoice() const { return recurChoice_.get(); }
    LabeledIconSelector* getActivitySelector() const { return activitySelector_.get(); }
    engine::Label* getSummaryLabel() const { return summaryLabel_.get(); }
    engine::Label* getRecurLabel() const { return recurLabel_.get(); }

    static constexpr const char* kAllKids = "All Kids";
    static constexpr const char* kSheet = "CW_ParentSpendChoiceSS.plist";
    static inline const engine::Color3B kTheme{38, 169, 210};
    static inline const engine::Color3B kRecurSelected{246, 146, 30};

  private:
    bool buildRegisterPage(engine::Node& page);
    bool buildTypePage(engine::Node& page);
    bool buildAmountPage(engine::Node& page);
    bool buildActivityPage(engine::Node& page);
    bool buildRecurPage(engine::Node& page);
    bool buildConfirmationPage(engine::Node& page);

    // Where the pages sit, read from the list: the type page at 1 when present, the amount page after
    // it, the activity page after that, the repetition page after the activity page when present.
    void reindex();
    void insertPage(const Step& page, int index);
    void removePage(int index);
    bool typePagePresent() { return isPageAt(typeStepIndex_, typeStep_.prompt); }
    bool activityPagePresent() { return isPageAt(activityStepIndex_, activityStep_.prompt); }
    bool recurPagePresent() { return isPageAt(recurStepIndex_, recurStep_.prompt); }
    std::string withPlayer(const std::string& format) const;
    void setActivityPrompt(const std::string& prompt);
    void rebuildConfirmation();

    std::string displayDate_;
    std::string player_;
    int acctType_ = static_cast<int>(TransType::None);
    Step typeStep_;
    Step activityStep_;
    Step recurStep_;
    int acctStepIndex_ = 0;
    int typeStepIndex_ = 1;
    int amountStepIndex_ = 2;
    int activityStepIndex_ = 3;
    int recurStepIndex_ = 4;
    bool mustRecur_ = false;
    std::vector<std::string> transferNames_{"Spending", "Savings", "Charity", "Giving", "Wallet"};
    std::shared_ptr<LabeledButton> depositButton_;
    std::shared_ptr<LabeledButton> withdrawButton_;
    std::shared_ptr<LabeledButton> savingsButton_;
    std::shared_ptr<LabeledButton> givingButton_;
    std::shared_ptr<LabeledButton> spendingButton_;
    std::vector<std::shared_ptr<LabeledButton>> registerButtons_;
    std::shared_ptr<MoneyEditBox> moneyBox_;
    std::shared_ptr<GenericPickerButton> datePicker_;
    std::shared_ptr<MultipleChoice> recurChoice_;
    std::shared_ptr<LabeledIconSelector> activitySelector_;
    std::shared_ptr<engine::Label> summaryLabel_;
    std::shared_ptr<engine::Label> recurLabel_;
    std::array<std::string, 2> amountPrompts_{"How Much Did %s Withdraw?", "How Much Did %s Get?"};
    std::array<std::string, 2> activityPrompts_{"What Did %s Buy?", "Where From?"};
    // Per register (savings, spending): deposit label, withdraw label, deposit picture, withdraw picture.
    std::array<std::array<std::string, 4>, 2> typeButtonLooks_{
        {{"Deposit", "Withdraw", "CW_Deposit.png", "CW_Withdraw.png"},
         {"Add", "Spend", "CW_AddMoney.png", "CW_Wallet.png"}}};
};
