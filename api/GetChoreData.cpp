#include "api/GetChoreData.h"

#include <utility>

GetChoreData::GetChoreData(std::string playerName, std::string choreId)
    : playerName(std::move(playerName)), choreId(std::move(choreId)) {
    // Clears the flag but leaves a showing connection-lost bar on the screen.
    policy.hideBarOnSuccess = false;
}

std::string GetChoreData::toLoadString() {
    std::string body = loadHead("getchoredata");
    addOptionalKey(body, "playername", playerName);
    addOptionalKey(body, "choreid", choreId);
    return body;
}

bool GetChoreData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, [this](const json::Object& root) {
        for (const json::UnknownElement& element : arrayOrEmpty(root, "choredata")) {
            results.push_back(std::make_shared<ChoreData>(element.CastTo<json::Object>()));
        }
    });
}
