#pragma once
#include <string>

#include "api/GenericData.h"

// One sign-in field that the bank asks for; the typed value goes back under its guid.
class ALCredentialData : public GenericData {
  public:
    ALCredentialData() = default;
    explicit ALCredentialData(const json::Object& field);

    // Key table "field_name", "guid", "label", "type": a member that is absent or not text leaves its
    // field as it was. Always true.
    using GenericData::handleLoadResponse;
    bool handleLoadResponse(const json::Object& field);

    std::string field_name;
    std::string label;
    std::string guid;
    std::string type;  // "PASSWORD" for a field whose typed text is hidden
};
