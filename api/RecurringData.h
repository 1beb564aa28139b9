#pragma once
#include <string>

#include "api/GenericData.h"

// One recurring payment to a player, such as a weekly allowance.
class RecurringData : public GenericData {
  public:
    RecurringData() = default;
    explicit RecurringData(const json::Object& recurring);

    using GenericData::handleLoadResponse;
    bool handleLoadResponse(const json::Object& recurring);

    std::string id;
    std::string amount;
    std::string note;
    std::string startdate;
    std::string lastdate;
    std::string frequency;  // days between payments
    std::string account;
};
