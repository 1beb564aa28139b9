#include "api/GetNotificationData.h"

#include <utility>

GetNotificationData::GetNotificationData(std::string target, std::string status, std::string playerName)
    : playerName(std::move(playerName)), target(std::move(target)), status(std::move(status)) {}

std::string GetNotificationData::toLoadString() {
    std::string body = loadHead("getnotifications");
    addKey(body, "target", target);
    addKey(body, "status", status);
    addOptionalKey(body, "playername", playerName);
    addOptionalKey(body, "requestid", requestId);
    return body;
}

bool GetNotificationData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Load, [this](const json::Object& root) {
        requestDone = textOf(root, "requestdone");
        for (const json::UnknownElement& element : arrayOf(root, "notifications")) {
            results.push_back(std::make_shared<NotificationData>(element.CastTo<json::Object>()));
        }
    });
}
