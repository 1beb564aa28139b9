#pragma once
// Slows repeated failed sign-ins, per account and per client address. The first few failures cost
// nothing; after them each further attempt must wait a delay that doubles with every failure up to a
// short cap, so guessing is slow while the real owner is never shut out for long. A success clears the
// account's count; failures older than the forget window no longer count.
//
//   DemoSignInThrottle throttle(limits);
//   if (auto wait = throttle.waitFor(email, address); wait.count() > 0) refuse("try again in ...");
//   ... verify ... ? throttle.succeeded(email) : throttle.failed(email, address);
#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace demo {

struct SignInLimits {
    int freeFailures = 5;                        // failures in a row of one account before any delay
    int freeAddressFailures = 20;                // of one address (many people may share one)
    std::chrono::milliseconds firstDelay{1000};  // the delay after the first failure beyond them
    std::chrono::milliseconds maxDelay{30000};   // the delay never grows past this
    std::chrono::seconds forget{15 * 60};        // a count with no failure this long starts over
};

class DemoSignInThrottle {
  public:
    using Clock = std::chrono::steady_clock;

    explicit DemoSignInThrottle(SignInLimits limits) : limits_(limits) {}

    // How long the next attempt of the account from the address must still wait (zero: go ahead).
    std::chrono::milliseconds waitFor(const std::string& account, const std::string& address);
    void failed(const std::string& account, const std::string& address);
    // Clears the account's count; the address's stays, or signing in to one's own account between
    // guesses at others would wipe it.
    void succeeded(const std::string& account);

  private:
    struct Count {
        int failures = 0;
        Clock::time_point last;
        Clock::time_point allowedAt;
    };
    std::chrono::milliseconds waitLocked(const std::string& key, Clock::time_point now);
    void failLocked(const std::string& key, int freeFailures, Clock::time_point now);
    void pruneLocked(Clock::time_point now);

    SignInLimits limits_;
    std::mutex mutex_;
    std::map<std::string, Count> counts_;  // "a:<account>" and "p:<address>"
};

}  // namespace demo
