/*
 * Sends one occurrence of the chore named by choreId to the service and keeps the id it is given.
 * The constructor stores the texts, toSaveString writes them as a form body when exchange asks for
 * it, and handleSaveResponse picks the new id from a successful answer.
 */
#include "api/AddChoreTransactionData.h"

#include <utility>

AddChoreTransactionData::AddChoreTransactionData(std::string playerName, std::string choreId, std::string day,
                                                 std::string date, std::string description,
                                                 std::string amount, std::string reward, std::string note,
                                                 std::string timeOfDay, std::string status)
    : playerName(std::move(playerName)),
      choreId(std::move(choreId)),
      day(std::move(day)),
      date(std::move(date)),
      description(std::move(description)),
      amount(std::move(amount)),
      reward(std::move(reward)),
      note(std::move(note)),
      timeOfDay(std::move(timeOfDay)),
      status(std::move(status)) {}

std::string AddChoreTransactionData::toSaveString() {
    std::string body = saveHead("addchoretransactiondata");
    addKey(body, "playername", playerName);
    addKey(body, "choreid", choreId);
    addKey(body, "day", day);
    addKey(body, "amount", amount);
    addKey(body, "note", note);
    addKey(body, "timeofday", timeOfDay);
    addKey(body, "date", date);
    addKey(body, "status", status);
    addOptionalKey(body, "description", description);
    addOptionalKey(body, "reward", reward);
    return body;
}

bool AddChoreTransactionData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        // The fields that were sent are not touched here, so saving again builds the body from the
        // same values. An id that is missing or not text gives empty text.
        newOccurrenceId = textOf(root, "choretransactionid");
    });
}
