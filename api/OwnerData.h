#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/GenericData.h"
#include "api/PlayerData.h"

// Loads every player of the signed-in parent ("getplayers").
class OwnerData : public GenericData {
  public:
    OwnerData() = default;

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override;

    // "none", or the link state of a shown, linked player ("invalid" wins); empty before a load.
    std::string syncSummary;
    std::vector<std::shared_ptr<PlayerData>> players;  // answer order; emptied when a load fails

  private:
    void summarise();
};
