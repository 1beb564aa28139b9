#pragma once
#include <string>

#include "api/GenericData.h"

// One bank account that an account link found.
class ALAccountData : public GenericData {
  public:
    ALAccountData() = default;
    explicit ALAccountData(const json::Object& account);

    // Key table "id", "name", "type", "number" (absent or not text: field unchanged), then the balance
    // from "current" inside "balance". Throws json::Exception "Bad cast" when "balance" is not an object.
    using GenericData::handleLoadResponse;
    bool handleLoadResponse(const json::Object& account);

    // The number when there is one, else the type: what the account list shows on each row.
    std::string getIdentifierStr() const { return number.empty() ? type : number; }

    std::string id;
    std::string name;
    std::string number;
    std::string type;
    std::string balance;  // "%.2f" money text; empty when the answer had no current balance
};
