#pragma once
#include <memory>
#include <vector>

#include "api/ALAccountData.h"
#include "api/ALLinkAnswer.h"
#include "api/ALMFAData.h"

// The bank's pending challenges ("getmfa"). An answer without a detail word carries challenges.
class ALGetMFAData : public GenericData {
  public:
    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override { return ALLinkAnswer::policy(); }

    ALDetailStatus detailStatus = AL_DETAIL_NONE;
    std::vector<std::shared_ptr<ALMFAData>> challenges;
    std::vector<std::shared_ptr<ALAccountData>> accounts;
};
