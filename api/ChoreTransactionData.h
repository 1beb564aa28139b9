#pragma once
#include <string>

#include "api/GenericData.h"

// One falling-due of a chore on one day: the ticket a child submits and a parent approves.
class ChoreTransactionData : public GenericData {
  public:
    ChoreTransactionData() = default;
    explicit ChoreTransactionData(const json::Object& occurrence);

    using GenericData::handleLoadResponse;
    virtual bool handleLoadResponse(const json::Object& occurrence);

    std::string id;
    std::string playerid;
    std::string playername;
    std::string choreid;
    std::string timeofday;
    std::string day;
    std::string date;
    std::string note;
    std::string description;
    std::string amount;
    std::string reward;
    std::string status;
};
