#include "tools/demo-service/DemoSignInThrottle.h"

#include <algorithm>
#include <cctype>

namespace demo {
namespace {

constexpr size_t kPruneAbove = 10000;  // keeps a flood of made-up names from growing the table for ever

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
    std::lock_guard<std::mutex> lock(mutex_);
    const auto now = Clock::now();
    const std::string pair = accountKey(account, address);
    const std::string place = "p:" + address;
    const auto wait = std::max(waitLocked(pair, now), waitLocked(place, now));
    if (wait.count() > 0)
        return wait;
    pruneLocked(now);
    failLocked(pair, limits_.freeFailures, now);
    failLocked(place, limits_.freeAddressFailures, now);
    return std::chrono::milliseconds(0);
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

void DemoSignInThrottle::takeBackLocked(const std::string& key, int freeFailures) {
    auto it = counts_.find(key);
    if (it == counts_.end())
        return;
    Count& c = it->second;
    c.failures = std::max(0, c.failures - 1);
    // Back within the free failures, the wait this attempt set goes too; beyond them the one set stays.
    if (c.failures <= freeFailures)
        c.allowedAt = Clock::time_point{};
}

void DemoSignInThrottle::succeeded(const std::string& account, const std::string& address) {
    std::lock_guard<std::mutex> lock(mutex_);
    counts_.erase(accountKey(account, address));
    takeBackLocked("p:" + address, limits_.freeAddressFailures);
}

void DemoSignInThrottle::pruneLocked(Clock::time_point now) {
    if (counts_.size() < kPruneAbove)
        return;
    std::erase_if(counts_, [&](const auto& entry) {
        return now - entry.second.last > limits_.forget && entry.second.allowedAt <= now;
    });
}

}  // namespace demo
