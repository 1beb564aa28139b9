/*
 * Every attempt maps to one or three keyed counts in a single map under one mutex. begin either
 * returns a wait or reserves a place in each count by raising underWay; finish gives the places
 * back, records the outcome and wakes the attempts queued in begin. finish therefore belongs only
 * to a begin that returned zero, with the same arguments. The functions ending in Locked expect
 * the mutex to be held.
 */
#include "tools/demo-service/DemoSignInThrottle.h"

#include <algorithm>
#include <cctype>

namespace demo {
namespace {

constexpr size_t kPruneAbove = 10000;  // keeps a flood of made-up names from growing the table for ever
// The longest an attempt waits for those under way before it (each a password check) to end.
constexpr std::chrono::seconds kLongestQueue{10};

std::string lowered(const std::string& text) {
    std::string out;
    for (char c : text) out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::chrono::milliseconds DemoSignInThrottle::waitLocked(const std::string& key, Clock::time_point now) {
    auto it = counts_.find(key);
    if (it == counts_.end() || it->second.allowedAt <= now)
        return std::chrono::milliseconds(0);
    // Rounded up, so that 0.4 ms left is reported as 1 ms and not as zero, which begin takes as
    // leave to go on.
    return std::chrono::ceil<std::chrono::milliseconds>(it->second.allowedAt - now);
}

std::vector<DemoSignInThrottle::Rule> DemoSignInThrottle::rulesOf(const std::string& account,
                                                                  const std::string& address,
                                                                  const std::string& knownDevice) const {
    const std::string name = lowered(account);
    if (!knownDevice.empty())
        return {{"d:" + name + " " + knownDevice, limits_.freeFailures}};
    // The pair's key must stay first: finish clears rules.front() on a success.
    return {{"a:" + name + " " + address, limits_.freeFailures},
            {"p:" + address, limits_.freeAddressFailures},
            {"u:" + name, limits_.freeAccountFailures}};
}

std::chrono::milliseconds DemoSignInThrottle::begin(const std::string& account, const std::string& address,
                                                    const std::string& knownDevice) {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::vector<Rule> rules = rulesOf(account, address, knownDevice);
    // Never waits for ever: past this, the attempt is told to come back.
    const auto giveUp = Clock::now() + kLongestQueue;
    for (;;) {
        // Read afresh each round, as a failure recorded during the sleep may have set a new delay.
        const auto now = Clock::now();
        auto wait = std::chrono::milliseconds(0);
        for (const Rule& rule : rules) wait = std::max(wait, waitLocked(rule.key, now));
        if (wait.count() > 0)
            return wait;
        // Pruning comes before the lookups below, since a count they create has no attempt under
        // way yet and could pass for a stale one.
        pruneLocked(now);
        bool free = true, alone = true;
        for (const Rule& rule : rules) {
            const Count& c = counts_[rule.key];
            // Attempts under way are reckoned as failures to come: with 5 free, 3 failures and 1
            // under way let another start, 3 and 2 do not.
            free = free && c.failures + c.underWay < rule.freeFailures;
            alone = alone && c.underWay == 0;
        }
        // With the free failures spent, an attempt still goes on when none of its counts has
        // another under way.
        if (free || alone) {
            for (const Rule& rule : rules) ++counts_[rule.key].underWay;
            return std::chrono::milliseconds(0);
        }
        if (now >= giveUp)
            return limits_.firstDelay;
        // The wait releases the mutex, without which finish could not lower underWay; a spurious
        // wake-up just repeats the checks.
        ended_.wait_until(lock, giveUp);
    }
}

void DemoSignInThrottle::finish(const std::string& account, const std::string& address,
                                const std::string& knownDevice, Outcome outcome) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto now = Clock::now();
        const std::vector<Rule> rules = rulesOf(account, address, knownDevice);
        for (const Rule& rule : rules) {
            auto it = counts_.find(rule.key);
            if (it != counts_.end() && it->second.underWay > 0)
                --it->second.underWay;
        }
        if (outcome == Outcome::Success) {
            // Only the attempt's own place is cleared: the account's count from elsewhere stands.
            Count& own = counts_[rules.front().key];
            own.failures = 0;
            own.allowedAt = {};
            // While others with this key are under way the entry stays, or begin would lose sight
            // of them.
            if (own.underWay == 0)
                counts_.erase(rules.front().key);
        } else if (outcome == Outcome::WrongPassword) {
            for (const Rule& rule : rules) failLocked(rule.key, rule.freeFailures, now);
        }
    }
    // Waiters on different keys share this one condition, so all are woken to check their own.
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
    // With 5 free failures, a 1 s first delay and a 30 s cap, the 6th failure gives 1 s, the 7th 2
    // s, and the 11th reaches 32 s and is cut to 30 s. Stopping at the cap also keeps the doubling
    // from overflowing.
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
