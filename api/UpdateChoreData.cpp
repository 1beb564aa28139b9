/*
 * Builds the request that changes one chore and reads the chore back from the answer. toSaveString
 * sends the filled fields, and handleSaveResponse then overwrites those same fields, so one object
 * holds first the wanted and later the confirmed state. The player name and chore id are not read
 * back and keep identifying the chore.
 */
#include "api/UpdateChoreData.h"

#include <utility>

// Fifteen strings in a row give the compiler nothing to tell them apart, so check the order at
// each call. Inside the initialiser parentheses a name means the parameter, outside them the
// member.
UpdateChoreData::UpdateChoreData(std::string playerName, std::string choreId, std::string activeChores,
                                 std::string days, std::string recurring, std::string lastDate,
                                 std::string description, std::string amount, std::string reward,
                                 std::string status, std::string note, std::string timeOfDay,
                                 std::string assigned, std::string approved, std::string submitted)
    : playerName(std::move(playerName)),
      choreId(std::move(choreId)),
      activeChores(std::move(activeChores)),
      days(std::move(days)),
      recurring(std::move(recurring)),
      lastDate(std::move(lastDate)),
      description(std::move(description)),
      amount(std::move(amount)),
      reward(std::move(reward)),
      status(std::move(status)),
      note(std::move(note)),
      timeOfDay(std::move(timeOfDay)),
      assigned(std::move(assigned)),
      approved(std::move(approved)),
      submitted(std::move(submitted)) {}

// To change only the status, pass empty strings for the other optional fields: after the head the
// body then carries just playername, choreid and new_status. An empty string therefore means "not
// sent" and cannot clear a value.
std::string UpdateChoreData::toSaveString() {
    std::string body = saveHead("updatechoredata");
    addKey(body, "playername", playerName);
    addKey(body, "choreid", choreId);
    addOptionalKey(body, "new_activechores", activeChores);
    addOptionalKey(body, "new_days", days);
    addOptionalKey(body, "new_recurring", recurring);
    addOptionalKey(body, "new_lastdate", lastDate);
    addOptionalKey(body, "new_description", description);
    addOptionalKey(body, "new_amount", amount);
    addOptionalKey(body, "new_reward", reward);
    addOptionalKey(body, "new_status", status);
    addOptionalKey(body, "new_note", note);
    addOptionalKey(body, "new_timeofday", timeOfDay);
    addOptionalKey(body, "new_assigned", assigned);
    addOptionalKey(body, "new_approved", approved);
    addOptionalKey(body, "new_submitted", submitted);
    return body;
}

// A field added to the request needs its answer key in this table too, or it keeps the requested
// value after a save while its neighbours show the service's. The two names can differ: lastDate
// goes out as "new_lastdate" and comes back as "date".
bool UpdateChoreData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        // The service echoes the last date as "date" and the status as "chorestatus".
        walkKeysEmptyingAbsent(root, {{"activechores", activeChores},
                                      {"days", days},
                                      {"recurring", recurring},
                                      {"date", lastDate},
                                      {"description", description},
                                      {"amount", amount},
                                      {"reward", reward},
                                      {"chorestatus", status},
                                      {"note", note},
                                      {"timeofday", timeOfDay},
                                      {"assigned", assigned},
                                      {"approved", approved},
                                      {"submitted", submitted}});
    });
}
