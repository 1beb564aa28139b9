#pragma once
#include <string>

#include "api/GenericData.h"

// One money account of a player: "Spending", "Savings", "Giving" or "Sync".
class AccountData : public GenericData {
  public:
    AccountData() = default;
    explicit AccountData(const json::Object& account);

    using GenericData::handleLoadResponse;
    virtual bool handleLoadResponse(const json::Object& account);

    std::string balance;
    std::string ytdbalance;
    std::string goal;
    std::string note;
    std::string start;
    std::string end;
    std::string type;
    // Sync account only: when the linked bank balance was last loaded (written by the data manager).
    std::string lastUpdate;
};
