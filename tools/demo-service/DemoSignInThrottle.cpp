#include "tools/demo-service/DemoSignInThrottle.h"

#include <algorithm>
#include <cctype>

namespace demo {
namespace {

constexpr size_t kPruneAbove = 10000;  // keeps a flood of made-up names from growing the table for ever
// The longest an attempt waits for those under way before it (each a password check) to end.
constexpr std::chrono::seconds kLongestQueue{10};

std::string accountKey(const std::string& account, const std::string& address) {
    std::string key = "a:";
    for (char c : account) key += char(std::tolower(static_cast<unsigned char>(c)));
    return key + " " + address;
}

}  // namespace

std::chrono::milliseconds DemoSignInThrottle::waitLocked(const std::string& key, Clock::time_point now) {
    auto it = counts_.find(key);
    if (it == counts_.end() || it->second.allowedAt <= now)
        return std::chrono::milliseconds(0);
    return std::chrono::ceil<std::chrono::milliseconds>(it->second.allowedAt - now);
}

std::chrono::milliseconds DemoSignInThrottle::begin(const std::string& account, const std::string& address) {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::string pair = accountKey(account, address);
    const std::string place = "p:" + address;
    // Never waits for ever: past this, the attempt is told to come back.
    const auto giveUp = Clock::now() + kLongestQueue;
    for (;;) {
        const auto now = Clock::now();
        const auto wait = std::max(waitLocked(pair, now), waitLocked(place, now));
        if (wait.count() > 0)
            return wait;
        pruneLocked(now);
        Count& p = counts_[pair];
        Count& a = counts_[place];
        const bool free = p.failures + p.underWay < limits_.freeFailures &&
                          a.failures + a.underWay < limits_.freeAddressFailures;
        if (free || (p.underWay == 0 && a.underWay == 0)) {
            ++p.underWay;
            ++a.underWay;
            return std::chrono::milliseconds(0);
        }
        if (now >= giveUp)
            return limits_.firstDelay;
        ended_.wait_until(lock, giveUp);
    }
}

void DemoSignInThrottle::finish(const std::string& account, const std::string& address, Outcome outcome) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto now = Clock::now();
        const std::string pair = accountKey(account, address);
        const std::string place = "p:" + address;
        for (const std::string* key : {&pair, &place}) {
            auto it = counts_.find(*key);
            if (it != counts_.end() && it->second.underWay > 0)
                --it->second.underWay;
        }
        if (outcome == Outcome::Success) {
            Count& p = counts_[pair];
            p.failures = 0;
            p.allowedAt = {};
            if (p.underWay == 0)
                counts_.erase(pair);
        } else if (outcome == Outcome::WrongPassword) {
            failLocked(pair, limits_.freeFailures, now);
            failLocked(place, limits_.freeAddressFailures, now);
        }
    }
    ended_.notify_all();
}

void DemoSignInThrottle::failLocked(const std::string& key, int freeFailures, Clock::time_point now) {
    Count& c = counts_[key];
    if (c.failures > 0 && now - c.last > limits_.forget)
        c = Count{};
    c.last = now;
    ++c.failures;
    const int beyond = c.failures - freeFailures;
    if (beyond <= 0)
        return;
    auto delay = limits_.firstDelay;
    for (int i = 1; i < beyond && delay < limits_.maxDelay; ++i) delay *= 2;
    c.allowedAt = now + std::min(delay, limits_.maxDelay);
}

void DemoSignInThrottle::pruneLocked(Clock::time_point now) {
    if (counts_.size() < kPruneAbove)
        return;
    std::erase_if(counts_, [&](const auto& entry) {
        return entry.second.underWay == 0 && now - entry.second.last > limits_.forget &&
               entry.second.allowedAt <= now;
    });
}

}  // namespace demo
