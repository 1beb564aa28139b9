/*
 * Saves one game value for a player and takes the name and value in the answer back into the
 * members that were sent.
 */
#include "api/UpdateGameData.h"

#include <utility>

UpdateGameData::UpdateGameData(std::string playerName, std::string gameId, std::string name,
                               std::string value)
    : playerName(std::move(playerName)),
      gameId(std::move(gameId)),
      name(std::move(name)),
      value(std::move(value)) {}

std::string UpdateGameData::toSaveString() {
    std::string body = saveHead("updategamedata");
    addKey(body, "playername", playerName);
    addKey(body, "gameid", gameId);
    addKey(body, "name", name);
    addKey(body, "value", value);
    // Tests for presence, not for text: an expected value of "" is still sent, while nullopt
    // leaves the key out.
    if (expectedValue)
        addKey(body, "expectedvalue", *expectedValue);
    addOptionalKey(body, "requestid", requestId);
    return body;
}

bool UpdateGameData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        walkKeysEmptyingAbsent(root, {{"name", name}, {"value", value}});
        // The exact text "0" alone gives false; "1" or an empty text gives true.
        applied = textOf(root, "applied") != "0";
    });
}
