/*
 * Turns a new chore into a form body and reads the service's answer to it. On a save to the
 * service, GenericData's exchange calls toSaveString, sends the text and passes the answer to
 * handleSaveResponse, whose success step stores the results on the same record.
 */
#include "api/AddChoreData.h"

#include <utility>

AddChoreData::AddChoreData(std::string playerName, std::string days, std::string recurring, std::string date,
                           std::string description, std::string amount, std::string reward, std::string note,
                           std::string timeOfDay, std::string status)
    : playerName(std::move(playerName)),
      days(std::move(days)),
      recurring(std::move(recurring)),
      date(std::move(date)),
      description(std::move(description)),
      amount(std::move(amount)),
      reward(std::move(reward)),
      note(std::move(note)),
      timeOfDay(std::move(timeOfDay)),
      status(std::move(status)) {}

std::string AddChoreData::toSaveString() {
    std::string body = saveHead("addchoredata");
    addKey(body, "playername", playerName);
    addKey(body, "days", days);
    addKey(body, "recurring", recurring);
    addKey(body, "amount", amount);
    addKey(body, "note", note);
    addKey(body, "timeofday", timeOfDay);
    addKey(body, "date", date);
    addKey(body, "status", status);
    // An empty description or reward is left out, while the keys above are sent even when empty,
    // as in "&note=".
    addOptionalKey(body, "description", description);
    addOptionalKey(body, "reward", reward);
    return body;
}

bool AddChoreData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        // An answer without "chorestatus" leaves status empty, so the value sent does not survive
        // a success.
        walkKeysEmptyingAbsent(root, {{"chorestatus", status}, {"choreid", newChoreId}});
    });
}
