#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/ALAccountData.h"
#include "api/ALLinkAnswer.h"
#include "api/ALMFAData.h"

// The parent's answers to the bank's challenges ("submitmfa", run with save()). The answers are
// secrets: only the body carries them, shown masked in the log and handed to no debug hook or store.
class ALSubmitMFAData : public GenericData {
  public:
    ALSubmitMFAData() = default;
    // Texts in groups of four, key, value, key, value ("guid", the challenge's guid, "value", the
    // answer); each complete group is one answer, a shorter last group is dropped.
    explicit ALSubmitMFAData(const std::vector<std::string>& texts);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;
    RequestPolicy policy() const override { return ALLinkAnswer::policy(); }

    std::vector<std::map<std::string, std::string>> answers;
    ALDetailStatus detailStatus = AL_DETAIL_NONE;
    std::vector<std::shared_ptr<ALMFAData>> challenges;
    std::vector<std::shared_ptr<ALAccountData>> accounts;
};
