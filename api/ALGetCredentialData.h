#pragma once
#include <memory>
#include <vector>

#include "api/ALCredentialData.h"
#include "api/ALLinkAnswer.h"

// The sign-in fields that the bank wants ("getcredentials").
class ALGetCredentialData : public GenericData {
  public:
    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;
    RequestPolicy policy() const override { return ALLinkAnswer::policy(); }

    // On success, one credential per element of "data" (an element that is not an object gives a
    // credential with every field empty).
    std::vector<std::shared_ptr<ALCredentialData>> credentials;
};
