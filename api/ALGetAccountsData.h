#pragma once
#include <memory>
#include <vector>

#include "api/ALAccountData.h"
#include "api/ALLinkAnswer.h"
#include "api/ALMFAData.h"

// The bank accounts that the link found ("getsyncaccounts").
class ALGetAccountsData : public GenericData {
  public:
    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override { return ALLinkAnswer::policy(); }

    ALDetailStatus detailStatus = AL_DETAIL_NONE;
    std::vector<std::shared_ptr<ALAccountData>> accounts;
    std::vector<std::shared_ptr<ALMFAData>> challenges;
};
