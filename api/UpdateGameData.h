#pragma once
#include <optional>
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
    // Optional: save only over this value ("" for none stored), and a client-made id the service may
    // keep, so that the same save sent again changes nothing.
    std::optional<std::string> expectedValue;
    std::string requestId;
    // False when the service kept its value because it was no longer the expected one; `value` is then
    // the stored one. A service that does not read "expectedvalue" always saves.
    bool applied = true;
};
