#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/GameData.h"
#include "api/GenericData.h"

// Loads a player's stored game values, of every game or of one ("getgamedata").
class GetGameData : public GenericData {
  public:
    explicit GetGameData(std::string playerName);  // every game ("all")
    GetGameData(std::string playerName, std::string gameId);

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;

    std::string playerName;
    std::string gameId;
    // Optional: a write's "requestid" to ask about; the answer's "requestdone" ("1" done, "0" not, ""
    // from a service that does not keep request ids).
    std::string requestId;
    std::string requestDone;
    std::vector<std::shared_ptr<GameData>> results;  // answer order
};
