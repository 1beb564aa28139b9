#include "api/GetPlayerLessonData.h"

#include <utility>

#include "api/ShellState.h"

GetPlayerLessonData::GetPlayerLessonData(std::string playerId) : playerId(std::move(playerId)) {}

std::string GetPlayerLessonData::toLoadString() {
    std::string body = loadHead("getplayerlessons");
    addOptionalKey(body, "player_id", playerId);
    return body;
}

bool GetPlayerLessonData::handleLoadResponse(const std::string& answer) {
    const size_t before = results.size();
    const bool ok = checkAnswer(answer, Retry::Load, [this](const json::Object& root) {
        for (const json::UnknownElement& element : arrayOf(root, "player_lessons")) {
            results.push_back(std::make_shared<PlayerLessonData>(element.CastTo<json::Object>()));
        }
    });
    // Only an answer that carried progress records counts as proof of a working connection.
    if (ok && results.size() > before) {
        ShellState::setConnectionLost(false);
        ShellState::hideConnectionLost();
    }
    return ok;
}

// A quiet background load: any failure is only a false result, without message, retry or flag.
RequestPolicy GetPlayerLessonData::policy() const {
    return RequestPolicy::statusOnly();
}
