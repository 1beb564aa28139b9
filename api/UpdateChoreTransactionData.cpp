/*
 * Turns the wanted changes to one chore occurrence into a save body, then reads the service's
 * answer back into the same members. The caller fills the object through the constructor,
 * toSaveString writes the keys, and handleSaveResponse gives checkAnswer a lambda that overwrites
 * the fields. Request and result share storage, so a body built again after a success carries the
 * service's values instead of the caller's.
 */
#include "api/UpdateChoreTransactionData.h"

#include <utility>

// Inside this constructor the parameters hide the members of the same names, so code added to the
// body would read strings that have already been moved from.
UpdateChoreTransactionData::UpdateChoreTransactionData(std::string playerName, std::string occurrenceId,
                                                       std::string status, std::string day, std::string date,
                                                       std::string description, std::string amount,
                                                       std::string reward, std::string note,
                                                       std::string timeOfDay)
    : playerName(std::move(playerName)),
      occurrenceId(std::move(occurrenceId)),
      status(std::move(status)),
      day(std::move(day)),
      date(std::move(date)),
      description(std::move(description)),
      amount(std::move(amount)),
      reward(std::move(reward)),
      note(std::move(note)),
      timeOfDay(std::move(timeOfDay)) {}

std::string UpdateChoreTransactionData::toSaveString() {
    std::string body = saveHead("updatechoretransactiondata");
    addKey(body, "playername", playerName);
    addKey(body, "choretransactionid", occurrenceId);
    // An empty text means "leave the stored value alone", so this request cannot blank a field
    // such as the note.
    addOptionalKey(body, "new_days", day);
    addOptionalKey(body, "new_date", date);
    addOptionalKey(body, "new_description", description);
    addOptionalKey(body, "new_amount", amount);
    addOptionalKey(body, "new_reward", reward);
    addOptionalKey(body, "new_status", status);
    addOptionalKey(body, "new_note", note);
    addOptionalKey(body, "new_timeofday", timeOfDay);
    return body;
}

bool UpdateChoreTransactionData::handleSaveResponse(const std::string& answer) {
    // choreId is filled here and is never sent; playerName and occurrenceId stay as the caller
    // gave them.
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        // The day goes out as "new_days" but comes back as "day"; the status as "transactionstatus".
        walkKeysEmptyingAbsent(root, {{"choreid", choreId},
                                      {"day", day},
                                      {"date", date},
                                      {"description", description},
                                      {"amount", amount},
                                      {"reward", reward},
                                      {"transactionstatus", status},
                                      {"note", note},
                                      {"timeofday", timeOfDay}});
    });
}
