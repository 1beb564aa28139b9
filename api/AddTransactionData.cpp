/*
 * Posts a deposit or withdrawal and reads the new balances from the answer. The sign of the amount
 * decides the note when none was given; the account type is both sent and used afterwards to pick
 * the matching entry of "ytdbalances".
 */
#include "api/AddTransactionData.h"

#include <cstdlib>
#include <utility>

#include "api/TransactionData.h"

AddTransactionData::AddTransactionData(std::string playername, std::string amount, std::string note,
                                       std::string date, std::string accounttype)
    : playername(std::move(playername)),
      amount(std::move(amount)),
      note(std::move(note)),
      date(std::move(date)),
      accounttype(std::move(accounttype)) {}

std::string AddTransactionData::defaultNote(const std::string& amount) {
    // "-5.00" gives "Withdrawal"; "5", "0" and text without a leading number, which strtod reads
    // as 0, give "Deposit".
    return std::strtod(amount.c_str(), nullptr) < 0 ? "Withdrawal" : "Deposit";
}

std::string AddTransactionData::toSaveString() {
    // Kept on the record, so a repeat after a re-login sends the same note.
    if (note.empty()) {
        note = defaultNote(amount);
    }
    std::string body = saveHead("addtransaction");
    addKey(body, "playername", playername);
    addKey(body, "amount", amount);
    addKey(body, "accounttype", accounttype);
    addKey(body, "note", note);
    addOptionalKey(body, "date", date);
    addOptionalKey(body, "choretransactionid", choretransactionid);
    return body;
}

bool AddTransactionData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        balance = TransactionData::balanceText(root, "balance");
        id = textOf(root, "id");
        // The first entry for this account type wins; with no match ytdbalance keeps its value. An
        // entry that is not an object reads as an empty one and is passed over, unless accounttype
        // is empty too.
        for (const json::UnknownElement& element : arrayOf(root, "ytdbalances")) {
            const json::Object& entry = objectOf(element);
            if (textOf(entry, "accounttype") == accounttype) {
                ytdbalance = textOf(entry, "balance");
                break;
            }
        }
    });
}

RequestPolicy AddTransactionData::policy() const {
    return RequestPolicy::standard().keepsConnectionFlagOnSuccess();
}
