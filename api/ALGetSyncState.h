#pragma once
#include <string>

#include "api/ALLinkAnswer.h"

// The sync state word of one child ("getsyncstate").
class ALGetSyncState : public GenericData {
  public:
    explicit ALGetSyncState(std::string playerId) : playerid(std::move(playerId)) {}

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override { return ALLinkAnswer::policy(); }

    std::string playerid;
    std::string syncstate;  // "syncstate"
};
