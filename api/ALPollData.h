#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/ALAccountData.h"
#include "api/ALLinkAnswer.h"
#include "api/ALMFAData.h"

// How the link job stands ("poll").
class ALPollData : public GenericData {
  public:
    // The text is never sent: an empty one makes the poll strict (a failed answer loads false); any
    // other text makes a failed answer load true with no lists.
    explicit ALPollData(const std::string& text = {}) : strict(text.empty()) {}

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override { return ALLinkAnswer::policy(); }

    bool strict;
    std::string status;  // "status" as received
    std::string detail;  // "detail" as received
    ALDetailStatus detailStatus = AL_DETAIL_NONE;
    std::vector<std::shared_ptr<ALMFAData>> challenges;
    std::vector<std::shared_ptr<ALAccountData>> accounts;
};
