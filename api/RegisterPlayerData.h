#pragma once
#include <string>

#include "api/GenericData.h"

// Adds a child to the signed-in parent's account ("registerplayer").
class RegisterPlayerData : public GenericData {
  public:
    RegisterPlayerData(std::string playerName, std::string birthday, std::string avatarId,
                       std::string ageRange);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string playerName;  // after success, the name as the service stored it
    std::string birthday;
    std::string avatarId;
    std::string ageRange;
    std::string newPlayerId;
};
