#pragma once
// Slows repeated failed sign-ins, per account and address together and per client address. The first few
// failures cost nothing; after them each further attempt must wait a delay that doubles with every
// failure up to a short cap, so guessing is slow while the real owner is never shut out for long. An
// attempt counts from the moment it begins, before its password is checked: once the free failures could
// be used up by the attempts under way, a further one waits for them to end (a password check), so
// attempts sent together get at most one check per delay. A guesser's count is its own: the owner signing
// in from elsewhere neither waits on it nor clears it. Failures older than the forget window no longer
// count.
//
//   DemoSignInThrottle throttle(limits);
//   if (auto wait = throttle.begin(email, address); wait.count() > 0) refuse("try again in ...");
//   ... verify ... then throttle.finish(email, address, outcome), whatever happened
#include <chrono>
#include <condition_variable>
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
    enum class Outcome { Success, WrongPassword, Other };

    explicit DemoSignInThrottle(SignInLimits limits) : limits_(limits) {}

    // Begins an attempt of the account from the address: zero when it may go on (it is under way until
    // finish), otherwise how long it must still wait (and nothing is counted). May wait for the attempts
    // under way to end first.
    std::chrono::milliseconds begin(const std::string& account, const std::string& address);
    // Ends an attempt begun. A success clears the count of the account from that address only; a wrong
    // password counts against the pair and the address; anything else counts for nothing.
    void finish(const std::string& account, const std::string& address, Outcome outcome);

  private:
    struct Count {
        int failures = 0;
        int underWay = 0;
        Clock::time_point last;
        Clock::time_point allowedAt;
    };
    std::chrono::milliseconds waitLocked(const std::string& key, Clock::time_point now);
    void failLocked(const std::string& key, int freeFailures, Clock::time_point now);
    void pruneLocked(Clock::time_point now);

    SignInLimits limits_;
    std::mutex mutex_;
    std::condition_variable ended_;        // an attempt under way ended
    std::map<std::string, Count> counts_;  // "a:<account> <address>" and "p:<address>"
};

}  // namespace demo
