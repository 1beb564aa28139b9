#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/ChoreData.h"
#include "api/GenericData.h"

// Loads the chores of the account, of one player or one chore ("getchoredata").
class GetChoreData : public GenericData {
  public:
    GetChoreData(std::string playerName, std::string choreId);

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override;

    std::string playerName;
    std::string choreId;
    std::vector<std::shared_ptr<ChoreData>> results;  // answer order
};
