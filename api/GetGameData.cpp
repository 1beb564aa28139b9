/*
 * Requests a player's game values, appends the answer's "gamedata" elements to results and notes
 * its "requestdone" text.
 */
#include "api/GetGameData.h"

#include <utility>

// Sent as "&gameid=all"; an empty gameId would drop the key instead.
GetGameData::GetGameData(std::string playerName) : GetGameData(std::move(playerName), "all") {}

GetGameData::GetGameData(std::string playerName, std::string gameId)
    : playerName(std::move(playerName)), gameId(std::move(gameId)) {}

std::string GetGameData::toLoadString() {
    std::string body = loadHead("getgamedata");
    // Unlike the optional keys, this one goes out even when empty, as "&playername=".
    addKey(body, "playername", playerName);
    addOptionalKey(body, "gameid", gameId);
    addOptionalKey(body, "requestid", requestId);
    return body;
}

bool GetGameData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Load, [this](const json::Object& root) {
        requestDone = textOf(root, "requestdone");
        for (const json::UnknownElement& element : arrayOf(root, "gamedata")) {
            results.push_back(std::make_shared<GameData>(element.CastTo<json::Object>()));
        }
    });
}
