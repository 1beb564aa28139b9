/*
 * Sends the terms of a recurring payment to the service and keeps the id of what was set up.
 * exchange asks toSaveString for the body and gives the answer to handleSaveResponse.
 */
#include "api/AddRecurringData.h"

#include <utility>

AddRecurringData::AddRecurringData(std::string playername, std::string amount, std::string note,
                                   std::string startdate, std::string lastdate, std::string frequency,
                                   std::string account)
    : playername(std::move(playername)),
      amount(std::move(amount)),
      note(std::move(note)),
      startdate(std::move(startdate)),
      lastdate(std::move(lastdate)),
      frequency(std::move(frequency)),
      account(std::move(account)) {}

std::string AddRecurringData::toSaveString() {
    std::string body = saveHead("addrecurring");
    addKey(body, "playername", playername);
    addKey(body, "amount", amount);
    addKey(body, "frequency", frequency);
    // From here on an empty value drops its key; player, amount and frequency are sent even when
    // empty.
    addOptionalKey(body, "note", note);
    addOptionalKey(body, "startdate", startdate);
    addOptionalKey(body, "lastdate", lastdate);
    addOptionalKey(body, "account", account);
    return body;
}

bool AddRecurringData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) { id = textOf(root, "id"); });
}
