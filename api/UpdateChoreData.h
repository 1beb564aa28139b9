#pragma once
#include <string>

#include "api/GenericData.h"

// Changes a chore ("updatechoredata"); every field after the chore id is sent only when not empty.
class UpdateChoreData : public GenericData {
  public:
    UpdateChoreData(std::string playerName, std::string choreId, std::string activeChores, std::string days,
                    std::string recurring, std::string lastDate, std::string description, std::string amount,
                    std::string reward, std::string status, std::string note, std::string timeOfDay,
                    std::string assigned, std::string approved, std::string submitted);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string playerName;
    std::string choreId;
    // After success, the chore as the service holds it.
    std::string activeChores;  // occurrence ids joined by ","
    std::string days;
    std::string recurring;
    std::string lastDate;
    std::string description;
    std::string amount;
    std::string reward;
    std::string status;
    std::string note;
    std::string timeOfDay;
    std::string assigned;
    std::string approved;
    std::string submitted;
};
