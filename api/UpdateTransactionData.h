#pragma once
#include <string>

#include "api/GenericData.h"

// Changes one transaction of a player ("updatetransaction").
class UpdateTransactionData : public GenericData {
  public:
    UpdateTransactionData();
    // Changes amount, date, linked-account match and account type; empty fields are not sent.
    UpdateTransactionData(std::string playername, std::string transactionid, std::string amount,
                          std::string date, std::string syncdate, std::string syncid, std::string type);
    // Changes the note only.
    UpdateTransactionData(std::string playername, std::string transactionid, std::string note);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;
    RequestPolicy policy() const override;

    std::string playername;
    std::string transactionid;
    // After success, the service's values.
    std::string amount;
    std::string date;
    std::string syncdate;
    std::string syncid;
    std::string type;  // the account type
    std::string note;
    std::string balance;
    std::string ytdbalance;
};
