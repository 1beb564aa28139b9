#pragma once
#include <memory>
#include <string>
#include <vector>

#include "api/GenericData.h"
#include "api/NotificationData.h"

// Loads the notifications for a child or for the parent account ("getnotifications").
class GetNotificationData : public GenericData {
  public:
    // Note the order: target and status come before the player name.
    GetNotificationData(std::string target, std::string status, std::string playerName);

    std::string toLoadString() override;
    bool handleLoadResponse(const std::string& answer) override;

    std::string playerName;
    std::string target;
    std::string status;
    // Optional: a write's "requestid" to ask about; the answer's "requestdone" ("1" done, "0" not, ""
    // from a service that does not keep request ids).
    std::string requestId;
    std::string requestDone;
    std::vector<std::shared_ptr<NotificationData>> results;  // answer order
};
