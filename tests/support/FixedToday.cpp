/*
 * Turns a local date and time into the time point the engine's wall clock reads.
 */
#include "support/FixedToday.h"

#include <ctime>

#include "engine/base/Clock.h"

namespace testkit {

FixedToday::FixedToday(int year, int month, int day, int hour, int minute) {
    set(year, month, day, hour, minute);
}

FixedToday::~FixedToday() {
    engine::Clock::setWallSource({});
}

void FixedToday::set(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // Negative leaves mktime to work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    when_ = std::chrono::system_clock::from_time_t(std::mktime(&t));
    // The source reads when_ through this at each call, so advanceSeconds needs no reinstall.
    engine::Clock::setWallSource([this] { return when_; });
}

void FixedToday::advanceSeconds(int seconds) {
    when_ += std::chrono::seconds(seconds);
}

}  // namespace testkit
