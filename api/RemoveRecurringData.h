/*
 * Carries the two texts that name the payment to end, from construction into the request.
 */
#pragma once
#include <string>

#include "api/GenericData.h"

// Ends a recurring payment ("removerecurring").
class RemoveRecurringData : public GenericData {
  public:
    RemoveRecurringData(std::string playername, std::string recurringid);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string playername;
    std::string recurringid;
};
