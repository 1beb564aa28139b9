#include "api/ALGetAccountsData.h"

std::string ALGetAccountsData::toLoadString() {
    return loadHead("getsyncaccounts");
}

bool ALGetAccountsData::handleLoadResponse(const std::string& answer) {
    return ALLinkAnswer::handleListsAnswer([&] { return answerObject(answer); }, "%s", detailStatus,
                                           challenges, accounts);
}
