#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/GenericData.h"
#include "api/TransactionData.h"

// Lists the transactions of one account of a player, or those with given ids ("gettransactions").
class GetTransactionsData : public GenericData {
  public:
    GetTransactionsData(std::string playername, std::string accounttype);
    // Ids joined by ",".
    explicit GetTransactionsData(std::string transactionids);

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override;

    std::string playername;
    std::string accounttype;
    std::string transactionids;
    std::vector<std::shared_ptr<TransactionData>> transactions;  // answer order

  protected:
    // Body and answer go to the platform log; a JSON error to the debug hook.
    void reportJsonError(const std::string& text) override;
};
