/*
 * Holds the texts of one new chore between construction and save, and takes in what the answer
 * reports.
 */
#pragma once
#include <string>

#include "api/GenericData.h"

// Gives a child a new chore ("addchoredata").
class AddChoreData : public GenericData {
  public:
    // All ten arguments are strings, so a swapped pair still compiles; callers must keep this
    // order.
    AddChoreData(std::string playerName, std::string days, std::string recurring, std::string date,
                 std::string description, std::string amount, std::string reward, std::string note,
                 std::string timeOfDay, std::string status);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string playerName;
    std::string days;
    std::string recurring;
    std::string date;
    std::string description;
    std::string amount;
    std::string reward;
    std::string note;
    std::string timeOfDay;
    std::string status;  // after success, the answer's "chorestatus"
    // Empty after a success whose answer has no text under "choreid".
    std::string newChoreId;
};
