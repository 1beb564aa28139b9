/*
 * Copies three text keys into the record and reports success unconditionally.
 */
#include "api/MessageData.h"

bool MessageData::handleLoadResponse(const json::Object& object) {
    walkKeysSkippingMistyped(object, {{"id", id}, {"message", message}, {"url", url}});
    return true;
}
