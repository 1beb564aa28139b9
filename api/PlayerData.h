#pragma once
#include <memory>
#include <string>

#include "api/AccountData.h"
#include "api/GenericData.h"

// One child of the signed-in parent, with its accounts. The player owns its account records.
class PlayerData : public GenericData {
  public:
    PlayerData() = default;
    explicit PlayerData(const json::Object& player);

    // The linked account when the player has a bank link, else the savings account; never falls back.
    virtual std::shared_ptr<AccountData> getSavingsData() const;
    using GenericData::handleLoadResponse;
    virtual bool handleLoadResponse(const json::Object& player);

    std::string id;
    std::string playername;
    std::string birthday;
    std::string hidden;  // "False" for a player the lists show
    std::string avatarid;
    std::string agerange;
    std::string syncname;
    std::string syncstate;

    std::shared_ptr<AccountData> spendingAccount;
    std::shared_ptr<AccountData> givingAccount;
    std::shared_ptr<AccountData> savingsAccount;
    std::shared_ptr<AccountData> syncAccount;

  private:
    void readAccounts(const json::Object& player);
    void readYearToDate(const json::Object& player);
};
