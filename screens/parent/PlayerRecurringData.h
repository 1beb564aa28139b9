#pragma once
#include <memory>
#include <string>

class RecurringData;

// One row of the recurring payments screen: the child it was listed for and the data manager's
// record of the payment (shared, so it stays readable until the list is rebuilt).
struct PlayerRecurringData {
    std::string playerName;
    std::shared_ptr<RecurringData> record;
};
