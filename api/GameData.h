#pragma once
#include <string>

#include "api/GenericData.h"

// One stored game value of a player: (game id, key name) -> value.
class GameData : public GenericData {
  public:
    GameData() = default;
    explicit GameData(const json::Object& row);

    using GenericData::handleLoadResponse;
    virtual bool handleLoadResponse(const json::Object& row);

    std::string gameid;
    std::string playerid;
    std::string name;
    std::string value;
};
