/*
 * Runs a load for an action chosen at construction: the parameters become body keys, and each
 * object in the answer's resultKey array becomes a row of JSON text values. The load-bar task is
 * completed before the answer is checked, so a failed status completes it too.
 */
#include "api/GetGenericData.h"

#include "api/RequestProgress.h"
#include "engine/base/Log.h"

GetGenericData::GetGenericData(std::string actionName, std::map<std::string, std::string> params,
                               std::string key)
    : action(std::move(actionName)), parameters(std::move(params)), resultKey(std::move(key)) {}

std::string GetGenericData::toLoadString() {
    std::string body = loadHead(action);
    // The map yields its keys in sorted order, and only the values are form-encoded: b = "x y" and
    // a = "1" add "&a=1&b=x+y".
    for (const auto& [key, value] : parameters) addKey(body, key.c_str(), value);
    engine::log("%s", body.c_str());
    return body;
}

bool GetGenericData::handleLoadResponse(const std::string& answer) {
    RequestProgress::completeLoadBarTask();
    engine::log("Max String Length: (%lu), Response Length (%lu)",
                static_cast<unsigned long>(std::string().max_size()),
                static_cast<unsigned long>(answer.size()));
    return checkAnswer(answer, Retry::Load, [this](const json::Object& a) {
        for (const json::UnknownElement& element : arrayOf(a, resultKey)) {
            const json::Object& object = element.CastTo<json::Object>();
            std::map<std::string, std::string> row;
            for (const auto& member : object) {
                std::string value = json::Writer::ToString(member.element);
                engine::log("Adding object with key: %s and value: %s", member.name.c_str(), value.c_str());
                row.emplace(member.name, std::move(value));
            }
            // Stored only once complete, so an exception midway leaves the earlier rows but no
            // partial one.
            rows.push_back(std::move(row));
        }
    });
}
