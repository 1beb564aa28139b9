/*
 * Fills a money account record from one JSON object, handed to the constructor or to a later
 * reload.
 */
#include "api/AccountData.h"

AccountData::AccountData(const json::Object& account) {
    AccountData::handleLoadResponse(account);
}

bool AccountData::handleLoadResponse(const json::Object& account) {
    // A key that is absent or not text leaves its field as it was.
    walkKeysSkippingMistyped(account, {{"balance", balance},
                                       {"ytdbalance", ytdbalance},
                                       {"goal", goal},
                                       {"note", note},
                                       {"start", start},
                                       {"end", end},
                                       {"type", type}});
    return true;
}
