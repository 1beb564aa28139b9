#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/ALDetailStatus.h"
#include "core/json/Json.h"

class ALAccountData;
class ALMFAData;

// Detail words and record lists of the account-link answers.
class ALUtils {
  public:
    // The detail word in any letter case ("Accounts" gives AL_DETAIL_ACCOUNTS); AL_DETAIL_NONE otherwise.
    static ALDetailStatus getStatusForStr(const std::string& text);
    // "mfa" .. "delayed" for 0 to 6; "none" for anything else.
    static std::string getStrForStatus(ALDetailStatus status);

    // One new record per element, in order; an element that is not an object throws json::Exception
    // "Bad cast" and no list is returned (the records made so far are released).
    static std::vector<std::shared_ptr<ALMFAData>> getChallenges(const json::Array& data);
    static std::vector<std::shared_ptr<ALAccountData>> getAccounts(const json::Array& data);

    // Money text of a linked account: "%.2f" of the value narrowed to single precision, as the service's
    // figures are read (16777217 gives "16777216.00").
    static std::string singlePrecisionMoney(double value);
};
