#include "api/ALPollData.h"

#include "engine/base/Log.h"

std::string ALPollData::toLoadString() {
    return loadHead("poll");
}

bool ALPollData::handleLoadResponse(const std::string& answer) {
    try {
        const ALLinkAnswer link(answerObject(answer), true);
        status = link.status();
        detail = link.detail();
        detailStatus = link.detailStatus();
        if (!link.succeeded()) {
            engine::log("ALPollData::handleLoadResponse ERROR CODE: %d\nSTATUS: %s", link.code(),
                        status.c_str());
            return !strict;
        }
        link.takeLists(challenges, accounts);
        return true;
    } catch (const json::Exception& e) {
        engine::log("%s", e.what());
        return !strict;
    }
}
