/*
 * Keeps the details of one chore occurrence as texts for the save body, and the id that comes back
 * with a successful answer.
 */
#pragma once
#include <string>

#include "api/GenericData.h"

// Adds one occurrence of a chore ("addchoretransactiondata").
class AddChoreTransactionData : public GenericData {
  public:
    // Ordered like AddChoreData's list, but with the chore id and a single day where that one has
    // days and recurring.
    AddChoreTransactionData(std::string playerName, std::string choreId, std::string day, std::string date,
                            std::string description, std::string amount, std::string reward, std::string note,
                            std::string timeOfDay, std::string status);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string playerName;
    std::string choreId;
    std::string day;
    std::string date;
    std::string description;
    std::string amount;
    std::string reward;
    std::string note;
    std::string timeOfDay;
    std::string status;
    std::string newOccurrenceId;  // from the answer
};
