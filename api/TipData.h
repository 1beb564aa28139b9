#pragma once
#include <string>

#include "api/GenericData.h"

// The daily money tip.
class TipData : public GenericData {
  public:
    TipData() = default;
    explicit TipData(const json::Object& object) { handleLoadResponse(object); }
    // Key table "id", "date", "note": text members are copied, others skipped.
    virtual bool handleLoadResponse(const json::Object& object);
    using GenericData::handleLoadResponse;

    std::string id;
    std::string date;
    std::string note;
};
