#include "support/FixedToday.h"

#include <ctime>

#include "engine/base/Clock.h"

namespace testkit {

FixedToday::FixedToday(int year, int month, int day) {
    set(year, month, day);
}

FixedToday::~FixedToday() {
    engine::Clock::setWallSource({});
}

void FixedToday::set(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    when_ = std::chrono::system_clock::from_time_t(std::mktime(&t));
    engine::Clock::setWallSource([this] { return when_; });
}

void FixedToday::advanceSeconds(int seconds) {
    when_ += std::chrono::seconds(seconds);
}

}  // namespace testkit
