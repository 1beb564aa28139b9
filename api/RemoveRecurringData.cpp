/*
 * Builds the "removerecurring" request from a player name and a payment id; the answer only
 * decides between success and failure.
 */
#include "api/RemoveRecurringData.h"

#include <utility>

RemoveRecurringData::RemoveRecurringData(std::string playername, std::string recurringid)
    : playername(std::move(playername)), recurringid(std::move(recurringid)) {}

std::string RemoveRecurringData::toSaveString() {
    std::string body = saveHead("removerecurring");
    addKey(body, "playername", playername);
    addKey(body, "recurringid", recurringid);
    return body;
}

bool RemoveRecurringData::handleSaveResponse(const std::string& answer) {
    // The handler is empty because no field of the answer is kept.
    return checkAnswer(answer, Retry::Save, [](const json::Object&) {});
}
