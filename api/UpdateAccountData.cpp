/*
 * Builds the request that changes one account and takes the service's values back from the answer.
 * The same fields serve both directions, so after a successful save they no longer hold what the
 * caller asked for.
 */
#include "api/UpdateAccountData.h"

#include <utility>

// All seven parameters are strings, so two swapped arguments still compile; keep to the declared
// order.
UpdateAccountData::UpdateAccountData(std::string playerName, std::string accountType, std::string newBalance,
                                     std::string newGoal, std::string newNote, std::string newStart,
                                     std::string newEnd)
    : playerName(std::move(playerName)),
      accountType(std::move(accountType)),
      newBalance(std::move(newBalance)),
      newGoal(std::move(newGoal)),
      newNote(std::move(newNote)),
      newStart(std::move(newStart)),
      newEnd(std::move(newEnd)) {}

std::string UpdateAccountData::toSaveString() {
    std::string body = saveHead("updateaccount");
    addKey(body, "playername", playerName);
    addKey(body, "accounttype", accountType);
    // An empty value leaves its key out, so this request cannot ask for a field to be blanked.
    addOptionalKey(body, "new_balance", newBalance);
    addOptionalKey(body, "new_goal", newGoal);
    addOptionalKey(body, "new_note", newNote);
    addOptionalKey(body, "new_start", newStart);
    addOptionalKey(body, "new_end", newEnd);
    return body;
}

bool UpdateAccountData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        // The answer's keys lack the "new_" prefix of the request. accountType is not among them,
        // so readYearToDate still matches against the type that was sent.
        walkKeysEmptyingAbsent(root, {{"balance", newBalance},
                                      {"goal", newGoal},
                                      {"note", newNote},
                                      {"start", newStart},
                                      {"end", newEnd}});
        readYearToDate(root);
    });
}

void UpdateAccountData::readYearToDate(const json::Object& root) {
    // Every entry is looked at, so the last one of this account type wins.
    for (const json::UnknownElement& element : arrayOf(root, "ytdbalances")) {
        const json::Object& entry = objectOf(element);
        // With savings 10.00, spending 5.00 and savings 12.00, a savings account ends with 12.00.
        // When no entry matches, ytdBalance keeps its earlier value.
        if (textOf(entry, "accounttype") == accountType) {
            ytdBalance = textOf(entry, "balance");
        }
    }
}
