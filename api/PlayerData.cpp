#include "api/PlayerData.h"

PlayerData::PlayerData(const json::Object& player) { PlayerData::handleLoadResponse(player); }

std::shared_ptr<AccountData> PlayerData::getSavingsData() const {
    return syncname.empty() ? savingsAccount : syncAccount;
}

bool PlayerData::handleLoadResponse(const json::Object& player) {
    readKeys(player, {{"id", &id},
                      {"playername", &playername},
                      {"birthday", &birthday},
                      {"hidden", &hidden},
                      {"avatarid", &avatarid},
                      {"agerange", &agerange},
                      {"syncname", &syncname},
                      {"syncstate", &syncstate}});
    readAccounts(player);
    readYearToDate(player);
    return true;
}

void PlayerData::readAccounts(const json::Object& player) {
    const json::Array* accounts = findArray(player, "accounts");
    if (accounts == nullptr) {
        return;
    }
    for (const json::UnknownElement& element : *accounts) {
        auto account = std::make_shared<AccountData>(objectOrEmpty(element));
        // Type names are matched exactly; a later account of one type replaces the earlier one.
        if (account->type == "Spending") {
            spendingAccount = account;
        } else if (account->type == "Savings") {
            savingsAccount = account;
        } else if (account->type == "Giving") {
            givingAccount = account;
        } else if (account->type == "Sync") {
            syncAccount = account;
        }
    }
}

void PlayerData::readYearToDate(const json::Object& player) {
    const json::Array* entries = findArray(player, "ytdbalances");
    if (entries == nullptr) {
        return;
    }
    AccountData* slots[] = {spendingAccount.get(), savingsAccount.get(), givingAccount.get(),
                            syncAccount.get()};
    for (const json::UnknownElement& element : *entries) {
        const json::Object& entry = objectOrEmpty(element);
        const std::string type = textOrEmpty(entry, "accounttype");
        for (AccountData* account : slots) {
            if (account != nullptr && account->type == type) {
                account->ytdbalance = textOrEmpty(entry, "balance");
                break;
            }
        }
    }
}
