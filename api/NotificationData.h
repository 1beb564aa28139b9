#pragma once
#include <string>

#include "api/GenericData.h"

// A short message between the parent account and a child: a request, an income, an approval or a decline.
class NotificationData : public GenericData {
  public:
    NotificationData() = default;
    explicit NotificationData(const json::Object& notification);

    using GenericData::handleLoadResponse;
    virtual bool handleLoadResponse(const json::Object& notification);

    std::string id;
    std::string amount;
    std::string status;  // "New", "Approved" or "Declined"
    std::string type;    // "Request", "Income", "Approval" or "Decline"
    std::string note;
    std::string date;
    std::string target;  // "Player" or "User"
    std::string userid;
    std::string playerid;
    std::string transactionid;
};
