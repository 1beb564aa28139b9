/*
 * Ranks entries by the whole number their score text begins with, with placeFor finding the place
 * that insertInto fills.
 */
#include "games/dash/HighScore.h"

#include "core/StringTools.h"

int HighScore::valueOf(const std::string& score) {
    return StringTools::toInt(score);
}

int HighScore::placeFor(const std::vector<HighScore>& entries, const HighScore& candidate) {
    const int v = valueOf(candidate.score);
    for (size_t i = 0; i < entries.size(); ++i)
        if (valueOf(entries[i].score) < v)
            return static_cast<int>(i);
    // An empty list ends here too, so it never takes a candidate.
    return -1;
}

int HighScore::insertInto(std::vector<HighScore>& entries, const HighScore& candidate) {
    const int place = placeFor(entries, candidate);
    if (place < 0)
        return -1;
    const size_t size = entries.size();
    entries.insert(entries.begin() + place, candidate);
    // The insertion made the list one longer; this drops the lowest entry.
    entries.resize(size);
    for (size_t i = 0; i < entries.size(); ++i) entries[i].rank = static_cast<int>(i) + 1;
    return place;
}
