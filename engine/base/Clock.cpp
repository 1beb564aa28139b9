/*
 * Supplies monotonic and wall time from the system clocks or from replaceable sources, with a
 * mutex guarding the sources.
 */
#include "engine/base/Clock.h"

#include <mutex>

namespace engine {
namespace {

std::mutex& clockMutex() {
    static std::mutex m;
    return m;
}
std::function<double()>& monoSource() {
    static std::function<double()> f;
    return f;
}
std::function<Clock::WallTime()>& wallSource() {
    static std::function<Clock::WallTime()> f;
    return f;
}

}  // namespace

double Clock::monotonicSeconds() {
    {
        // The source runs while the lock is held and the mutex isn't recursive, so a source must
        // not call back into Clock functions that lock.
        std::lock_guard<std::mutex> lock(clockMutex());
        if (monoSource())
            return monoSource()();
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Clock::WallTime Clock::wallNow() {
    {
        std::lock_guard<std::mutex> lock(clockMutex());
        if (wallSource())
            return wallSource()();
    }
    return std::chrono::system_clock::now();
}

long Clock::wallSeconds() {
    // The cast drops the fraction: 12.9 seconds becomes 12.
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(wallNow().time_since_epoch()).count());
}

std::tm Clock::localTime(WallTime t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm out{};
    // localtime_r fills the caller's buffer rather than a shared static one.
    localtime_r(&tt, &out);
    return out;
}

void Clock::setMonotonicSource(std::function<double()> source) {
    std::lock_guard<std::mutex> lock(clockMutex());
    // Passing an empty function brings back the steady clock.
    monoSource() = std::move(source);
}

void Clock::setWallSource(std::function<WallTime()> source) {
    std::lock_guard<std::mutex> lock(clockMutex());
    wallSource() = std::move(source);
}

}  // namespace engine
