/*
 * Reads one chore from JSON, together with its open occurrences, and finds an occurrence by id.
 * The plain texts are copied first; the nested "activechores" list then becomes one
 * ChoreTransactionData per element, and daylist is derived from the days text.
 */
#include "api/ChoreData.h"

ChoreData::ChoreData(const json::Object& chore) {
    ChoreData::handleLoadResponse(chore);
}

bool ChoreData::handleLoadResponse(const json::Object& chore) {
    walkKeysSkippingMistyped(chore, {{"id", id},
                                     {"userid", userid},
                                     {"playerid", playerid},
                                     {"playername", playername},
                                     {"days", days},
                                     {"timeofday", timeofday},
                                     {"recurring", recurring},
                                     {"startdate", startdate},
                                     {"lastdate", lastdate},
                                     {"description", description},
                                     {"amount", amount},
                                     {"reward", reward},
                                     {"status", status},
                                     {"note", note},
                                     {"assigned", assigned},
                                     {"approved", approved},
                                     {"submitted", submitted}});
    for (const json::UnknownElement& element : arrayOf(chore, "activechores")) {
        // An element that is not an object still adds a record, with empty fields, because
        // objectOf gives an empty object for it.
        activechores.push_back(std::make_shared<ChoreTransactionData>(objectOf(element)));
    }
    // Must follow the key walk, which fills days: "Mon,Wed" becomes "Mon" and "Wed".
    daylist = splitOnCommas(days);
    return true;
}

std::shared_ptr<ChoreTransactionData> ChoreData::getChoreTransactionByID(
    const std::string& occurrenceId) const {
    for (const auto& occurrence : activechores) {
        if (occurrence->id == occurrenceId) {
            return occurrence;
        }
    }
    return nullptr;
}
