#include "api/GetPlayerLessonData.h"

#include <utility>

GetPlayerLessonData::GetPlayerLessonData(std::string playerId) : playerId(std::move(playerId)) {
    // A quiet background load: a failure is only a false result.
    policy.bodyToHook = false;
    policy.answerToHook = false;
    policy.exceptionToHook = false;
    policy.lostOnBadAnswer = false;
    policy.copyMessage = false;
    policy.retryOnUnauthorized = false;
}

std::string GetPlayerLessonData::toLoadString() {
    std::string body = loadHead("getplayerlessons");
    addOptionalKey(body, "player_id", playerId);
    return body;
}

bool GetPlayerLessonData::handleLoadResponse(const std::string& answer) {
    // The flag is cleared only when the answer carried progress records.
    const size_t before = results.size();
    policy.clearLostOnSuccess = false;
    const bool ok = checkAnswer(answer, [this](const json::Object& root) {
        for (const json::UnknownElement& element : arrayOrEmpty(root, "player_lessons")) {
            results.push_back(std::make_shared<PlayerLessonData>(element.CastTo<json::Object>()));
        }
    });
    if (ok && results.size() > before) {
        markConnected();
    }
    return ok;
}
