/*
 * Builds the body that changes one notification and replaces the sent fields with those in the
 * service's answer, so the object describes the request before the call and the stored state after
 * it.
 */
#include "api/UpdateNotificationData.h"

#include <utility>

UpdateNotificationData::UpdateNotificationData(std::string notificationId, std::string status,
                                               std::string amount, std::string type, std::string note)
    : notificationId(std::move(notificationId)),
      status(std::move(status)),
      amount(std::move(amount)),
      type(std::move(type)),
      note(std::move(note)) {}

std::string UpdateNotificationData::toSaveString() {
    std::string body = saveHead("updatenotification");
    addKey(body, "notificationid", notificationId);
    // The id says which notification to change; from here on an empty field is left out and so
    // stays unchanged at the service.
    addOptionalKey(body, "new_status", status);
    addOptionalKey(body, "new_amount", amount);
    addOptionalKey(body, "new_type", type);
    addOptionalKey(body, "new_note", note);
    return body;
}

bool UpdateNotificationData::handleSaveResponse(const std::string& answer) {
    // transactionId and playerId come from the answer and are never sent.
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        // The status comes back as "notificationstatus".
        walkKeysEmptyingAbsent(root, {{"notificationstatus", status},
                                      {"amount", amount},
                                      {"type", type},
                                      {"note", note},
                                      {"transactionid", transactionId},
                                      {"playerid", playerId}});
    });
}
