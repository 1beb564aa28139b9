/*
 * Builds the "removetransaction" request and reads the account's new balances and type from the
 * answer, leaving the player records for the caller to update.
 */
#include "api/RemoveTransactionData.h"

#include <utility>

#include "api/TransactionData.h"

RemoveTransactionData::RemoveTransactionData(std::string playername, std::string transactionid)
    : playername(std::move(playername)), transactionid(std::move(transactionid)) {}

std::string RemoveTransactionData::toSaveString() {
    std::string body = saveHead("removetransaction");
    addKey(body, "playername", playername);
    addKey(body, "transactionid", transactionid);
    return body;
}

bool RemoveTransactionData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        // Read like the add answer: a text balance was otherwise lost as "0.00".
        balance = TransactionData::balanceText(root, "balance");
        // Goes through the same reader as balance, so both texts are treated alike.
        ytdbalance = TransactionData::balanceText(root, "ytdbalance");
        accounttype = textOf(root, "accounttype");
    });
}

RequestPolicy RemoveTransactionData::policy() const {
    RequestPolicy p = RequestPolicy::standard().keepsConnectionFlagOnSuccess();
    // p is this request's own copy, so switching the field off does not touch the policy of other
    // requests.
    p.badJsonSetsConnectionLost = false;
    return p;
}
