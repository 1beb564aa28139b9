/*
 * Reports a screen title, with the owner and the current player, to the service. Owner and player
 * are looked up in ShellState while the body is built, so they are those of the moment of sending
 * and not of construction.
 */
#include "api/AddOwnerLogData.h"

#include <utility>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "api/ShellState.h"
#include "engine/base/Log.h"

AddOwnerLogData::AddOwnerLogData(std::string description) : description(std::move(description)) {}

std::string AddOwnerLogData::toSaveString() {
    // The signed-in owner, else the built-in institution; read afresh for a repeat after a re-login.
    ownerName = ShellState::getBankBrand();
    if (const std::shared_ptr<LoginData> login = ShellState::getCurrentLogin()) {
        ownerName = login->ownername;
    }
    const std::shared_ptr<PlayerData> player = ShellState::getCurrentPlayer();
    std::string body = plainHead("addownerlog");
    addKey(body, "ownername", ownerName);
    addKey(body, "description", description);
    // The key is sent without a current player too, with an empty value.
    addKey(body, "playerid", player ? player->id : std::string());
    engine::log("%s", body.c_str());
    return body;
}

bool AddOwnerLogData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        // Both texts are replaced by the answer's, and emptied where it has none.
        walkKeysEmptyingAbsent(root, {{"ownername", ownerName}, {"description", description}});
    });
}
