/*
 * Reads one register entry from a JSON object and turns a balance member of an answer into display
 * text. Loading reports success even when members are missing or mistyped, so callers must check
 * the fields they depend on.
 */
#include "api/TransactionData.h"
#include "core/MoneyText.h"

TransactionData::TransactionData(const json::Object& transaction) {
    handleLoadResponse(transaction);
}

bool TransactionData::handleLoadResponse(const json::Object& transaction) {
    walkKeysSkippingMistyped(transaction, {{"id", id},
                                           {"amount", amount},
                                           {"note", note},
                                           {"date", date},
                                           {"accounttype", accounttype},
                                           {"syncdate", syncdate},
                                           {"syncid", syncid}});
    return true;
}

// A missing member and one of another type, such as null, both give an empty string. Text is
// passed on without any reformatting.
std::string TransactionData::balanceText(const json::Object& answer, const char* key) {
    const auto member = answer.Find(key);
    if (member == answer.end()) {
        return {};
    }
    if (member->element.Is<json::String>()) {
        return member->element.CastTo<json::String>();
    }
    // 1234.5 gives "1234.50". As a float, 167772.18 would turn into 167772.1875 and read
    // "167772.19".
    if (member->element.Is<json::Number>()) {
        // From the double itself: narrowing to float first would change amounts above 2^24 cents.
        return MoneyText::dollars(static_cast<double>(member->element.CastTo<json::Number>()));
    }
    return {};
}
