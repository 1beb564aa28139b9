/*
 * Fills a notification from one parsed JSON object, through the constructor or a later
 * handleLoadResponse call, and returns true whatever keys were there.
 */
#include "api/NotificationData.h"

NotificationData::NotificationData(const json::Object& notification) {
    // The qualified name fixes the call to this class's reader; virtual dispatch could not reach a
    // derived override during construction anyway.
    NotificationData::handleLoadResponse(notification);
}

bool NotificationData::handleLoadResponse(const json::Object& notification) {
    walkKeysSkippingMistyped(notification, {{"id", id},
                                            {"amount", amount},
                                            {"status", status},
                                            {"type", type},
                                            {"note", note},
                                            {"date", date},
                                            {"target", target},
                                            {"userid", userid},
                                            {"playerid", playerid},
                                            {"transactionid", transactionid}});
    return true;
}
