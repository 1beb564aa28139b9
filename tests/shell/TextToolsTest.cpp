/*
 * Checks SceneManager's cash formatting, typed-text filter, email check and random integers. The
 * text helpers run through tables of input and expected result, where a failing row prints its
 * input. The random tests first check bounds on real draws, then feed in a fixed script to get
 * exact answers. No fixture is needed, as the helpers are called statically.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/base/Random.h"
#include "shell/SceneManager.h"
#include "support/ScriptedDraws.h"

// The last two digits are the cents, padded with a zero, so 5 gives "$0.05". INT64_MIN is listed
// because its magnitude does not fit in an int64_t, so plain negation would overflow.
TEST(TextTools, CashFromCents) {
    struct Case {
        int64_t cents;
        const char* text;
    } cases[] = {
        {0, "$0.00"},
        {5, "$0.05"},
        {7, "$0.07"},
        {99, "$0.99"},
        {100, "$1.00"},
        {12345, "$123.45"},
        {123456789, "$1234567.89"},
        {-5, "-$0.05"},
        {-12345, "-$123.45"},
        {INT64_MAX, "$92233720368547758.07"},
        {INT64_MIN, "-$92233720368547758.08"},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneManager::getCashFormatted(c.cents), c.text) << c.cents;
}

TEST(TextTools, TypedTextKeepsOnlyTheAllowedCharacters) {
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"Tom & Jerry = 100%", "Tom  Jerry  100"},
        {"line\nbreak\ttab", "line\nbreaktab"},
        {"$5, (a|b) 'x' -*_!/\\~#@.", "$5, (a|b) 'x' -*_!/\\~#@."},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf "},
        {"<script>;\"?", "script"},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneManager::removeInvalidCharacters(c.in), c.out) << c.in;
    std::string all;
    for (int c = 1; c < 256; ++c) all += char(c);
    // 80 is 62 letters and digits, space, newline and the 16 marks in the third row. Bytes above
    // 127 are dropped one by one, so both bytes of an accented letter vanish.
    EXPECT_EQ(SceneManager::removeInvalidCharacters(all).size(), 80u);
}

// After the first '@' there must be a dot, before any second '@', directly followed by something
// other than a dot or '@'. So "ann@example..com" passes on its second dot and "ann@example.."
// fails.
TEST(TextTools, EmailAddressTest) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"ann@example", false},      {"ann@example.c", true},
        {"ann@example.com", true},   {"@.x", true},
        {"ann@.com", true},          {"ann@example.", false},
        {"ann@example..", false},    {"ann@@example.com", false},
        {"ann@ex@ample.com", false}, {"ann@example.@com", false},
        {"ann.example.com", false},  {"", false},
        {"ann@example..com", true},  {"ann@example.com@x", true},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneManager::getIsValidEmailAddr(c.text), c.valid) << c.text;
}

TEST(TextTools, RandomIntegersInTheClosedRange) {
    for (int i = 0; i < 20; ++i) EXPECT_EQ(SceneManager::getRandomIntInRange(3, 3), 3);
    std::set<int> seen;
    for (int i = 0; i < 600 && seen.size() < 6; ++i) {
        int v = SceneManager::getRandomIntInRange(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    // A reversed range answers its first argument.
    EXPECT_EQ(SceneManager::getRandomIntInRange(9, 2), 9);
    // This range holds 2^32 values, more than an int can count. Any result is valid, so the call
    // only has to return.
    int wide = SceneManager::getRandomIntInRange(INT_MIN, INT_MAX);
    (void)wide;
}

TEST(TextTools, RandomIntegersFollowAScriptSharedWithTheEngineSource) {
    {
        // Scripted numbers are the results themselves, not offsets from the low end. Both sources
        // take from one list in call order, so the seeded generator uses up the third entry, 0,
        // whatever its seed.
        testkit::ScriptedDraws draws({10, 20, 0, 145});
        EXPECT_EQ(SceneManager::getRandomIntInRange(10, 20), 10);
        EXPECT_EQ(SceneManager::getRandomIntInRange(10, 20), 20);
        engine::Random seeded(3);
        EXPECT_EQ(seeded.nextInt(0, 6), 0) << "one script for both";
        EXPECT_EQ(SceneManager::getRandomIntInRange(35, 145), 145);
        EXPECT_EQ(draws.remaining(), 0u);
    }
    // Real draws again: a wide range does not keep answering its low end.
    std::set<int> seen;
    for (int i = 0; i < 20; ++i) seen.insert(SceneManager::getRandomIntInRange(0, 1000000));
    EXPECT_GT(seen.size(), 1u);
}
