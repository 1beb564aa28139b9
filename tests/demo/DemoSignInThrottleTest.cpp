// The slowing of failed sign-ins on its own: attempts that arrive together, and the owner and a guesser
// at the same account from two addresses.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tools/demo-service/DemoSignInThrottle.h"

namespace {

using namespace std::chrono_literals;

// Waits long enough that none passes during a test, however slow the machine.
demo::SignInLimits longWaits() {
    demo::SignInLimits limits;
    limits.freeFailures = 3;
    limits.freeAddressFailures = 100;
    limits.firstDelay = 60s;
    limits.maxDelay = 120s;
    return limits;
}

}  // namespace

TEST(DemoSignInThrottle, AttemptsArrivingTogetherGetTheFreeChecksAndOneMore) {
    demo::DemoSignInThrottle throttle(longWaits());
    constexpr int kThreads = 16;
    std::atomic<int> checked{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> guessers;
    for (int i = 0; i < kThreads; ++i) {
        guessers.emplace_back([&] {
            while (!go) std::this_thread::yield();
            for (int n = 0; n < 4; ++n) {
                if (throttle.begin("owner@example.com", "10.0.0.9").count() == 0)
                    ++checked;  // a wrong password: nothing more to report
            }
        });
    }
    go = true;
    for (auto& t : guessers) t.join();
    EXPECT_EQ(checked.load(), 3 + 1) << "64 guesses at once: the free ones, then one per wait";
}

TEST(DemoSignInThrottle, AGuesserFromAnotherAddressNeitherKeepsTheOwnerOutNorIsClearedByTheOwner) {
    demo::DemoSignInThrottle throttle(longWaits());
    const std::string owner = "owner@example.com";
    for (int i = 0; i < 10; ++i) throttle.begin(owner, "10.0.0.9");
    EXPECT_GT(throttle.begin(owner, "10.0.0.9").count(), 0) << "the guesser waits";

    // The owner, at home, is let in at once, every time.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(throttle.begin(owner, "192.168.1.20").count(), 0) << i;
        throttle.succeeded(owner, "192.168.1.20");
    }
    EXPECT_GT(throttle.begin(owner, "10.0.0.9").count(), 0) << "the owner's success left the guesser's count";
    // Another account from the guesser's address is its own count too (below the address's share).
    EXPECT_EQ(throttle.begin("other@example.com", "10.0.0.9").count(), 0);
}

TEST(DemoSignInThrottle, SuccessesDoNotAddUpAgainstAnAddress) {
    auto limits = longWaits();
    limits.freeAddressFailures = 2;
    demo::DemoSignInThrottle throttle(limits);
    // A family signing in many times from one address is never slowed by its own successes.
    for (int i = 0; i < 20; ++i) {
        const std::string account = "parent" + std::to_string(i % 3) + "@example.com";
        ASSERT_EQ(throttle.begin(account, "10.0.0.5").count(), 0) << i;
        throttle.succeeded(account, "10.0.0.5");
    }
    // Failures do: past the address's free ones, any account from it waits.
    for (int i = 0; i < 3; ++i) throttle.begin("guess" + std::to_string(i) + "@example.com", "10.0.0.5");
    EXPECT_GT(throttle.begin("parent0@example.com", "10.0.0.5").count(), 0);
}
