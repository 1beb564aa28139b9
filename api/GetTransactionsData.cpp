#include "api/GetTransactionsData.h"

#include <utility>

GetTransactionsData::GetTransactionsData(std::string playername, std::string accounttype)
    : playername(std::move(playername)), accounttype(std::move(accounttype)) {
    applyPolicy();
}

GetTransactionsData::GetTransactionsData(std::string transactionids) : transactionids(std::move(transactionids)) {
    applyPolicy();
}

void GetTransactionsData::applyPolicy() {
    // Body and answer go to the platform log rather than the debug hook.
    policy.bodyToHook = false;
    policy.answerToHook = false;
    policy.bodyToLog = true;
    policy.answerToLog = true;
}

std::string GetTransactionsData::toLoadString() {
    std::string body = loadHead("gettransactions");
    if (!playername.empty()) {
        addKey(body, "playername", playername);
        addKey(body, "accounttype", accounttype);
    } else if (!transactionids.empty()) {
        addKey(body, "transactionids", transactionids);
    }
    return body;
}

bool GetTransactionsData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, [this](const json::Object& root) {
        for (const json::UnknownElement& element : arrayOrEmpty(root, "transactions")) {
            transactions.push_back(std::make_shared<TransactionData>(objectOrEmpty(element)));
        }
    });
}
