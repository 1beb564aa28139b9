/*
 * Sends an action's name and parameters as a body and keeps one text from the answer.
 */
#include "api/UpdateGenericData.h"

UpdateGenericData::UpdateGenericData(std::string actionName, std::map<std::string, std::string> params,
                                     std::string key)
    : action(std::move(actionName)), parameters(std::move(params)), resultKey(std::move(key)) {}

std::string UpdateGenericData::toSaveString() {
    std::string body = loadHead(action);
    // The map iterates in sorted key order, whatever order the caller inserted them in.
    for (const auto& [key, value] : parameters) addKey(body, key.c_str(), value);
    return body;
}

bool UpdateGenericData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& a) {
        // Without a result key, result keeps its earlier content.
        if (!resultKey.empty())
            result = textOf(a, resultKey);
    });
}
