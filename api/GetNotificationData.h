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
    std::vector<std::shared_ptr<NotificationData>> results;  // answer order
};
