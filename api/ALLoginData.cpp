#include "api/ALLoginData.h"

ALLoginData::ALLoginData(const std::vector<std::string>& guidsAndValues) {
    for (size_t i = 1; i < guidsAndValues.size(); i += 2)
        credentials[guidsAndValues[i - 1]] = guidsAndValues[i];
}

std::string ALLoginData::toLoadString() {
    std::string body = loadHead("loginaccountsync");
    addKey(body, "credentials", ALLinkAnswer::credentialsText(credentials));
    return body;
}

bool ALLoginData::handleLoadResponse(const std::string& answer) {
    return ALLinkAnswer::handleListsAnswer([&] { return answerObject(answer); }, "Caught json::Exception: %s",
                                           detailStatus, challenges, accounts);
}
