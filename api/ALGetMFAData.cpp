#include "api/ALGetMFAData.h"

std::string ALGetMFAData::toLoadString() {
    return loadHead("getmfa");
}

bool ALGetMFAData::handleLoadResponse(const std::string& answer) {
    return ALLinkAnswer::handleListsAnswer([&] { return answerObject(answer); }, "Caught json::Exception: %s",
                                           detailStatus, challenges, accounts, true);
}
