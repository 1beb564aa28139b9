#pragma once
#include <string>
#include <vector>

// One place on the runner's top-5 board, and the board's rules over a list of places (top first).
// A score is held as text and compared by its leading whole number.
struct HighScore {
    std::string name;
    std::string score;
    int rank = 0;  // 1-based place; 0 for a candidate not yet placed

    static constexpr int kPlaces = 5;

    // The leading decimal integer after any white space, with an optional sign; 0 when there is none.
    // Values beyond an int are held at its limits.
    static int valueOf(const std::string& score);
    // The index of the first place the candidate beats (its score strictly above the place's); -1
    // when it beats none.
    static int placeFor(const std::vector<HighScore>& entries, const HighScore& candidate);
    static bool qualifies(const std::vector<HighScore>& entries, const HighScore& candidate) {
        return placeFor(entries, candidate) >= 0;
    }
    // Puts the candidate on the first place it beats; that place and those below move down one, the
    // last falls off, and every rank follows its place. Returns the index taken, or -1 (entries as
    // they were).
    static int insertInto(std::vector<HighScore>& entries, const HighScore& candidate);

    bool operator==(const HighScore&) const = default;
};
