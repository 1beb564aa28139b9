/*
 * Requests chore occurrences with up to two filters and turns the answer's "chorestransactions"
 * array into records in the same order.
 */
#include "api/GetChoreTransactionData.h"

#include <utility>

GetChoreTransactionData::GetChoreTransactionData(std::string playerName, std::string choreId)
    : playerName(std::move(playerName)), choreId(std::move(choreId)) {}

std::string GetChoreTransactionData::toLoadString() {
    std::string body = loadHead("getchoretransactiondata");
    addOptionalKey(body, "playername", playerName);
    addOptionalKey(body, "choreid", choreId);
    return body;
}

bool GetChoreTransactionData::handleLoadResponse(const std::string& answer) {
    return checkAnswer(answer, Retry::Load, [this](const json::Object& root) {
        // A missing array reads as an empty one, so a successful status still counts and results
        // stays as it was.
        for (const json::UnknownElement& element : arrayOf(root, "chorestransactions")) {
            results.push_back(std::make_shared<ChoreTransactionData>(element.CastTo<json::Object>()));
        }
    });
}
