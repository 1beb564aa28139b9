#pragma once
#include <string>

#include "api/ALLinkAnswer.h"

// The synced balance of one child's linked account ("getsyncbalance").
class ALGetSyncBalance : public GenericData {
  public:
    explicit ALGetSyncBalance(std::string playerId) : playerid(std::move(playerId)) {}

    std::string toLoadString() override;
    // False on a failed answer, and when the service says the child is not synced ("nosync").
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override { return ALLinkAnswer::policy(); }

    std::string playerid;
    std::string balance = "0";  // "syncbalance": a text as sent, a number as "%.2f"
    std::string lastUpdate;     // "last_updated"

    static constexpr const char* kNoSync = "nosync";
};
