#include "api/GetRecurringData.h"

#include <utility>

GetRecurringData::GetRecurringData(std::string playername) : playername(std::move(playername)) {}

std::string GetRecurringData::toLoadString() {
    std::string body = loadHead("getrecurrings");
    addKey(body, "playername", playername);
    return body;
}

bool GetRecurringData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Load, [this](const json::Object& root) {
        for (const json::UnknownElement& element : arrayOf(root, "recurrings")) {
            recurrings.push_back(std::make_shared<RecurringData>(element.CastTo<json::Object>()));
        }
    });
}
