#include "api/ALAccountData.h"

#include "api/ALUtils.h"

ALAccountData::ALAccountData(const json::Object& account) {
    handleLoadResponse(account);
}

bool ALAccountData::handleLoadResponse(const json::Object& account) {
    walkKeysSkippingMistyped(account, {{"id", id}, {"name", name}, {"type", type}, {"number", number}});
    auto it = account.Find("balance");
    if (it != account.end()) {
        const json::Object& amounts = it->element.CastTo<json::Object>();
        if (amounts.Find("current") != amounts.end())
            balance = ALUtils::singlePrecisionMoney(numberOf(amounts, "current"));
    }
    return true;
}
