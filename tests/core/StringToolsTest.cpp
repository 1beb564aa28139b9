/*
 * Pins the text helpers for money, colours, shortening, splitting and names, and the number tests
 * and geometry of CircleMaths. Most checks are tables of input and expected output that print the
 * input on failure, so a new case is usually one more row. No scene or fixture is needed.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/CircleMaths.h"
#include "core/StringTools.h"

using ST = StringTools;

TEST(StringTools, MoneyText) {
    // This form works on the text itself: the minus goes before the dollar sign, and ".00" is cut
    // off together with what follows it, so "1.00x" gives "$1". Cents other than .00 stay.
    struct Case {
        const char* in;
        const char* out;
    } amt[] = {
        {"", "$0"},  {"12.00", "$12"}, {"12.50", "$12.50"}, {"-5.00", "-$5"}, {"-5.25", "-$5.25"},
        {"5", "$5"}, {".00", "$"},     {"1.00x", "$1"},     {"3.5-", "-$"},   {"1000.05", "$1000.05"},
    };
    for (const Case& c : amt) EXPECT_EQ(ST::formatDollarAmt(c.in), c.out) << c.in;

    // Rounded to two decimals first, then written by the same rule: 0.1 + 0.2 is slightly above
    // 0.3 and gives "$0.30", while 5 loses its ".00".
    struct FCase {
        double in;
        const char* out;
    } num[] = {
        {5, "$5"},
        {-3.5, "-$3.50"},
        {0, "$0"},
        {0.1 + 0.2, "$0.30"},
        // Beyond a float's 24-bit mantissa the cents and the units must survive.
        {16777217.0, "$16777217"},
        {16777217.25, "$16777217.25"},
        {123456789.99, "$123456789.99"},
    };
    for (const FCase& c : num) EXPECT_EQ(ST::formatDollarFloatToStr(c.in), c.out) << c.in;

    EXPECT_TRUE(ST::isNegative("-0.01"));
    EXPECT_TRUE(ST::isNegative("-1e-50"));  // below zero, though a float would round it to -0
    EXPECT_FALSE(ST::isNegative("0"));
    EXPECT_FALSE(ST::isNegative("abc"));
    EXPECT_EQ(ST::getColorForAmountStr("-2"), engine::Color3B(170, 60, 70));
    // Zero is not negative, so it takes the colour of the positive amounts.
    EXPECT_EQ(ST::getColorForAmountStr("0.00"), engine::Color3B(100, 160, 67));
}

TEST(StringTools, TypedMoneyIsReadLikeAtofAfterTheDollarSigns) {
    // Dollar signs are dropped wherever they stand, so "$$1$2" reads as 12. Then the longest
    // leading number counts: a comma ends it, and an exponent without digits is left out, so "1e"
    // is 1. Unlike atof, hex, inf, nan and values too large for a double give 0.
    const struct {
        const char* in;
        double out;
    } cases[] = {
        {"12,50", 12.0},     {"$7.5", 7.5},  {"$$1$2", 12.0},
        {"  -3.25x", -3.25}, {"+.5", 0.5},   {"1e2", 100.0},
        {"1e", 1.0},         {"2.5e+", 2.5}, {"abc", 0.0},
        {"", 0.0},           {"$", 0.0},     {"-", 0.0},
        {".", 0.0},          {"0x1A", 0.0},  {"inf", 0.0},
        {"nan", 0.0},        {"1e999", 0.0}, {"$1234567", 1234567.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ST::readMoneyText(c.in), c.out) << c.in;
}

TEST(StringTools, ColourFromText) {
    // Missing parts are 0 and parts after the third are ignored. A number keeps its low eight
    // bits: 300 gives 300 - 256 = 44, -1 gives 255 and 512 gives 0. Text that does not start with
    // a number counts as 0, while "7b" gives 7.
    struct Case {
        const char* in;
        engine::Color3B out;
    } cases[] = {
        {"255,128", {255, 128, 0}},
        {"1,2,3,4", {1, 2, 3}},
        {"300,0,0", {44, 0, 0}},
        {" 10, 20 ,30", {10, 20, 30}},
        {"", {0, 0, 0}},
        {"a,7b,9", {0, 7, 9}},
        {"-1,256,512", {255, 0, 0}},
        {"99999999999,0,0", {255, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ST::getColor3BForString(c.in), c.out) << c.in;
}

TEST(StringTools, Truncate) {
    // The limit includes the dots: 10 leaves room for seven letters. Text that fits exactly, as in
    // the next check, gets no dots.
    EXPECT_EQ(ST::truncateStringAfter("abcdefghijkl", 10), "abcdefg...");
    EXPECT_EQ(ST::truncateStringAfter("abcdefghijkl", 12), "abcdefghijkl");
    EXPECT_EQ(ST::truncateStringAfter("abcd", 3), "...");
    // Limits below the dots: no underflow, never longer than asked.
    EXPECT_EQ(ST::truncateStringAfter("abcd", 2), "..");
    EXPECT_EQ(ST::truncateStringAfter("abcd", 0), "");
    EXPECT_EQ(ST::truncateStringAfter("abcd", -5), "");
    EXPECT_EQ(ST::truncateStringAfter("", -5), "");
    // "é" is two bytes and "€" three: a cut inside either backs up to the character's start.
    EXPECT_EQ(ST::truncateStringAfter("ab\xC3\xA9xyz", 6), "ab...");
    // A limit of 6 leaves 3 bytes, which would end inside the three-byte sign, so just the "a"
    // stays. With 7 there are 4 bytes and the sign fits whole. The literal is split because
    // "bcdef" are hex digits and would otherwise be read as part of the \xAC escape.
    EXPECT_EQ(ST::truncateStringAfter("a\xE2\x82\xAC"
                                      "bcdef",
                                      6),
              "a...");
    EXPECT_EQ(ST::truncateStringAfter("a\xE2\x82\xAC"
                                      "bcdef",
                                      7),
              "a\xE2\x82\xAC...");
}

TEST(StringTools, ReplaceSplitCaseSearch) {
    // Replaced text is not searched again, so "a" to "aa" ends, and matches do not overlap: "aaaa"
    // holds "aa" twice. An empty search string leaves the subject as it is.
    struct Rep {
        const char *search, *rep, *subject, *out;
    } reps[] = {
        {"a", "aa", "aba", "aabaa"}, {"", "x", "abc", "abc"},   {"&", "%26", "a&b&", "a%26b%26"},
        {"ab", "", "abab", ""},      {"aa", "a", "aaaa", "aa"}, {"q", "z", "abc", "abc"},
    };
    for (const Rep& r : reps) EXPECT_EQ(ST::str_replace(r.search, r.rep, r.subject), r.out) << r.subject;

    using V = std::vector<std::string>;
    // Empty pieces at the front and in the middle are kept, but a separator at the end adds none:
    // "a," gives one piece, "," one empty piece and "" no piece at all.
    struct Split {
        const char* in;
        V out;
    } splits[] = {
        {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},   {"a,", {"a"}},
        {",", {""}},         {"", {}},
    };
    for (const Split& s : splits) EXPECT_EQ(ST::string_split(s.in, ','), s.out) << s.in;

    // Only ASCII letters change; the two bytes of "é" must come through untouched, or the UTF-8
    // would break.
    EXPECT_EQ(ST::str_upper("Mixed 1 \xC3\xA9"), "MIXED 1 \xC3\xA9");
    EXPECT_EQ(ST::str_lower("ABC Def"), "abc def");

    V list{"Spending", "Savings", "Savings"};
    // The result is the index of the first match, or -1. A 0 therefore means found, and the result
    // must not be used as a truth value.
    EXPECT_EQ(ST::isStrInVec("Spending", list), 0);
    EXPECT_EQ(ST::isStrInVec("Savings", list), 1);
    EXPECT_EQ(ST::isStrInVec("savings", list), -1);
    EXPECT_EQ(ST::isStrInVec("x", {}), -1);

    EXPECT_EQ(ST::toInt("  -42abc"), -42);
    EXPECT_EQ(ST::toInt("x1"), 0);
    // Numbers beyond the range of int stop at its limits instead of wrapping round.
    EXPECT_EQ(ST::toInt("99999999999999999999"), INT_MAX);
    EXPECT_EQ(ST::toInt("-99999999999999999999"), INT_MIN);
}

TEST(CircleMaths, NumberTests) {
    for (const char* yes : {"-12", "+7", "0", "123456"}) EXPECT_TRUE(CircleMaths::isInteger(yes)) << yes;
    for (const char* no : {"", "+", "-", "12a", " 5", "1.0", "a1"})
        EXPECT_FALSE(CircleMaths::isInteger(no)) << no;
    // Looser than isInteger: leading blanks, hex, inf and nan pass, but nothing may follow the
    // number. Empty text passes too, so a caller that needs digits has to test for it separately.
    for (const char* yes : {"", "1.5", " 2", "0x1f", "inf", "nan", "-3e2"})
        EXPECT_TRUE(CircleMaths::isNumber(yes)) << yes;
    for (const char* no : {"1.5x", "abc", "1 "}) EXPECT_FALSE(CircleMaths::isNumber(no)) << no;
}

TEST(CircleMaths, Geometry) {
    using engine::Vec2;
    // Angles are in degrees, counted from the x axis towards positive y: 90 degrees and length 2
    // from (1, 1) lead to (1, 3).
    EXPECT_TRUE(CircleMaths::getPointWithAngleAndHypoteneuse(90, {1, 1}, 2).fuzzyEquals({1, 3}, 1e-4f));
    EXPECT_FLOAT_EQ(CircleMaths::getTrueDistance({0, 0}, {3, 4}), 5.f);
    EXPECT_NEAR(CircleMaths::getAngleBetweenPoints({0, 0}, {-1, 0}), 180.f, 1e-3);
    EXPECT_NEAR(CircleMaths::getAngleBetweenPoints({0, 0}, {0, -1}), -90.f, 1e-3);
    // Four points lie 90 degrees apart and start at angle 0, to the right of the centre. A count
    // of 0 gives an empty list.
    auto pts = CircleMaths::getPointsOnCircumference(4, {10, 0}, 1);
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_TRUE(pts[0].fuzzyEquals({11, 0}, 1e-4f));
    EXPECT_TRUE(pts[1].fuzzyEquals({10, 1}, 1e-4f));
    EXPECT_TRUE(pts[3].fuzzyEquals({10, -1}, 1e-4f));
    EXPECT_TRUE(CircleMaths::getPointsOnCircumference(0, {0, 0}, 1).empty());
}

TEST(StringTools, Utf8LengthCountsCharactersNotBytes) {
    EXPECT_EQ(StringTools::utf8Length(""), 0u);
    EXPECT_EQ(StringTools::utf8Length("abc"), 3u);
    EXPECT_EQ(StringTools::utf8Length("Zo\xc3\xab"), 3u);          // "Zoë": 4 bytes
    // The second argument is a number of bytes, not characters: 4 bytes cover "Zoë", which counts
    // as 3. A number past the end, as in the last check, stops at the end of the text.
    EXPECT_EQ(StringTools::utf8Length("Zo\xc3\xab pays", 4), 3u);  // the bytes before " pays"
    EXPECT_EQ(StringTools::utf8Length("\xf0\x9f\x92\xb0$"), 2u);   // a four-byte sign, then "$"
    EXPECT_EQ(StringTools::utf8Length("ab", 99), 2u);
}

// A name that ends in a full stop gives it up where the sentence goes on with a stop of its own.
TEST(StringTools, FillNameKeepsOneFullStop) {
    // The character after %s decides: before a full stop, comma, question mark or exclamation mark
    // the name loses its own stop, while before a blank or at the end it keeps it. Each
    // placeholder is judged by itself, so in "%s and %s." the first "A." stays whole and the
    // second gives up its stop.
    const struct {
        const char* format;
        const char* name;
        const char* text;
    } cases[] = {
        {"users of %s.", "Marlow.", "users of Marlow."},
        {"If you enjoy using %s, would you", "Marlow.", "If you enjoy using Marlow, would you"},
        {"New to %s? Start", "Marlow.", "New to Marlow? Start"},
        {"Welcome to %s!", "Marlow.", "Welcome to Marlow!"},
        {"Rate %s", "Marlow.", "Rate Marlow."},
        {"This is your %s hub.", "Marlow.", "This is your Marlow. hub."},
        {"users of %s.", "Piggy", "users of Piggy."},
        {"%s and %s.", "A.", "A. and A."},
        {"no name here", "Marlow.", "no name here"},
        {"%s", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringTools::fillName(c.format, c.name), c.text) << c.format;
}
