#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/ALAccountData.h"
#include "api/ALLinkAnswer.h"
#include "api/ALMFAData.h"

// Signs in at the bank with the values the parent typed and starts the link job ("loginaccountsync").
// The values are bank credentials: they travel only in the body, which the log shows masked, and are
// never handed to the debug hook, a request tag or a store.
class ALLoginData : public GenericData {
  public:
    ALLoginData() = default;
    // Texts alternating guid, value, guid, value; a later value for the same guid wins, a last guid
    // without a value is dropped.
    explicit ALLoginData(const std::vector<std::string>& guidsAndValues);

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override { return ALLinkAnswer::policy(); }

    std::map<std::string, std::string> credentials;  // guid -> typed value
    ALDetailStatus detailStatus = AL_DETAIL_NONE;
    std::vector<std::shared_ptr<ALMFAData>> challenges;
    std::vector<std::shared_ptr<ALAccountData>> accounts;
};
