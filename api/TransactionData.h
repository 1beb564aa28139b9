#pragma once
#include <string>

#include "api/GenericData.h"

// One entry of a player's money register.
class TransactionData : public GenericData {
  public:
    TransactionData() = default;
    explicit TransactionData(const json::Object& transaction);

    using GenericData::handleLoadResponse;
    bool handleLoadResponse(const json::Object& transaction);

    // A balance of a transaction answer: a text as it stands, a number as "%.2f", anything else empty.
    static std::string balanceText(const json::Object& answer, const char* key);

    std::string id;
    std::string amount;
    std::string date;
    std::string note;
    std::string accounttype;
    std::string syncdate;
    std::string syncid;
};
