#pragma once
#include <string>

#include "api/GenericData.h"

// Logs a screen visit for the institution that owns the account ("addownerlog"). Sends no user id or token.
class AddOwnerLogData : public GenericData {
  public:
    explicit AddOwnerLogData(std::string description);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string ownerName;    // filled when the body is built; after success, the answer's "ownername"
    std::string description;  // the screen title; after success, the answer's "description"
};
