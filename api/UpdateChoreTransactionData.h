#pragma once
#include <string>

#include "api/GenericData.h"

// Changes one chore occurrence ("updatechoretransactiondata"); empty fields are not sent.
class UpdateChoreTransactionData : public GenericData {
  public:
    UpdateChoreTransactionData(std::string playerName, std::string occurrenceId, std::string status,
                               std::string day, std::string date, std::string description, std::string amount,
                               std::string reward, std::string note, std::string timeOfDay);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string playerName;
    std::string occurrenceId;
    // After success, the occurrence as the service holds it.
    std::string status;
    std::string day;
    std::string date;
    std::string description;
    std::string amount;
    std::string reward;
    std::string note;
    std::string timeOfDay;
    std::string choreId;
};
