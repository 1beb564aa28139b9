/*
 * Builds the "getplayers" request and turns the answer into player records, then condenses their
 * link states into one summary.
 */
#include "api/OwnerData.h"

std::string OwnerData::toLoadString() {
    return loadHead("getplayers");
}

bool OwnerData::handleLoadResponse(const std::string& answer) {
    const bool ok = checkAnswer(answer, Retry::Load, [this](const json::Object& root) {
        // Clearing first keeps a repeated load from appending to the earlier players.
        players.clear();
        for (const json::UnknownElement& element : arrayOf(root, "players")) {
            players.push_back(std::make_shared<PlayerData>(element.CastTo<json::Object>()));
        }
        summarise();
    });
    if (!ok) {
        // The caller takes the players only after a success; nothing half-loaded is left behind.
        players.clear();
    }
    return ok;
}

void OwnerData::summarise() {
    // The last shown player with a state other than "none" decides, unless "invalid" ends the
    // search: states A, none, B give B.
    syncSummary = "none";
    for (const auto& player : players) {
        if (player->hidden == "False" && player->syncstate != "none") {
            syncSummary = player->syncstate;
            if (syncSummary == "invalid") {
                break;
            }
        }
    }
}

RequestPolicy OwnerData::policy() const {
    return RequestPolicy::standard().keepsConnectionFlagOnSuccess();
}
