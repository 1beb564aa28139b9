#pragma once
#include <string>

#include "api/GenericData.h"

// Adds a deposit or withdrawal to one account of a player ("addtransaction").
class AddTransactionData : public GenericData {
  public:
    AddTransactionData(std::string playername, std::string amount, std::string note, std::string date,
                       std::string accounttype);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;
    RequestPolicy policy() const override;

    // "Withdrawal" for a negative amount, else "Deposit": the note an empty note is sent as.
    static std::string defaultNote(const std::string& amount);

    std::string playername;
    std::string amount;
    std::string note;
    std::string date;
    std::string accounttype;
    // The chore occurrence a reward pays for; sent only when set, so the service pays one occurrence once.
    std::string choretransactionid;
    // From the answer.
    std::string balance;
    std::string ytdbalance;
    std::string id;
};
