#include "api/ALGetCredentialData.h"

#include "engine/base/Log.h"

std::string ALGetCredentialData::toLoadString() {
    return loadHead("getcredentials");
}

bool ALGetCredentialData::handleLoadResponse(const std::string& answer) {
    try {
        const ALLinkAnswer link(answerObject(answer), false);
        if (!link.succeeded())
            return false;
        std::vector<std::shared_ptr<ALCredentialData>> list;
        for (const json::UnknownElement& element : link.data())
            list.push_back(std::make_shared<ALCredentialData>(objectOf(element)));
        credentials = std::move(list);
        return true;
    } catch (const json::Exception& e) {
        engine::log("%s", e.what());
        return false;
    }
}
