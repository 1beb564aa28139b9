#include "api/GetTransactionsData.h"

#include <utility>

#include "api/SecretRedactor.h"
#include "api/ShellState.h"
#include "engine/base/Log.h"

GetTransactionsData::GetTransactionsData(std::string playername, std::string accounttype)
    : playername(std::move(playername)), accounttype(std::move(accounttype)) {}

GetTransactionsData::GetTransactionsData(std::string transactionids)
    : transactionids(std::move(transactionids)) {}

std::string GetTransactionsData::toLoadString() {
    std::string body = loadHead("gettransactions");
    if (!playername.empty()) {
        addKey(body, "playername", playername);
        addKey(body, "accounttype", accounttype);
    } else if (!transactionids.empty()) {
        addKey(body, "transactionids", transactionids);
    }
    // Built before the first send of the process can have installed the redactor, so make sure of it.
    SecretRedactor::install();
    engine::log("%s", body.c_str());
    return body;
}

bool GetTransactionsData::handleLoadResponse(const std::string& answer) {
    logAnswer("%s", answer);
    return checkAnswer(answer, Retry::Load, [this](const json::Object& root) {
        for (const json::UnknownElement& element : arrayOf(root, "transactions")) {
            transactions.push_back(std::make_shared<TransactionData>(objectOf(element)));
        }
    });
}

RequestPolicy GetTransactionsData::policy() const {
    return RequestPolicy::standard().noBodyHook().noAnswerHook();
}

void GetTransactionsData::reportJsonError(const std::string& text) {
    ShellState::showString(text);
}
