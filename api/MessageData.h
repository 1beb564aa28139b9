#pragma once
#include <string>

#include "api/GenericData.h"

// The owner's message to its users.
class MessageData : public GenericData {
  public:
    MessageData() = default;
    explicit MessageData(const json::Object& object) { handleLoadResponse(object); }
    // Key table "id", "message", "url": text members are copied, others skipped.
    bool handleLoadResponse(const json::Object& object);
    using GenericData::handleLoadResponse;

    std::string id;
    std::string message;
    std::string url;
};
