#pragma once
#include <string>

#include "api/GenericData.h"

// Resets the goal of one account of a player ("resetaccount").
class ResetGoalData : public GenericData {
  public:
    ResetGoalData(std::string playerName, std::string accountType);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string playerName;
    std::string accountType;
    // The goal as the service holds it after the reset.
    std::string goal;
    std::string note;
    std::string start;
    std::string end;
};
