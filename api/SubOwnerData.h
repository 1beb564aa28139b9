#pragma once
#include <map>
#include <string>

#include "api/GenericData.h"

// One institution served under the app's owner, offered at parent sign-up; built from an answer object
// or from a row of the generic "getownersubowners" load.
class SubOwnerData : public GenericData {
  public:
    SubOwnerData() = default;
    explicit SubOwnerData(const json::Object& object);
    explicit SubOwnerData(std::map<std::string, std::string> row);

    // Reads "id", "ownername", "display_name", "app_name", "code" in this order; stops at the first
    // member that is not text and returns false (later fields stay empty).
    virtual bool handleLoadResponse(const json::Object& object);
    // Takes each key the row has, with every double quote removed (rows carry JSON text).
    virtual bool handleLoadResponse(const std::map<std::string, std::string>& row);
    using GenericData::handleLoadResponse;

    std::string id;
    std::string ownername;
    std::string display_name;
    std::string app_name;
    std::string code;
};
