#pragma once
#include <string>

#include "api/GenericData.h"

// Stores one game value of a player, creating the row when there is none ("updategamedata").
class UpdateGameData : public GenericData {
  public:
    UpdateGameData(std::string playerName, std::string gameId, std::string name, std::string value);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string playerName;
    std::string gameId;
    std::string name;   // after success, the answer's "name"
    std::string value;  // after success, the answer's "value"
};
