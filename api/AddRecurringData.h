/*
 * Carries the terms of a recurring payment from the caller into the save body, and the resulting
 * id back.
 */
#pragma once
#include <string>

#include "api/GenericData.h"

// Sets up a recurring payment to a player ("addrecurring").
class AddRecurringData : public GenericData {
  public:
    // Seven strings in a row, told apart by position alone: startdate comes before lastdate, and
    // account is last.
    AddRecurringData(std::string playername, std::string amount, std::string note, std::string startdate,
                     std::string lastdate, std::string frequency, std::string account);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string playername;
    std::string amount;
    std::string note;
    std::string startdate;
    std::string lastdate;
    std::string frequency;
    std::string account;
    std::string id;  // from the answer
};
