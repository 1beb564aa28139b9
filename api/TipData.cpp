/*
 * Fills a tip through the shared key walk and reports success whatever was found.
 */
#include "api/TipData.h"

bool TipData::handleLoadResponse(const json::Object& object) {
    walkKeysSkippingMistyped(object, {{"id", id}, {"date", date}, {"note", note}});
    return true;
}
