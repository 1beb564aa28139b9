// A finished wizard on the recurring payments screen becomes the recurring payment, its first payment
// booked now, a notice to the child and, when the money comes out of the child's other account, the
// transfer out of it first.
#include "api/AccountData.h"
#include "api/PlayerData.h"
#include "core/DateManager.h"
#include "core/ErrorManager.h"
#include "core/MoneyText.h"
#include "data/DataManager.h"
#include "screens/parent/ParentRecurringScene.h"
#include "ui/overlays/transactions/SbSParentTransOB.h"

void ParentRecurringScene::overlayNewSubmit(engine::Node*) {
    if (!newWizard_ || busy())
        return;
    auto dm = DataManager::getInstance();
    const TransType type = newWizard_->getType();
    const auto acct = static_cast<TransType>(newWizard_->getAcctType());
    std::string amount = MoneyText::dollars(newWizard_->getAmount());
    std::string activity = newWizard_->getActivity();
    const std::string date = DateManager::formatDateForDB(newWizard_->getDate());
    const std::string frequency = newWizard_->getRecurringFreq();
    const std::string player = newWizard_->getPlayer();

    // No money, no payment: nothing is booked for an amount that shows as $0.00.
    if (amount == "0.00")
        return;
    const bool allKids = player == kAllKids;
    const auto child = allKids ? nullptr : dm->getPlayerDataByName(player);
    if (!allKids && !child) {
        if (auto* banner = getErrorMgr())
            banner->showUserMsg(kNoPlayer, MSG_ERROR);
        return;
    }

    const auto wallet = dm->getWalletNameVec();
    const auto save = dm->getSaveNameVec();
    std::string account = wallet[2];
    std::string notice = "income for " + wallet[1];
    // The funding test: which names mark the child's other account, and that account's name.
    const std::vector<std::string>* sourceNames = nullptr;
    std::string sourceName;
    std::shared_ptr<AccountData> source;
    if (acct == TransType::Giving) {
        account = "Giving";
        if (activity.empty())
            activity = "Giving";
        notice = "a Deposit to Giving";
    } else if (acct == TransType::Savings) {
        account = save[2];
        if (type == TransType::Deposit) {
            notice = "a Deposit to " + account;
            sourceNames = &wallet;
            sourceName = wallet[2];
            source = child ? child->spendingAccount : nullptr;
        } else {
            notice = "a Withdrawal from Savings";
        }
    } else if (acct == TransType::Spending && type == TransType::Deposit) {
        sourceNames = &save;
        sourceName = save[2];
        source = child ? child->savingsAccount : nullptr;
    }

    // One step in one group: when the service refuses a part, the screen drops the rest, so no money
    // leaves one account without arriving in the other. The payments and the set-up are safe to send
    // again (sent again, each first looks whether the service holds it already), so a lost answer
    // holds the step until the connection is back instead of leaving it half done.
    const std::string group = "recurring:new" + std::to_string(++newCount_);
    std::vector<DataQueueItem> items;
    if (sourceNames && !allKids && DataManager::isStrInVec(activity, *sourceNames)) {
        const double balance = SbSTransactionOB::balanceOf(source);
        activity = dm->getTransferNameFor(account);
        if (balance < newWizard_->getAmount())
            amount = MoneyText::dollars(balance);
        // An empty (or overdrawn) source account has nothing to give.
        if (amount == "0.00" || amount.front() == '-')
            return;
        items.push_back(
            DataQueueItem(DM_ACTION(addTransactionFP),
                          std::vector<std::string>{player, "-" + amount, activity, date, sourceName}, 1,
                          group)
                .resendSafely());
    }
    if (type == TransType::Withdraw) {
        amount = "-" + amount;
        if (acct == TransType::Spending)
            notice = wallet[2];
    }
    items.push_back(
        DataQueueItem(DM_ACTION(addRecurring),
                      std::vector<std::string>{player, amount, activity, date, date, frequency, account}, 1,
                      group)
            .resendSafely());
    items.push_back(DataQueueItem(DM_ACTION(addTransactionFP),
                                  std::vector<std::string>{player, amount, activity, date, account}, 1, group)
                        .resendSafely());
    items.emplace_back(DM_ACTION(addNotification),
                       std::vector<std::string>{player, "Player", amount, notice, "Income", ""}, 0, group);

    addingNew_ = true;
    newGroup_ = group;
    for (auto& item : items) dm->queueDataAction(std::move(item));
    scheduleCheck();
}
