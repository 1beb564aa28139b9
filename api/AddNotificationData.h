#pragma once
#include <string>

#include "api/GenericData.h"

// Sends a notification to a child or to the parent account ("addnotification").
class AddNotificationData : public GenericData {
  public:
    AddNotificationData(std::string playerName, std::string target, std::string amount, std::string note,
                        std::string type, std::string transactionId);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string playerName;
    std::string target;
    std::string amount;
    std::string note;
    std::string type;
    std::string transactionId;
    // Optional: a client-made id the service may keep, so that the same notice sent again adds nothing.
    std::string requestId;
    std::string newNotificationId;  // from the answer
};
