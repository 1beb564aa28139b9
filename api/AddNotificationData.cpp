/*
 * Builds the request that sends a notification and stores the id the service answers with.
 * toSaveString writes the body that exchange sends; handleSaveResponse reads the reply.
 */
#include "api/AddNotificationData.h"

#include <utility>

AddNotificationData::AddNotificationData(std::string playerName, std::string target, std::string amount,
                                         std::string note, std::string type, std::string transactionId)
    : playerName(std::move(playerName)),
      target(std::move(target)),
      amount(std::move(amount)),
      note(std::move(note)),
      type(std::move(type)),
      transactionId(std::move(transactionId)) {}

std::string AddNotificationData::toSaveString() {
    std::string body = saveHead("addnotification");
    addKey(body, "playername", playerName);
    addKey(body, "amount", amount);
    addKey(body, "type", type);
    addKey(body, "target", target);
    addOptionalKey(body, "note", note);
    addOptionalKey(body, "transactionid", transactionId);
    // The constructor does not take requestId: a caller sets it on the record before saving, and
    // while it is empty the key is not sent.
    addOptionalKey(body, "requestid", requestId);
    return body;
}

bool AddNotificationData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        newNotificationId = textOf(root, "notificationid");
    });
}
