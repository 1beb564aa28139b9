/*
 * Declares a load request whose two filters are sent when not empty, under the standard answer
 * policy of the base.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/ChoreTransactionData.h"
#include "api/GenericData.h"

// Loads chore occurrences ("getchoretransactiondata").
class GetChoreTransactionData : public GenericData {
  public:
    GetChoreTransactionData(std::string playerName, std::string choreId);

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;

    std::string playerName;
    std::string choreId;
    // Grows with each successful load; nothing here clears it.
    std::vector<std::shared_ptr<ChoreTransactionData>> results;  // answer order
};
