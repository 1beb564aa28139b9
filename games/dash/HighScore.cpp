#include "games/dash/HighScore.h"

#include <cctype>
#include <climits>

int HighScore::valueOf(const std::string& score) {
    size_t i = 0;
    while (i < score.size() && std::isspace(static_cast<unsigned char>(score[i]))) ++i;
    bool negative = false;
    if (i < score.size() && (score[i] == '+' || score[i] == '-')) {
        negative = score[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < score.size() && std::isdigit(static_cast<unsigned char>(score[i])); ++i) {
        value = value * 10 + (score[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;  // held at the limit, never overflowing
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int HighScore::placeFor(const std::vector<HighScore>& entries, const HighScore& candidate) {
    const int v = valueOf(candidate.score);
    for (size_t i = 0; i < entries.size(); ++i)
        if (valueOf(entries[i].score) < v)
            return static_cast<int>(i);
    return -1;
}

int HighScore::insertInto(std::vector<HighScore>& entries, const HighScore& candidate) {
    const int place = placeFor(entries, candidate);
    if (place < 0)
        return -1;
    const size_t size = entries.size();
    entries.insert(entries.begin() + place, candidate);
    entries.resize(size);
    for (size_t i = 0; i < entries.size(); ++i) entries[i].rank = static_cast<int>(i) + 1;
    return place;
}
