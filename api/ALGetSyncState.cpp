#include "api/ALGetSyncState.h"

#include "engine/base/Log.h"

std::string ALGetSyncState::toLoadString() {
    std::string body = loadHead("getsyncstate");
    addKey(body, "playerid", playerid);
    return body;
}

bool ALGetSyncState::handleLoadResponse(const std::string& answer) {
    try {
        const std::shared_ptr<const json::Object> object = answerObject(answer);
        const ALLinkAnswer link(object, false);
        if (!link.succeeded())
            return false;
        syncstate = textOf(*object, "syncstate");
        return true;
    } catch (const json::Exception& e) {
        engine::log("%s", e.what());
        return false;
    }
}
