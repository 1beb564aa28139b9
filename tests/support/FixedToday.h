#pragma once
#include <chrono>

namespace testkit {

// Pins the engine's wall clock to local noon of the given day while alive, so "today" is known.
class FixedToday {
  public:
    FixedToday(int year, int month, int day);
    ~FixedToday();
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

    // Moves the pinned clock to another day.
    void set(int year, int month, int day);
    // Moves the pinned clock on by whole seconds (for code that counts whole wall-clock seconds).
    void advanceSeconds(int seconds);

  private:
    std::chrono::system_clock::time_point when_;
};

}  // namespace testkit
