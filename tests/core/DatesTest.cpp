/*
 * Pins DateManager's work on date strings: conversion between database and display form, day
 * counts, shifts, weekdays and comparison with today. Small tables fix the odd cases, and a sweep
 * compares each day from 1900 to 2100 with <chrono>. Dates that do not exist get fixed answers,
 * such as 1000 days or 0000-00-00, which callers must know to tell them from real results. Tests
 * that depend on today hold it with FixedToday, and those that look at log lines collect them with
 * LogCapture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <string>

#include "core/DateManager.h"
#include "engine/base/Log.h"
#include "support/FixedToday.h"
#include "support/LogCapture.h"

namespace {

using DM = DateManager;
namespace chr = std::chrono;

// Gives the database form: month and day padded to two digits, the year left as it is.
std::string db(int y, unsigned m, unsigned d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d-%02u-%02u", y, m, d);
    return buf;
}

std::string db(const chr::year_month_day& ymd) {
    return db(int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
}

// The day counts log every call; the long sweeps drop those lines.
struct QuietLog {
    QuietLog() {
        engine::setLogSink([](const std::string&) {});
    }
    // Done in a destructor because a failed ASSERT leaves the test early and would skip a reset at
    // its end.
    ~QuietLog() { engine::setLogSink({}); }
};

}  // namespace

TEST(Dates, DisplayForms) {
    // Display does not validate: month 13 and empty text read as January, and the day keeps its
    // digits, so "5" is not padded. "Not Given" needs the time to be absent or zero too; with
    // 10:00:00 the zero date is formatted like any other.
    struct Case {
        const char* in;
        const char* display;
    } cases[] = {
        {"2017-01-01", "January 01, 2017"},
        {"2015-04-23", "April 23, 2015"},
        {"2016-11-14", "November 14, 2016"},
        {"2016-11-14 08:30:00", "November 14, 2016"},
        {"0000-00-00", "Not Given"},
        {"0000-00-00 00:00:00", "Not Given"},
        {"0000-00-00 10:00:00", "January 00, 0000"},
        {"", "January , "},
        {"2017-13-05", "January 05, 2017"},
        {"2017-1-5", "January 5, 2017"},
    };
    for (const Case& c : cases) EXPECT_EQ(DM::formatDateForDisplay(c.in), c.display) << c.in;

    EXPECT_EQ(DM::formatDateForDisplayDropYear("2017-01-20"), "January 20");
    EXPECT_EQ(DM::formatDateForDisplayDropYear("0000-00-00"), "Not Given");
    EXPECT_EQ(DM::formatDateForDisplaySeparator("2017-01-05", "/"), "01/05/17");
    EXPECT_EQ(DM::formatDateForDisplaySeparator("0000-00-00", "/"), "Not Given");
    EXPECT_EQ(DM::formatDateForDisplaySeparator("7-01-05", "/"), "01/05/");  // a year too short to cut
    // This form drops the leading zero of the day, unlike formatDateForDisplay.
    EXPECT_EQ(DM::formatDateDoWMonthDayYear("2017-01-05"), "Thu, January 5, 2017");

    EXPECT_EQ(DM::formatDateForDB("January 01, 2017"), "2017-01-01");
    // The way back does not pad the day either, so only display text with a two-digit day returns
    // to a proper database date.
    EXPECT_EQ(DM::formatDateForDB("March 5, 2016"), "2016-03-5");
    EXPECT_EQ(DM::formatDateForDB("Smarch 05, 2016"), "2016-01-05");
}

TEST(Dates, NamesAndNumbers) {
    // Arguments run day, month, year, and the result runs from 0 for Sunday to 6 for Saturday.
    EXPECT_EQ(DM::getDayOfWeek(1, 1, 2017), 0);
    EXPECT_EQ(DM::getDayOfWeek(29, 2, 2016), 1);
    EXPECT_EQ(DM::getMonthNameForNum(0), "January");
    EXPECT_EQ(DM::getMonthNameForNum(13), "January");
    EXPECT_EQ(DM::getMonthNameForNum(12), "December");
    EXPECT_EQ(DM::getMonthNumforName("September"), "09");
    // Names match by case. A month that is not found reads as January, so a misspelling cannot be
    // told from the real one.
    EXPECT_EQ(DM::getMonthNumforName("september"), "01");
    EXPECT_EQ(DM::convertIntDayToString(6), "Saturday");
    EXPECT_EQ(DM::convertIntDayToString(7), "Out Of Bounds");
    EXPECT_EQ(DM::convertIntDayToString(-1), "Out Of Bounds");
    EXPECT_EQ(DM::convertStringDayToInt("Wednesday"), 3);
    // 9 marks a name that is not found; it lies outside 0 to 6 and cannot be taken for a day.
    EXPECT_EQ(DM::convertStringDayToInt("sunday"), 9);
    // The result is ordered month, day, year although the text begins with the year. Text after
    // the digits of a part, such as 08:30 or x, is dropped.
    EXPECT_EQ(DM::parseDateIntoAmJulianFormat("2016-11-14 08:30"), (std::vector<int>{11, 14, 2016}));
    EXPECT_EQ(DM::parseDateIntoAmJulianFormat("2016 x-3-4"), (std::vector<int>{3, 4, 2016}));
}

TEST(Dates, CountsAndShifts) {
    // The first day is not counted and the last one is: December 30 to January 1 makes 2. Dates in
    // reverse order give 0, not a negative number, so 0 does not prove that two dates are equal.
    // 1000 is the answer for a date that is not real.
    struct Count {
        const char *a, *b;
        int days;
    } counts[] = {
        {"2016-12-30", "2017-01-01", 2},    {"2016-02-28", "2016-03-01", 2},
        {"2100-02-28", "2100-03-01", 1},    {"2017-01-02", "2016-12-30", 0},
        {"0000-00-00", "2017-01-01", 1000}, {"2017-05-05", "2017-05-05", 0},
        {"2016-01-01", "2017-01-01", 366},
    };
    for (const Count& c : counts) EXPECT_EQ(DM::getNumDaysBetween(c.a, c.b), c.days) << c.a << " " << c.b;

    // A count of 0 still rewrites the text, so "2017-1-5" comes back padded. getDBDateFromMinus
    // expects a negative count. From 2016-01-31, 29 days reach February 29 and the thirtieth
    // reaches March 1.
    struct Shift {
        const char* from;
        int count;
        const char* to;
    } plus[] =
        {
            {"2016-12-31", 1, "2017-01-01"},  {"2016-02-28", 1, "2016-02-29"},
            {"2100-02-28", 1, "2100-03-01"},  {"2017-1-5", 0, "2017-01-05"},
            {"2016-01-31", 30, "2016-03-01"},
        },
      minus[] = {
          {"2017-01-01", -1, "2016-12-31"},
          {"2016-03-01", -1, "2016-02-29"},
          {"2100-03-01", -1, "2100-02-28"},
          {"2017-1-5", 0, "2017-01-05"},
      };
    for (const Shift& s : plus) EXPECT_EQ(DM::getDBDateFromPlus(s.from, s.count), s.to) << s.from;
    for (const Shift& s : minus) EXPECT_EQ(DM::getDBDateFromMinus(s.from, s.count), s.to) << s.from;
    // A count of the wrong sign moves nothing.
    EXPECT_EQ(DM::getDBDateFromPlus("2017-01-05", -3), "2017-01-05");
    EXPECT_EQ(DM::getDBDateFromMinus("2017-01-05", 3), "2017-01-05");
}

TEST(Dates, CountLogLines) {
    testkit::LogCapture log;
    DM::getNumDaysBetween("0000-00-00", "2017-01-01");
    DM::getNumDaysBetween("2016-02-01", "2016-03-01");
    DM::getNumDaysBetween("2017-02-01", "2016-03-01");
    auto lines = log.lines();
    // Three lines for each of the three calls. The indexes 2, 5 and 8 hold the last line of each
    // call, which tells its outcome.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "DateManager::getNumDaysBetween(0000-00-00, 2017-01-01)");
    EXPECT_EQ(lines[1], "DateManager::getNumDaysBetween vectors created");
    // The capital R is part of the logged text, and the comparison is exact.
    EXPECT_EQ(lines[2], "DateManageR::getNumDaysBetween date1 month or day is 0! not a real date");
    EXPECT_EQ(lines[5], "DateManager::getNumDaysBetween date1 is a leap year");
    EXPECT_EQ(lines[8], "DateManager::getNumDaysBetween date1 later than date2");
}

TEST(Dates, LeapYears) {
    // 1900 and 2100 divide by 100 but not by 400 and are common years; 2000 divides by 400 and is
    // a leap year. Counting and shifting are both asked, so they must agree on the rule.
    struct Case {
        int year;
        bool leap;
    } cases[] = {{1900, false}, {2000, true}, {2024, true}, {2100, false}, {2023, false}};
    for (const Case& c : cases) {
        std::string feb28 = db(c.year, 2, 28), mar1 = db(c.year, 3, 1);
        EXPECT_EQ(DM::getNumDaysBetween(feb28, mar1), c.leap ? 2 : 1) << c.year;
        EXPECT_EQ(DM::getDBDateFromPlus(feb28, 1), c.leap ? db(c.year, 2, 29) : mar1) << c.year;
        EXPECT_EQ(DM::getDBDateFromMinus(mar1, -1), c.leap ? db(c.year, 2, 29) : feb28) << c.year;
        EXPECT_EQ(DM::getNumDaysBetween(db(c.year, 1, 1), db(c.year + 1, 1, 1)), c.leap ? 366 : 365);
    }
}

TEST(Dates, MonthEnds) {
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (unsigned m = 1; m <= 12; ++m) {
        std::string last = db(2017, m, lengths[m - 1]);
        // December is the one month whose next day also changes the year.
        std::string next = m == 12 ? db(2018, 1, 1) : db(2017, m + 1, 1);
        EXPECT_EQ(DM::getDBDateFromPlus(last, 1), next);
        EXPECT_EQ(DM::getDBDateFromMinus(next, -1), last);
    }
}

// Every day from 1900 to 2100 against <chrono>: stepping, counting, weekday and display form.
TEST(Dates, EveryDayAgainstChrono) {
    QuietLog quiet;
    const chr::sys_days first = chr::year{1900} / 1 / 1, last = chr::year{2100} / 12 / 31;
    const std::string firstDB = db(chr::year_month_day{first});
    std::string prev;
    for (chr::sys_days d = first; d <= last; d += chr::days{1}) {
        chr::year_month_day ymd{d};
        std::string text = db(ymd);
        int y = int(ymd.year());
        int m = int(unsigned(ymd.month())), day = int(unsigned(ymd.day()));
        // Day numbers count from 1970-01-01 as sys_days does, so 1969-12-31 is -1. Asserting ends
        // the sweep at the first wrong day instead of reporting thousands.
        ASSERT_EQ(DM::toDayNumber(y, m, day), d.time_since_epoch().count()) << text;
        int64_t ry;
        int rm, rd;
        DM::fromDayNumber(d.time_since_epoch().count(), ry, rm, rd);
        ASSERT_EQ(db(int(ry), unsigned(rm), unsigned(rd)), text);
        ASSERT_EQ(DM::getDayOfWeek(day, m, y), int(chr::weekday{d}.c_encoding())) << text;
        // prev is empty only on the first day, which has no day before it in the sweep.
        if (!prev.empty()) {
            ASSERT_EQ(DM::getDBDateFromPlus(prev, 1), text);
            ASSERT_EQ(DM::getDBDateFromMinus(text, -1), prev);
        }
        ASSERT_EQ(DM::getNumDaysBetween(firstDB, text), (d - first).count()) << text;
        // The round trip is exact because db pads the day to two digits.
        ASSERT_EQ(DM::formatDateForDB(DM::formatDateForDisplay(text)), text);
        prev = text;
    }
    // A single shift of 73413 days has to land where the sweep's single steps ended.
    EXPECT_EQ(DM::getDBDateFromPlus(firstDB, int((last - first).count())), "2100-12-31");
}

// Dates that do not exist end at once with a fixed answer instead of walking off the tables.
TEST(Dates, InvalidDatesFinishAtOnce) {
    testkit::FixedToday today(2017, 1, 5);
    // Mixes months and days out of range, days that their month lacks, text that is no date, and a
    // month too large for an int.
    const char* bad[] = {"2016-13-01", "2016-00-05", "2017-02-30", "2016-12-32",         "0000-00-00",
                         "",           "garbage",    "2016-04-31", "2016-99999999999-01"};
    for (const char* b : bad) {
        // A new capture for each date, so the "not a real date" line must come from this one and
        // not from an earlier round.
        testkit::LogCapture log;
        EXPECT_EQ(DM::getDBDateFromPlus(b, 5), "0000-00-00") << b;
        EXPECT_EQ(DM::getDBDateFromMinus(b, -5), "0000-00-00") << b;
        int toBad = DM::getNumDaysBetween("2016-01-01", b);  // 0 for the ones that read as earlier
        EXPECT_TRUE(toBad == 1000 || toBad == 0) << b;
        EXPECT_EQ(DM::getNumDaysBetween(b, "2030-01-01"), 1000) << b;
        // The count up to today answers a bad date with 0, not with the 1000 of getNumDaysBetween.
        EXPECT_EQ(DM::getNumDaysFromToToday(b), 0) << b;
        EXPECT_TRUE(log.contains("not a real date")) << b;
        // Nothing is expected of these two results; the calls only have to return.
        DM::getDayOfWeek(1, 13, 2016);
        DM::formatDateDoWMonthDayYear(b);
    }
    // A date after a real one that can never be reached.
    EXPECT_EQ(DM::getNumDaysBetween("2017-02-01", "2017-02-30"), 1000);
    EXPECT_EQ(DM::getDayOfWeek(1, 0, 2017), 0);
    // Far shifts are arithmetic, not walks.
    EXPECT_EQ(DM::getDBDateFromPlus("2016-01-01", INT_MAX), "5881626-07-11");
    // INT_MIN has no positive counterpart in an int, so a change of sign has to be done in a wider
    // type.
    EXPECT_EQ(DM::getDBDateFromMinus("2016-01-01", INT_MIN), "-5877595-06-22");
    // The true count is about 784 billion days, more than an int holds, so the result is capped at
    // INT_MAX.
    EXPECT_EQ(DM::getNumDaysBetween("1-01-01", "2147483647-12-31"), INT_MAX);
}

TEST(Dates, TodayAndComparisons) {
    testkit::FixedToday today(2017, 1, 5);
    testkit::LogCapture log;
    EXPECT_EQ(DM::getTodaysDateDB(), "2017-01-05");
    EXPECT_TRUE(log.contains("Today's date DB (2017-01-05)"));
    EXPECT_EQ(DM::getCurrentYear(), "2017");

    // Today itself does not count as past.
    EXPECT_FALSE(DM::isDateInPast("2017-01-05"));
    EXPECT_TRUE(log.contains("Date is NOT in past"));
    EXPECT_TRUE(DM::isDateInPast("2017-01-04 23:59:59"));
    EXPECT_TRUE(log.contains("Is date in past? 2017-01-04 23:59:59"));
    EXPECT_FALSE(DM::isDateInPast("2018-01-01"));

    EXPECT_EQ(DM::getNumDaysFromToToday("2017-01-05"), 0);
    // A future date gives 0 just as today does, and so does a date that is not real.
    EXPECT_EQ(DM::getNumDaysFromToToday("2017-02-01"), 0);
    EXPECT_EQ(DM::getNumDaysFromToToday("2016-12-05 10:00:00"), 31);
    // 366 and not 365, because the span includes February 29, 2016.
    EXPECT_EQ(DM::getNumDaysFromToToday("2016-01-05"), 366);

    EXPECT_TRUE(DM::isDateLessThanOrEqualTo("2017-01-05", "2017-01-05"));
    EXPECT_FALSE(DM::isDateLessThan("2017-01-05", "2017-01-05"));
    EXPECT_TRUE(DM::isDateLessThan("2016-12-31", "2017-01-01"));
    EXPECT_FALSE(DM::isDateLessThanOrEqualTo("2017-02-01", "2017-01-31"));

    // Moving the held date shows that today is read again for later calls. 2100 has no February
    // 29, so March 1 is one day after February 28.
    today.set(2100, 3, 1);
    EXPECT_EQ(DM::getNumDaysFromToToday("2100-02-28"), 1);
}
