#pragma once
#include <string>

#include "api/GenericData.h"

// Changes a notification, for example approves a child's request ("updatenotification").
class UpdateNotificationData : public GenericData {
  public:
    UpdateNotificationData(std::string notificationId, std::string status, std::string amount,
                           std::string type, std::string note);

    std::string toSaveString() override;
    bool handleSaveResponse(const std::string& answer) override;

    std::string notificationId;
    // Sent only when not empty; after success, the service's values.
    std::string status;
    std::string amount;
    std::string type;
    std::string note;
    std::string transactionId;
    std::string playerId;
};
