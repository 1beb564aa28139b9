#pragma once
#include <string>

#include "api/GenericData.h"

// Removes one transaction of a player ("removetransaction").
class RemoveTransactionData : public GenericData {
  public:
    RemoveTransactionData(std::string playername, std::string transactionid);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;
    RequestPolicy policy() const override;

    std::string playername;
    std::string transactionid;
    // From the answer; a balance the answer lacks stays empty, so the caller can keep the old one.
    std::string balance;
    std::string ytdbalance;
    std::string accounttype;
};
