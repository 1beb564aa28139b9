#pragma once
#include <chrono>

namespace testkit {

// Pins the engine's wall clock to local noon of the given day (or the given local hour and minute)
// while alive, so "today" and the time of day are known.
class FixedToday {
  public:
    FixedToday(int year, int month, int day, int hour = 12, int minute = 0);
    ~FixedToday();
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

    // Moves the pinned clock to another day (and local time).
    void set(int year, int month, int day, int hour = 12, int minute = 0);
    // Moves the pinned clock on by whole seconds (for code that counts whole wall-clock seconds).
    void advanceSeconds(int seconds);

  private:
    std::chrono::system_clock::time_point when_;
};

}  // namespace testkit
