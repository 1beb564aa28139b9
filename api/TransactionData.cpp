#include "api/TransactionData.h"

TransactionData::TransactionData(const json::Object& transaction) { handleLoadResponse(transaction); }

bool TransactionData::handleLoadResponse(const json::Object& transaction) {
    readKeys(transaction, {{"id", &id},
                           {"amount", &amount},
                           {"note", &note},
                           {"date", &date},
                           {"accounttype", &accounttype},
                           {"syncdate", &syncdate},
                           {"syncid", &syncid}});
    return true;
}

std::string TransactionData::balanceText(const json::Object& answer, const char* key) {
    if (const std::string* text = findText(answer, key)) {
        return *text;
    }
    if (const double* number = findNumber(answer, key)) {
        return moneyText(*number);
    }
    return {};
}
