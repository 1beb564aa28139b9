/*
 * Fills one recurring payment from a JSON object, keeping amount, dates and frequency as texts.
 */
#include "api/RecurringData.h"

RecurringData::RecurringData(const json::Object& recurring) {
    handleLoadResponse(recurring);
}

bool RecurringData::handleLoadResponse(const json::Object& recurring) {
    walkKeysSkippingMistyped(recurring, {{"id", id},
                                         {"amount", amount},
                                         {"note", note},
                                         {"startdate", startdate},
                                         {"lastdate", lastdate},
                                         {"frequency", frequency},
                                         {"account", account}});
    // True means only that the object was walked; it does not tell whether the keys were present.
    return true;
}
