#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/GenericData.h"
#include "api/RecurringData.h"

// Lists the recurring payments of one player ("getrecurrings").
class GetRecurringData : public GenericData {
  public:
    explicit GetRecurringData(std::string playername);

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;

    std::string playername;
    std::vector<std::shared_ptr<RecurringData>> recurrings;  // answer order
};
