#pragma once
#include <memory>
#include <string>

#include "api/GenericData.h"
#include "api/MessageData.h"

// Loads the owner's message ("getownermessage"); sent without user id or token.
class GetMessageData : public GenericData {
  public:
    explicit GetMessageData(std::string ownerName) : ownername(std::move(ownerName)) {}

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;

    std::string ownername;
    // Set by a successful load; whoever takes it keeps it after the request is gone.
    std::shared_ptr<MessageData> message;
};
