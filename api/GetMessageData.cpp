#include "api/GetMessageData.h"

std::string GetMessageData::toLoadString() {
    std::string body = plainHead("getownermessage");
    addKey(body, "ownername", ownername);
    return body;
}

bool GetMessageData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Load, [this](const json::Object& a) {
        message = std::make_shared<MessageData>(objectOf(a, "message"));
    });
}
