#include "api/ChoreData.h"

ChoreData::ChoreData(const json::Object& chore) { ChoreData::handleLoadResponse(chore); }

bool ChoreData::handleLoadResponse(const json::Object& chore) {
    readKeys(chore, {{"id", &id},
                     {"userid", &userid},
                     {"playerid", &playerid},
                     {"playername", &playername},
                     {"days", &days},
                     {"timeofday", &timeofday},
                     {"recurring", &recurring},
                     {"startdate", &startdate},
                     {"lastdate", &lastdate},
                     {"description", &description},
                     {"amount", &amount},
                     {"reward", &reward},
                     {"status", &status},
                     {"note", &note},
                     {"assigned", &assigned},
                     {"approved", &approved},
                     {"submitted", &submitted}});
    if (const json::Array* occurrences = findArray(chore, "activechores")) {
        for (const json::UnknownElement& element : *occurrences) {
            activechores.push_back(std::make_shared<ChoreTransactionData>(objectOrEmpty(element)));
        }
    }
    daylist = splitDays(days);
    return true;
}

std::shared_ptr<ChoreTransactionData> ChoreData::getChoreTransactionByID(const std::string& occurrenceId) const {
    for (const auto& occurrence : activechores) {
        if (occurrence->id == occurrenceId) {
            return occurrence;
        }
    }
    return nullptr;
}

std::vector<std::string> ChoreData::splitDays(const std::string& days) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : days) {
        if (c == ',') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!days.empty() && days.back() != ',') {
        pieces.push_back(piece);
    }
    return pieces;
}
