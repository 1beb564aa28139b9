/*
 * Builds a player from one JSON object: plain texts first, then the account records, then the
 * year-to-date balances, which are matched to those accounts by type. The accounts therefore have
 * to be in place before the balances are read.
 */
#include "api/PlayerData.h"

PlayerData::PlayerData(const json::Object& player) {
    PlayerData::handleLoadResponse(player);
}

std::shared_ptr<AccountData> PlayerData::getSavingsData() const {
    // The result can be null, when no account of the chosen type has been read.
    return syncname.empty() ? savingsAccount : syncAccount;
}

bool PlayerData::handleLoadResponse(const json::Object& player) {
    walkKeysSkippingMistyped(player, {{"id", id},
                                      {"playername", playername},
                                      {"birthday", birthday},
                                      {"hidden", hidden},
                                      {"avatarid", avatarid},
                                      {"agerange", agerange},
                                      {"syncname", syncname},
                                      {"syncstate", syncstate}});
    readAccounts(player);
    readYearToDate(player);
    return true;
}

void PlayerData::readAccounts(const json::Object& player) {
    for (const json::UnknownElement& element : arrayOf(player, "accounts")) {
        auto account = std::make_shared<AccountData>(objectOf(element));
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
    // Borrowed pointers for this call only; the members keep ownership. A slot is null when no
    // account of that type was read.
    AccountData* slots[] = {spendingAccount.get(), savingsAccount.get(), givingAccount.get(),
                            syncAccount.get()};
    for (const json::UnknownElement& element : arrayOf(player, "ytdbalances")) {
        const json::Object& entry = objectOf(element);
        const std::string type = textOf(entry, "accounttype");
        for (AccountData* account : slots) {
            // An entry with accounttype "Savings" and balance "12.50" passes the spending slot and
            // sets ytdbalance on the savings account; an entry whose type has no account is
            // dropped.
            if (account != nullptr && account->type == type) {
                account->ytdbalance = textOf(entry, "balance");
                break;
            }
        }
    }
}
