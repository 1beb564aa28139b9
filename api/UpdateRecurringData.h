#pragma once
#include <string>

#include "api/GenericData.h"

// Changes a recurring payment ("updaterecurring"); empty fields are not sent.
class UpdateRecurringData : public GenericData {
  public:
    UpdateRecurringData(std::string playername, std::string recurringid, std::string amount, std::string note,
                        std::string startdate, std::string lastdate, std::string frequency,
                        std::string account);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string playername;
    std::string recurringid;
    // After success, the service's values.
    std::string amount;
    std::string note;
    std::string startdate;
    std::string lastdate;
    std::string frequency;
    std::string account;
};
