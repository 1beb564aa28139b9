/*
 * Builds the "registerplayer" request from the child's details and reads the stored name and the
 * new player's id from the answer.
 */
#include "api/RegisterPlayerData.h"

#include <utility>

// Parameters and members share names: inside each parenthesis the name means the parameter, so the
// argument is what gets moved.
RegisterPlayerData::RegisterPlayerData(std::string playerName, std::string birthday, std::string avatarId,
                                       std::string ageRange)
    : playerName(std::move(playerName)),
      birthday(std::move(birthday)),
      avatarId(std::move(avatarId)),
      ageRange(std::move(ageRange)) {}

std::string RegisterPlayerData::toSaveString() {
    std::string body = saveHead("registerplayer");
    addKey(body, "playername", playerName);
    // A new player is always sent as not protected.
    addKey(body, "protected", "False");
    addOptionalKey(body, "birthday", birthday);
    addOptionalKey(body, "avatarid", avatarId);
    addOptionalKey(body, "agerange", ageRange);
    return body;
}

bool RegisterPlayerData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        // playerName is both sent and read back here, so building the request again afterwards
        // uses the answered name.
        walkKeysEmptyingAbsent(root, {{"playername", playerName}, {"playerid", newPlayerId}});
    });
}
