// The slowing of failed sign-ins on its own: attempts that arrive together, and the owner and a guesser
// at the same account from two addresses.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tools/demo-service/DemoSignInThrottle.h"

namespace {

using namespace std::chrono_literals;
using Outcome = demo::DemoSignInThrottle::Outcome;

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
                if (throttle.begin("owner@example.com", "10.0.0.9").count() > 0)
                    continue;
                ++checked;
                std::this_thread::sleep_for(2ms);  // the password check
                throttle.finish("owner@example.com", "10.0.0.9", Outcome::WrongPassword);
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
    for (int i = 0; i < 10; ++i) {
        if (throttle.begin(owner, "10.0.0.9").count() == 0)
            throttle.finish(owner, "10.0.0.9", Outcome::WrongPassword);
    }
    EXPECT_GT(throttle.begin(owner, "10.0.0.9").count(), 0) << "the guesser waits";

    // The owner, at home, is let in at once, every time.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(throttle.begin(owner, "192.168.1.20").count(), 0) << i;
        throttle.finish(owner, "192.168.1.20", Outcome::Success);
    }
    EXPECT_GT(throttle.begin(owner, "10.0.0.9").count(), 0) << "the owner's success left the guesser's count";
    // Another account from the guesser's address is its own count too (below the address's share).
    EXPECT_EQ(throttle.begin("other@example.com", "10.0.0.9").count(), 0);
    throttle.finish("other@example.com", "10.0.0.9", Outcome::Other);
}

TEST(DemoSignInThrottle, SignInsArrivingTogetherAreAllLetInWhenTheyAreRight) {
    demo::DemoSignInThrottle throttle(longWaits());
    std::atomic<int> refused{0};
    std::vector<std::thread> devices;
    for (int i = 0; i < 16; ++i) {
        devices.emplace_back([&] {
            if (throttle.begin("owner@example.com", "10.0.0.9").count() > 0) {
                ++refused;
                return;
            }
            std::this_thread::sleep_for(2ms);
            throttle.finish("owner@example.com", "10.0.0.9", Outcome::Success);
        });
    }
    for (auto& t : devices) t.join();
    EXPECT_EQ(refused.load(), 0) << "past the free ones they wait their turn, and are let in";
}

TEST(DemoSignInThrottle, SuccessesDoNotAddUpAgainstAnAddress) {
    auto limits = longWaits();
    limits.freeAddressFailures = 2;
    demo::DemoSignInThrottle throttle(limits);
    // A family signing in many times from one address is never slowed by its own successes.
    for (int i = 0; i < 20; ++i) {
        const std::string account = "parent" + std::to_string(i % 3) + "@example.com";
        ASSERT_EQ(throttle.begin(account, "10.0.0.5").count(), 0) << i;
        throttle.finish(account, "10.0.0.5", Outcome::Success);
    }
    // Failures do: past the address's free ones, any account from it waits.
    for (int i = 0; i < 3; ++i) {
        const std::string guess = "guess" + std::to_string(i) + "@example.com";
        ASSERT_EQ(throttle.begin(guess, "10.0.0.5").count(), 0);
        throttle.finish(guess, "10.0.0.5", Outcome::WrongPassword);
    }
    EXPECT_GT(throttle.begin("parent0@example.com", "10.0.0.5").count(), 0);
}

// Guessing one account from many addresses: the account's own count bounds the password checks however
// many addresses take part, while the owner's device, known to the account, is let in at once throughout,
// even from the guessers' own address.
TEST(DemoSignInThrottle, GuessersFromManyAddressesGetBoundedChecksAndNeverSlowAKnownDevice) {
    const std::string owner = "owner@example.com";
    for (int addresses : {1, 16, 256}) {
        SCOPED_TRACE(std::to_string(addresses) + " addresses");
        demo::SignInLimits limits = longWaits();
        limits.freeAccountFailures = 10;
        demo::DemoSignInThrottle throttle(limits);
        int checked = 0;
        for (int round = 0; round < 8; ++round) {
            for (int a = 0; a < addresses; ++a) {
                const std::string address =
                    "127.0." + std::to_string(a / 250) + "." + std::to_string(1 + a % 250);
                if (throttle.begin(owner, address).count() > 0)
                    continue;
                ++checked;
                throttle.finish(owner, address, Outcome::WrongPassword);
            }
            // The owner, on the device the account knows, shares the first guesser's address.
            ASSERT_EQ(throttle.begin(owner, "127.0.0.1", "device-hash").count(), 0) << round;
            throttle.finish(owner, "127.0.0.1", "device-hash", Outcome::Success);
        }
        // One address: its pair's free failures and one more; many: the account's, and one more.
        const int bound = addresses == 1 ? limits.freeFailures + 1 : limits.freeAccountFailures + 1;
        EXPECT_LE(checked, bound);
        EXPECT_GE(checked, limits.freeFailures);
        // A device the account does not know waits like any guesser once the account's count is used up.
        if (addresses > 1)
            EXPECT_GT(throttle.begin(owner, "192.168.1.20").count(), 0);
    }
}

// A known device's own failures count against it alone, and its success clears only its own count.
TEST(DemoSignInThrottle, AKnownDeviceIsSlowedByItsOwnFailuresOnly) {
    demo::DemoSignInThrottle throttle(longWaits());
    const std::string owner = "owner@example.com";
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(throttle.begin(owner, "127.0.0.1", "kitchen-tablet").count(), 0) << i;
        throttle.finish(owner, "127.0.0.1", "kitchen-tablet", Outcome::WrongPassword);
    }
    EXPECT_GT(throttle.begin(owner, "127.0.0.1", "kitchen-tablet").count(), 0) << "its own slips slow it";
    EXPECT_EQ(throttle.begin(owner, "127.0.0.1", "phone").count(), 0) << "another known device is its own";
    throttle.finish(owner, "127.0.0.1", "phone", Outcome::Success);
    EXPECT_EQ(throttle.begin(owner, "127.0.0.1").count(), 0) << "nor do they count against the account";
    throttle.finish(owner, "127.0.0.1", Outcome::Other);
}
