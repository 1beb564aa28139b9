#pragma once
#include <chrono>
#include <ctime>
#include <functional>

namespace engine {

// Monotonic and wall clocks, both replaceable so tests can fix "now".
class Clock {
  public:
    using WallTime = std::chrono::system_clock::time_point;

    static double monotonicSeconds();
    static WallTime wallNow();
    // The wall clock in whole seconds since the epoch, as time() gives it.
    static long wallSeconds();
    // Local calendar time of a wall time (the process time zone).
    static std::tm localTime(WallTime t);
    static std::tm localNow() { return localTime(wallNow()); }

    // An empty function restores the real clock.
    static void setMonotonicSource(std::function<double()> source);
    static void setWallSource(std::function<WallTime()> source);
};

}  // namespace engine
