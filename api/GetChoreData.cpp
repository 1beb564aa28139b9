/*
 * Requests chores, optionally narrowed by player or chore, and appends a record to results for
 * each "choredata" element.
 */
#include "api/GetChoreData.h"

#include <utility>

#include "api/ShellState.h"

GetChoreData::GetChoreData(std::string playerName, std::string choreId)
    : playerName(std::move(playerName)), choreId(std::move(choreId)) {}

std::string GetChoreData::toLoadString() {
    std::string body = loadHead("getchoredata");
    // An empty filter is left out: playerName "Al B" with no choreId adds just "&playername=Al+B".
    addOptionalKey(body, "playername", playerName);
    addOptionalKey(body, "choreid", choreId);
    return body;
}

bool GetChoreData::handleLoadResponse(const std::string& answer) {
    const bool ok = checkAnswer(answer, Retry::Load, [this](const json::Object& root) {
        for (const json::UnknownElement& element : arrayOf(root, "choredata")) {
            results.push_back(std::make_shared<ChoreData>(element.CastTo<json::Object>()));
        }
    });
    if (ok) {
        // Lowers the flag but leaves a connection-lost bar that is showing on the screen.
        ShellState::setConnectionLost(false);
    }
    return ok;
}

// The standard success step would also remove the red bar, so it is switched off here and
// handleLoadResponse() lowers the flag itself.
RequestPolicy GetChoreData::policy() const {
    return RequestPolicy::standard().keepsConnectionFlagOnSuccess();
}
