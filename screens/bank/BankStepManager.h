#pragma once
#include <vector>

#include "engine/base/Size.h"
#include "screens/bank/StepTransType.h"
#include "ui/widgets/bank/StepData.h"
#include "ui/widgets/selectors/LIData.h"

namespace engine {
class Node;
}

// Builds the two pages of the child's deposit and withdrawal entry: the amount with the date, then
// the category. Each page's controls go into a new container inside the given node, and each page is
// described by a StepData record whose parameter keys are the controls' names. It keeps no state:
// every call makes new controls.
class BankStepManager {
  public:
    static constexpr const char* kMoneyBox = "MONEYBOX";
    static constexpr const char* kDateSelect = "DATESELECT";
    static constexpr const char* kScroller = "SCROLLER";
    static constexpr const char* kChoicesFile = "CWSpendChoicesData.json";
    static constexpr const char* kChoicesSheet = "CW_SpendChoiceSS.plist";
    static constexpr double kMaxDeposit = 1000.0;
    // The spend-choice types offered: sources of deposited money and purposes of withdrawn money.
    static constexpr int kDepositSource = 2;
    static constexpr int kWithdrawalPurpose = 0;

    static std::vector<StepData> getStepDataForType(engine::Node* parent, StepTransType type,
                                                    StepData::Callback callback, const engine::Size& size);
    // The grid's choices for the kind of entry, in file order.
    static std::vector<LIData> choicesFor(StepTransType type);
    // The withdrawal limit: the number at the start of the current player's savings balance, 0 when
    // there is none.
    static double savingsLimit();
};
