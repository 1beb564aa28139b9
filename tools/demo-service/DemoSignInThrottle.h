#pragma once
// Slows repeated failed sign-ins, per account and address together, per client address and per account
// from anywhere. The first few failures cost nothing; after them each further attempt must wait a delay
// that doubles with every failure up to a short cap, so guessing is slow while the real owner is never
// shut out for long. An attempt counts from the moment it begins, before its password is checked: once the
// free failures could be used up by the attempts under way, a further one waits for them to end (a
// password check), so attempts sent together get at most one check per delay. A guesser's count is its
// own: the owner signing in from elsewhere neither waits on it nor clears it. Failures older than the
// forget window no longer count.
//
// A device that signed in to the account before (it shows the device key the service gave it) is counted
// on its own: guessers, from any number of addresses or from the owner's own address, never slow it, and
// it never adds to the account's count.
//
//   DemoSignInThrottle throttle(limits);
//   if (auto wait = throttle.begin(email, address, known); wait.count() > 0) refuse("try again in ...");
//   ... verify ... then throttle.finish(email, address, known, outcome), whatever happened
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace demo {

struct SignInLimits {
    int freeFailures = 5;                        // failures in a row of one account before any delay
    int freeAddressFailures = 20;                // of one address (many people may share one)
    int freeAccountFailures = 10;                // of one account from devices it does not know, anywhere
    std::chrono::milliseconds firstDelay{1000};  // the delay after the first failure beyond them
    std::chrono::milliseconds maxDelay{30000};   // the delay never grows past this
    std::chrono::seconds forget{15 * 60};        // a count with no failure this long starts over
};

class DemoSignInThrottle {
  public:
    using Clock = std::chrono::steady_clock;
    enum class Outcome { Success, WrongPassword, Other };

    explicit DemoSignInThrottle(SignInLimits limits) : limits_(limits) {}

    // Begins an attempt of the account from the address (knownDevice: the account's own key for the
    // device, "" when the device is not one the account knows): zero when it may go on (it is under way
    // until finish), otherwise how long it must still wait (and nothing is counted). May wait for the
    // attempts under way to end first.
    std::chrono::milliseconds begin(const std::string& account, const std::string& address,
                                    const std::string& knownDevice = "");
    // Ends an attempt begun, with the same arguments. A success clears the count of the account from that
    // address (or that known device) only; a wrong password counts against the pair, the address and the
    // account (a known device's only against itself); anything else counts for nothing.
    void finish(const std::string& account, const std::string& address, const std::string& knownDevice,
                Outcome outcome);
    void finish(const std::string& account, const std::string& address, Outcome outcome) {
        finish(account, address, "", outcome);
    }

  private:
    struct Count {
        int failures = 0;
        int underWay = 0;
        Clock::time_point last;
        Clock::time_point allowedAt;
    };
    // The counts an attempt is held to: its key and free failures.
    struct Rule {
        std::string key;
        int freeFailures;
    };
    std::vector<Rule> rulesOf(const std::string& account, const std::string& address,
                              const std::string& knownDevice) const;
    std::chrono::milliseconds waitLocked(const std::string& key, Clock::time_point now);
    void failLocked(const std::string& key, int freeFailures, Clock::time_point now);
    void pruneLocked(Clock::time_point now);

    SignInLimits limits_;
    std::mutex mutex_;
    std::condition_variable ended_;  // an attempt under way ended
    // "a:<account> <address>", "p:<address>", "u:<account>" and "d:<account> <device>"
    std::map<std::string, Count> counts_;
};

}  // namespace demo
