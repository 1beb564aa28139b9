/*
 * Builds the "resetaccount" request for one account and takes over the goal texts from the answer.
 */
#include "api/ResetGoalData.h"

#include <utility>

ResetGoalData::ResetGoalData(std::string playerName, std::string accountType)
    : playerName(std::move(playerName)), accountType(std::move(accountType)) {}

std::string ResetGoalData::toSaveString() {
    std::string body = saveHead("resetaccount");
    addKey(body, "playername", playerName);
    addKey(body, "accounttype", accountType);
    return body;
}

bool ResetGoalData::handleSaveResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Save, [this](const json::Object& root) {
        // The request fields are not among these keys, so the same record can build the same
        // request again.
        walkKeysEmptyingAbsent(root, {{"goal", goal}, {"note", note}, {"start", start}, {"end", end}});
    });
}
