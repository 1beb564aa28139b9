/*
 * Fills one chore occurrence from a JSON object; ChoreData creates such a record for each element
 * of its list of open occurrences.
 */
#include "api/ChoreTransactionData.h"

ChoreTransactionData::ChoreTransactionData(const json::Object& occurrence) {
    // Qualified by class, since a subclass's override cannot be reached while this constructor
    // runs.
    ChoreTransactionData::handleLoadResponse(occurrence);
}

bool ChoreTransactionData::handleLoadResponse(const json::Object& occurrence) {
    walkKeysSkippingMistyped(occurrence, {{"id", id},
                                          {"playerid", playerid},
                                          {"playername", playername},
                                          {"choreid", choreid},
                                          {"day", day},
                                          {"timeofday", timeofday},
                                          {"date", date},
                                          {"description", description},
                                          {"amount", amount},
                                          {"reward", reward},
                                          {"status", status},
                                          {"note", note}});
    return true;
}
