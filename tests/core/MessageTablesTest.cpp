/*
 * Pins the two message tables of ErrorManager: their sizes, the long run of rows they share and a
 * sample of lookups. The same key can carry a different message in each table, so a caller has to
 * pick the right one. Adding, removing or moving a row shifts the counts and offsets checked here.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>

#include "core/ErrorManager.h"

namespace {
// Built from supportEmail(), so the expected text follows when the address changes.
std::string noInternet() {
    return "Unable to reach the internet... email " + ErrorManager::supportEmail() + " if this persists";
}
}  // namespace

TEST(MessageTables, ShapeOfBothTables) {
    const auto& errors = ErrorManager::knownErrors();
    const auto& codes = ErrorManager::knownCodes();
    // 170 is the row with the empty key plus 169 shared rows; 188 is 19 rows of its own plus the
    // same 169. These are ASSERTs because the indexes below rely on the sizes.
    ASSERT_EQ(errors.size(), 170u);
    ASSERT_EQ(codes.size(), 188u);
    EXPECT_STREQ(errors[0].key, "");
    EXPECT_EQ(errors[0].message, "No connection to server found!");
    // The shared rows are the same pairs in the same order in both tables.
    for (size_t i = 0; i < 169; ++i) {
        // Row 1 of one table pairs with row 19 of the other, and so on to rows 169 and 187.
        EXPECT_STREQ(errors[1 + i].key, codes[19 + i].key);
        EXPECT_EQ(errors[1 + i].message, codes[19 + i].message);
    }
    EXPECT_STREQ(codes[0].key, "A02");
    EXPECT_STREQ(codes[18].key, "N03");
    EXPECT_STREQ(errors[1].key, "B36");
    EXPECT_STREQ(errors[169].key, "ZC2");
    // Sets of strings, so keys are compared by their text and not by their addresses.
    std::set<std::string> errorKeys, codeKeys;
    for (const auto& r : errors) errorKeys.insert(r.key);
    for (size_t i = 0; i < codes.size(); ++i) {
        const char* k = codes[i].key;
        ASSERT_EQ(std::strlen(k), 3u) << i;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(k[0])));
        codeKeys.insert(k);
    }
    EXPECT_EQ(errorKeys.size(), 170u);
    EXPECT_EQ(codeKeys.size(), 187u);  // only S01 twice
}

TEST(MessageTables, SampleRowsAndFallbacks) {
    const auto& E = ErrorManager::knownErrors();
    const auto& C = ErrorManager::knownCodes();
    // S01 is in codes twice, and the lookup returns the earlier row, from the table's own part;
    // errors has just the shared one. A key that is not found gives an empty string. Keys must
    // match exactly, so "b36", "B36 " and "A0" find nothing.
    struct Case {
        const std::vector<Error>& table;
        const char* key;
        std::string message;
    } cases[] = {
        {E, "B36", "Error: It's not clear what went wrong"},
        {C, "B36", "Error: It's not clear what went wrong"},
        {E, "ZC2", "Not enough info provided!"},
        {C, "ZC2", "Not enough info provided!"},
        {C, "S01", "Oops! That didn't work! Try restarting the app"},
        {E, "S01", "Player not found"},
        {C, "D03", "Not a valid date"},
        {E, "D03", ""},
        {E, "", "No connection to server found!"},
        {C, "", ""},
        {E, "X60", "Login expired! Try restarting the app!"},
        {C, "A03", "Login/Password do not match"},
        {E, "M44", "Login/Password don't match!"},
        {E, "S78", "That info isn't right!\nDouble check your input"},
        {C, "A09", "That info isn't right!\nDouble check your input"},
        {C, "D01", "Already in use! Must be unique"},
        {C, "N01", "Error: Something went wrong"},
        {E, "C10", noInternet()},
        {C, "N03", noInternet()},
        {E, "ZC1", noInternet()},
        {E, "N60", "Registration failed! Email " + ErrorManager::supportEmail() + " with code N60!"},
        {E, "F71", "Nothing to update"},
        {E, "ZB9", "Player not found"},
        {E, "J00", "Operation failed. Check all fields and try again."},
        {C, "S03", "Operation failed. Check all fields and try again."},
        {E, "b36", ""},
        {E, "B36 ", ""},
        {C, "A0", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorManager::lookup(c.table, c.key), c.message) << c.key;
}
