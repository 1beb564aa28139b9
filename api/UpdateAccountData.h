#pragma once
#include <string>

#include "api/GenericData.h"

// Changes the balance and goal of one account of a player ("updateaccount").
class UpdateAccountData : public GenericData {
  public:
    UpdateAccountData(std::string playerName, std::string accountType, std::string newBalance,
                      std::string newGoal, std::string newNote, std::string newStart, std::string newEnd);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string playerName;
    std::string accountType;
    // Sent only when not empty; after success, the service's values.
    std::string newBalance;
    std::string newGoal;
    std::string newNote;
    std::string newStart;
    std::string newEnd;
    std::string ytdBalance;  // from the answer's "ytdbalances" entry of this account type

  private:
    void readYearToDate(const json::Object& root);
};
