#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Date forms and day arithmetic. Dates travel as DB dates, "%d-%02d-%02d" (year, month, day);
// "0000-00-00" and "0000-00-00 00:00:00" mean no date. Today comes from the engine's wall clock.
// Stateless: safe on any thread.
class DateManager {
  public:
    DateManager() = delete;

    static constexpr std::array<const char*, 12> moNames = {"January",   "February", "March",    "April",
                                                            "May",       "June",     "July",     "August",
                                                            "September", "October",  "November", "December"};

    // 0 = Sunday .. 6 = Saturday.
    static int getDayOfWeek(int day, int month, int year);
    static std::string convertIntDayToString(int weekday);
    static int convertStringDayToInt(const std::string& name);
    static std::string getMonthNameForNum(int month);
    static std::string getMonthNumforName(const std::string& name);

    static std::string getCurrentYear();
    static std::string getTodaysDateDB();

    // {month, day, year}.
    static std::vector<int> parseDateIntoAmJulianFormat(const std::string& date);

    static std::string formatDateForDisplay(const std::string& date);
    static std::string formatDateForDisplayDropYear(const std::string& date);
    static std::string formatDateForDisplaySeparator(const std::string& date, const std::string& separator);
    static std::string formatDateForDB(const std::string& displayDate);
    static std::string formatDateDoWMonthDayYear(const std::string& date);

    // Days from the first date to the second; 0 when the first is later, 1000 when a date is not real.
    static int getNumDaysBetween(const std::string& date1, const std::string& date2);
    // Days from the date up to today; 0 when the date is today or later, or not a real date.
    static int getNumDaysFromToToday(const std::string& date);
    // The date `count` days later (count >= 0) / `-count` days earlier (count <= 0).
    // A date that is not real gives "0000-00-00".
    static std::string getDBDateFromPlus(const std::string& date, int count);
    static std::string getDBDateFromMinus(const std::string& date, int count);

    static bool isDateInPast(const std::string& date);
    static bool isDateLessThan(const std::string& a, const std::string& b);
    static bool isDateLessThanOrEqualTo(const std::string& a, const std::string& b);

    // Gregorian calendar rules shared by the operations above.
    static bool isLeapYear(int64_t year);
    static int daysInMonth(int month, int64_t year);
    static bool isRealDate(int month, int day, int year);
    // Days since 1970-01-01 of a real date, and back.
    static int64_t toDayNumber(int64_t year, int month, int day);
    static void fromDayNumber(int64_t dayNumber, int64_t& year, int& month, int& day);
};
