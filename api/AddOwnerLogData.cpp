#include "api/AddOwnerLogData.h"

#include <utility>

#include "engine/base/Log.h"

AddOwnerLogData::AddOwnerLogData(std::string description) : description(std::move(description)) {}

std::string AddOwnerLogData::toSaveString() {
    // The signed-in owner, else the built-in institution; read afresh for a repeat after a re-login.
    ownerName = SceneManager::getBankBrand();
    if (auto login = currentLogin()) {
        ownerName = login->ownername;
    }
    std::string body = "action=addownerlog";
    addKey(body, "ownername", ownerName);
    addKey(body, "description", description);
    addKey(body, "playerid", currentPlayerId());
    engine::log("%s", body.c_str());
    return body;
}

bool AddOwnerLogData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        walkKeysEmptyingAbsent(root, {{"ownername", ownerName}, {"description", description}});
    });
}
