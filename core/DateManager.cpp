/*
 * Converts dates between database text, display text and numbers, and does day arithmetic on them.
 * Text goes through splitDate into parts and, for calculations, through parse into a Ymd; shifting
 * a date turns that into a day number, adds the days and writes the result back with formatDB.
 * Comparisons take the three numbers as they come, while the methods that count or shift days
 * check isReal before they use a day number. Nothing is kept between calls, and today is read from
 * the engine's clock.
 */
#include "core/DateManager.h"

#include <climits>
#include <cstdio>

#include "core/StringTools.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace {

constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Weekday shift of each month for getDayOfWeek, with January and February counted as part of the
// year before.
constexpr std::array<int, 12> kMonthOffsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
constexpr const char* kNoDate = "0000-00-00";

bool isNotGiven(const std::string& date) {
    return date == "0000-00-00" || date == "0000-00-00 00:00:00";
}

struct DateParts {
    std::string year, month, day;
};

// Splits at dashes into year, month and day; characters after a third dash are dropped. A space ends
// the walk (only once the day has started when `spaceNeedsDay`); `limit` caps the characters read.
DateParts splitDate(const std::string& date, bool spaceNeedsDay, size_t limit) {
    DateParts parts;
    int dashes = 0;
    for (size_t i = 0; i < date.size() && i < limit; ++i) {
        char c = date[i];
        if (c == '-') {
            ++dashes;
            continue;
        }
        if (c == ' ' && (!spaceNeedsDay || dashes == 2))
            break;
        if (dashes == 0)
            parts.year += c;
        else if (dashes == 1)
            parts.month += c;
        else if (dashes == 2)
            parts.day += c;
    }
    return parts;
}

struct Ymd {
    int year = 0, month = 0, day = 0;
};

// Reorders the parsed {month, day, year} into year, month, day, the order in which compare weighs
// them.
Ymd parse(const std::string& date) {
    std::vector<int> p = DateManager::parseDateIntoAmJulianFormat(date);
    return {p[2], p[0], p[1]};
}

// Gives -1, 0 or 1 and makes no check that the dates exist, so callers that need real dates must
// test them separately.
int compare(const Ymd& a, const Ymd& b) {
    if (a.year != b.year)
        return a.year < b.year ? -1 : 1;
    if (a.month != b.month)
        return a.month < b.month ? -1 : 1;
    if (a.day != b.day)
        return a.day < b.day ? -1 : 1;
    return 0;
}

bool isReal(const Ymd& d) {
    return DateManager::isRealDate(d.month, d.day, d.year);
}

// The year is not padded, so one below 1000 comes out with fewer than four digits. The buffer
// holds the longest possible 64-bit year and two ints.
std::string formatDB(int64_t year, int month, int day) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld-%02d-%02d", static_cast<long long>(year), month, day);
    return buf;
}

Ymd today() {
    // std::tm counts years from 1900 and months from 0.
    std::tm t = engine::Clock::localNow();
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

int clampToInt(int64_t v) {
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// Shared by the plus and minus methods; a negative `days` goes back in time. `op` serves the log
// alone. Because the result is formatted afresh, a time after the date is dropped even when `days`
// is 0.
std::string shift(const char* op, const std::string& date, int64_t days) {
    Ymd d = parse(date);
    if (!isReal(d)) {
        engine::log("DateManager::%s %s is not a real date", op, date.c_str());
        return kNoDate;
    }
    int64_t year;
    int month, day;
    DateManager::fromDayNumber(DateManager::toDayNumber(d.year, d.month, d.day) + days, year, month, day);
    return formatDB(year, month, day);
}

}  // namespace

bool DateManager::isLeapYear(int64_t year) {
    // 2016 and 2000 are leap years, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateManager::daysInMonth(int month, int64_t year) {
    // Returning 0 keeps a bad month from indexing outside the table.
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && isLeapYear(year))
        return 29;
    return kMonthLengths[static_cast<size_t>(month - 1)];
}

bool DateManager::isRealDate(int month, int day, int year) {
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(month, year);
}

// Civil-calendar day numbers (proleptic Gregorian), after H. Hinnant's days_from_civil.
int64_t DateManager::toDayNumber(int64_t year, int month, int day) {
    // The year is taken to start in March, which puts the leap day at its very end, so January and
    // February belong to the year before.
    year -= month <= 2;
    // Division rounds towards zero, so negative years are moved down first to land in the right
    // 400-year block.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    const int64_t mp = (month + 9) % 12;
    // (153 * mp + 2) / 5 is the number of days before the month, counted from March: 0, 31, 61 and
    // so on.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 moves day 0 to 1970-01-01. That date gives era 4, yoe
    // 369 and doy 306, so doe is 135080 and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// Undoes toDayNumber step by step, so the two must change together. Day 0 gives era 4, doe 135080,
// yoe 369, doy 306 and mp 10, which is 1970-01-01.
void DateManager::fromDayNumber(int64_t z, int64_t& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take the leap days out, so that dividing by 365 gives the right year on the
    // last day of a leap year too.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted in the year before, so the year is moved on again.
    year = yoe + era * 400 + (month <= 2);
}

int DateManager::getDayOfWeek(int day, int month, int year) {
    if (month < 1 || month > 12) {
        engine::log("DateManager::getDayOfWeek month %d out of range", month);
        // The same value as Sunday, so the caller cannot tell a bad month from the result.
        return 0;
    }
    int64_t y = static_cast<int64_t>(year) - (month < 3 ? 1 : 0);
    // For 2017-01-01, y is 2016 and the sum is 2016 + 504 - 20 + 5 + 0 + 1 = 2506, which divides
    // by 7 exactly: a Sunday.
    int64_t w = (y + y / 4 - y / 100 + y / 400 + kMonthOffsets[static_cast<size_t>(month - 1)] + day) % 7;
    // Truncating division goes wrong for years before 0; keep the weekday in 0..6 there too.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string DateManager::convertIntDayToString(int weekday) {
    if (weekday < 0 || weekday > 6)
        return "Out Of Bounds";
    return kDayNames[static_cast<size_t>(weekday)];
}

int DateManager::convertStringDayToInt(const std::string& name) {
    for (size_t i = 0; i < kDayNames.size(); ++i) {
        if (name == kDayNames[i])
            return static_cast<int>(i);
    }
    // Outside 0..6, so it cannot be taken for a weekday. The comparison is exact, capitals
    // included.
    return 9;
}

std::string DateManager::getMonthNameForNum(int month) {
    // An out-of-range month falls back to January, as an unknown name does in getMonthNumforName.
    if (month < 1 || month > 12)
        return moNames[0];
    return moNames[static_cast<size_t>(month - 1)];
}

std::string DateManager::getMonthNumforName(const std::string& name) {
    for (size_t i = 0; i < moNames.size(); ++i) {
        if (name == moNames[i]) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(i + 1));
            return buf;
        }
    }
    return "01";
}

std::string DateManager::getCurrentYear() {
    return std::to_string(today().year);
}

std::string DateManager::getTodaysDateDB() {
    // The clock is read once, so the three parts belong to the same day even around midnight.
    Ymd t = today();
    char month[8], day[8];
    std::snprintf(month, sizeof month, "%02d", t.month);
    std::snprintf(day, sizeof day, "%02d", t.day);
    std::string year = std::to_string(t.year);
    engine::log("Today's date DB (%s-%s-%s)", year.c_str(), month, day);
    return year + "-" + month + "-" + day;
}

std::vector<int> DateManager::parseDateIntoAmJulianFormat(const std::string& date) {
    DateParts p = splitDate(date, true, std::string::npos);
    return {StringTools::toInt(p.month), StringTools::toInt(p.day), StringTools::toInt(p.year)};
}

std::string DateManager::formatDateForDisplay(const std::string& date) {
    if (isNotGiven(date))
        return "Not Given";
    // Ten characters are exactly a date with a four-digit year, so a time after it is cut off. The
    // day stays text and keeps its zero: "2017-01-01" becomes "January 01, 2017".
    DateParts p = splitDate(date, false, 10);
    return getMonthNameForNum(StringTools::toInt(p.month)) + " " + p.day + ", " + p.year;
}

std::string DateManager::formatDateForDisplayDropYear(const std::string& date) {
    std::string display = formatDateForDisplay(date);
    std::string year = std::to_string(parse(date).year);
    size_t at = display.find(year);
    if (at == std::string::npos || at < 2)
        return display;
    // Cuts the comma and space before the year as well: in "November 14, 2016" the year is at 13,
    // so 11 characters remain. "Not Given" has no digits and is returned whole above.
    return display.substr(0, at - 2);
}

std::string DateManager::formatDateForDisplaySeparator(const std::string& date,
                                                       const std::string& separator) {
    if (isNotGiven(date))
        return "Not Given";
    DateParts p = splitDate(date, false, std::string::npos);
    // Drops the first two digits of the year: "2016-11-14" with "/" gives "11/14/16". A year of
    // two characters or fewer leaves this part empty.
    std::string shortYear = p.year.size() > 2 ? p.year.substr(2) : std::string();
    return p.month + separator + p.day + separator + shortYear;
}

// Reverses formatDateForDisplay: text before the first space is the month, text up to the comma
// the day, the rest the year. "November 14, 2016" gives "2016-11-14". The day is copied without
// padding.
std::string DateManager::formatDateForDB(const std::string& displayDate) {
    std::string month, day, year;
    int spaces = 0, commas = 0;
    for (char c : displayDate) {
        if (c == ' ') {
            ++spaces;
        } else if (c == ',') {
            ++commas;
        } else if (spaces == 0) {
            month += c;
        } else if (commas == 0) {
            day += c;
        } else {
            year += c;
        }
    }
    return year + "-" + getMonthNumforName(month) + "-" + day;
}

// The day goes through a number here and loses its leading zero: "2017-01-01" gives "Sun, January
// 1, 2017".
std::string DateManager::formatDateDoWMonthDayYear(const std::string& date) {
    Ymd d = parse(date);
    std::string weekday = convertIntDayToString(getDayOfWeek(d.day, d.month, d.year)).substr(0, 3);
    return weekday + ", " + getMonthNameForNum(d.month) + " " + std::to_string(d.day) + ", " +
           std::to_string(d.year);
}

int DateManager::getNumDaysBetween(const std::string& date1, const std::string& date2) {
    engine::log("DateManager::getNumDaysBetween(%s, %s)", date1.c_str(), date2.c_str());
    Ymd a = parse(date1), b = parse(date2);
    engine::log("DateManager::getNumDaysBetween vectors created");
    if (a.month == 0 || a.day == 0) {
        engine::log("DateManageR::getNumDaysBetween date1 month or day is 0! not a real date");
        return 1000;
    }
    // Tested before isReal, so a later first date gives 0 even when one of the two does not exist.
    if (compare(a, b) > 0) {
        engine::log("DateManager::getNumDaysBetween date1 later than date2");
        return 0;
    }
    // Counting towards a day that does not exist would never arrive.
    if (!isReal(a) || !isReal(b)) {
        engine::log("DateManager::getNumDaysBetween %s is not a real date",
                    (isReal(a) ? date2 : date1).c_str());
        return 1000;
    }
    if (isLeapYear(a.year))
        engine::log("DateManager::getNumDaysBetween date1 is a leap year");
    return clampToInt(toDayNumber(b.year, b.month, b.day) - toDayNumber(a.year, a.month, a.day));
}

int DateManager::getNumDaysFromToToday(const std::string& date) {
    Ymd now = today(), d = parse(date);
    // Future dates leave here, before the check that they are real.
    if (compare(d, now) >= 0)
        return 0;
    if (!isReal(d)) {
        engine::log("DateManager::getNumDaysFromToToday %s is not a real date", date.c_str());
        return 0;
    }
    return clampToInt(toDayNumber(now.year, now.month, now.day) - toDayNumber(d.year, d.month, d.day));
}

std::string DateManager::getDBDateFromPlus(const std::string& date, int count) {
    // A negative count has nothing to count down.
    return shift("getDBDateFromPlus", date, count > 0 ? count : 0);
}

std::string DateManager::getDBDateFromMinus(const std::string& date, int count) {
    return shift("getDBDateFromMinus", date, count < 0 ? count : 0);
}

bool DateManager::isDateInPast(const std::string& date) {
    engine::log("Is date in past? %s", date.c_str());
    // Today itself is not in the past. Both sides go through parse, so a time after the date plays
    // no part.
    Ymd now = parse(getTodaysDateDB()), d = parse(date);
    bool past = compare(d, now) < 0;
    engine::log(past ? "Date is in past" : "Date is NOT in past");
    return past;
}

bool DateManager::isDateLessThan(const std::string& a, const std::string& b) {
    return compare(parse(a), parse(b)) < 0;
}

bool DateManager::isDateLessThanOrEqualTo(const std::string& a, const std::string& b) {
    return compare(parse(a), parse(b)) <= 0;
}
