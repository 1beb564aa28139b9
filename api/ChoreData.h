#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/ChoreTransactionData.h"
#include "api/GenericData.h"

// A task a parent gives a child, with its open occurrences.
class ChoreData : public GenericData {
  public:
    ChoreData() = default;
    explicit ChoreData(const json::Object& chore);

    using GenericData::handleLoadResponse;
    virtual bool handleLoadResponse(const json::Object& chore);

    // The first open occurrence with this id, or null.
    std::shared_ptr<ChoreTransactionData> getChoreTransactionByID(const std::string& occurrenceId) const;

    std::string id;
    std::string userid;
    std::string playerid;
    std::string playername;
    // Shared with the data manager's account list of occurrences, which is their owner.
    std::vector<std::shared_ptr<ChoreTransactionData>> activechores;
    std::string timeofday;
    std::string days;
    std::string recurring;
    std::string startdate;
    std::string lastdate;
    std::string note;
    std::string description;
    std::string amount;
    std::string reward;
    std::string status;
    std::string assigned;
    std::string approved;
    std::string submitted;
    std::vector<std::string> daylist;  // `days` cut at each ","
};
