#include "api/ALGetSyncBalance.h"

#include "api/ALUtils.h"
#include "engine/base/Log.h"

std::string ALGetSyncBalance::toLoadString() {
    std::string body = loadHead("getsyncbalance");
    addKey(body, "playerid", playerid);
    return body;
}

bool ALGetSyncBalance::handleLoadResponse(const std::string& answer) {
    try {
        const std::shared_ptr<const json::Object> object = answerObject(answer);
        const ALLinkAnswer link(object, false);
        if (!link.succeeded())
            return false;
        auto it = object->Find("syncbalance");
        if (it != object->end()) {
            balance = it->element.Is<json::String>()
                          ? it->element.CastTo<json::String>().Value()
                          : ALUtils::singlePrecisionMoney(numberOf(*object, "syncbalance"));
        }
        if (object->Find("last_updated") != object->end())
            lastUpdate = textOf(*object, "last_updated");
        return balance != kNoSync;
    } catch (const json::Exception& e) {
        engine::log("%s", e.what());
        return false;
    }
}
