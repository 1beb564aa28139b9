#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/MoneyText.h"

TEST(MoneyText, DollarsAreTwoDecimalsOfTheDoubleItself) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {0.0, "0.00"},
        {12.5, "12.50"},
        {-3.0, "-3.00"},
        {0.29, "0.29"},     // 0.29 * 100 lies below 29; the text does not
        {1.005, "1.00"},    // the double is just below 1.005
        {2.675, "2.67"},    // likewise
        {0.005, "0.01"},    // the double is just above 0.005
        {0.125, "0.12"},    // an exact tie goes to the even cent
        {0.375, "0.38"},    // likewise
        {0.625, "0.62"},    // likewise
        {-0.001, "-0.00"},  // the sign of a negative amount under a cent stays, as "%.2f" has it
        {-0.0, "-0.00"},
        {16777217.0, "16777217.00"},  // never narrowed to float
        {123456789012.34, "123456789012.34"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoneyText::dollars(c.amount), c.text) << c.amount;
        EXPECT_EQ(MoneyText::withDollarSign(c.amount), std::string("$") + c.text) << c.amount;
    }
    // The widest doubles are written whole: every digit, the point and two decimals.
    EXPECT_EQ(MoneyText::dollars(1e300).size(), 301u + 3u);
    EXPECT_EQ(MoneyText::dollars(-DBL_MAX).size(), 1u + 309u + 3u);
    EXPECT_EQ(MoneyText::dollars(-DBL_MAX).substr(0, 4), "-179");
}

TEST(MoneyText, WholeCentsAreWrittenFromTheInteger) {
    const struct {
        int64_t cents;
        const char* text;
    } cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {99, "0.99"},
        {100, "1.00"},
        {1250, "12.50"},
        {-5, "-0.05"},
        {-1250, "-12.50"},
        {100000000000, "1000000000.00"},
        {INT64_MAX, "92233720368547758.07"},
        {INT64_MIN, "-92233720368547758.08"},
    };
    for (const auto& c : cases) EXPECT_EQ(MoneyText::cents(c.cents), c.text) << c.cents;
}

TEST(MoneyText, CentsAndDollarsAgreeForWholeCents) {
    // A whole number of cents reads the same through either helper, so a screen that counts in cents
    // and one that keeps dollars show one amount alike.
    for (int64_t c = -200000; c <= 200000; c += 7) {
        ASSERT_EQ(MoneyText::cents(c), MoneyText::dollars(static_cast<double>(c) / 100.0)) << c;
    }
    for (int64_t c : {int64_t{123456789012345}, int64_t{-987654321098765}, int64_t{4503599627370495}}) {
        EXPECT_EQ(MoneyText::cents(c), MoneyText::dollars(static_cast<double>(c) / 100.0)) << c;
    }
}

// A list shows every stored amount in one form, however the service wrote it.
TEST(MoneyText, StoredAmountsReadAlikeWithTheirSign) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"2", "$2.00"},     {"1.5", "$1.50"},  {"12.00", "$12.00"}, {"-3", "$-3.00"},
        {"0.005", "$0.01"}, {"", "$0.00"},     {"abc", "$abc"},     {"12abc", "$12abc"},
        {"inf", "$inf"},    {"0x10", "$0x10"}, {"nan", "$nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(MoneyText::storedWithDollarSign(c.stored), c.shown) << c.stored;
}
