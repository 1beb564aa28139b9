// Guessing passwords, stale sign-ins and impossible input: each refused with the error envelope, and the
// database left as it was.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "DemoFixture.h"
#include "core/FormEncode.h"
#include "tools/demo-service/DemoRefusals.h"

using namespace demotest;

namespace {

class DemoAbuse : public DemoFixture {
  protected:
    void SetUp() override {
        // Short delays, so the owner's wait can be sat out in a test; long ones where no wait may pass
        // during a test, however slow the machine.
        signInLimits.freeFailures = 3;
        signInLimits.freeAddressFailures = 6;
        signInLimits.firstDelay = std::chrono::milliseconds(longWaits ? 60000 : 300);
        signInLimits.maxDelay = std::chrono::milliseconds(longWaits ? 120000 : 400);
        DemoFixture::SetUp();
        login = signInRecord();
        ASSERT_TRUE(login);
        auth = "&userid=" + login->userid + "&token=" + login->token;
    }

    // The answer's status word and code.
    std::pair<std::string, std::string> send(const std::string& body) {
        auto [status, text] = post(body);
        nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
        if (status <= 0 || !answer.is_object())
            return {"no answer", text.substr(0, 200)};
        return {answer.value("status", ""), answer.value("code", "")};
    }
    std::string signInBody(const std::string& email, const std::string& password) {
        return "action=login&email=" + formEncode(email) + "&password=" + digest(password) + "&device=Droid";
    }
    // Maya's Spending entry with the smallest amount, and its amount.
    std::pair<std::string, int64_t> smallestEntry() {
        auto row = demo->database().one(
            "SELECT t.id, t.amount FROM transactions t JOIN players p ON p.id = t.player_id WHERE "
            "p.playername "
            "= 'Maya' AND t.accounttype = 'Spending' ORDER BY t.amount LIMIT 1",
            {}, "no entry");
        return {row["id"], row.integer("amount")};
    }

    std::shared_ptr<LoginData> login;
    std::string auth;
    bool longWaits = false;
};

class DemoAbuseLongWaits : public DemoAbuse {
  protected:
    DemoAbuseLongWaits() { longWaits = true; }
};

std::string dollars(int64_t cents) {
    return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
}

}  // namespace

TEST_F(DemoAbuse, ImpossibleInputAndGuessingAreRefusedAndChangeNothing) {
    const auto& parent = demo::DemoSeed::parentLogin();
    const auto [entry, entryCents] = smallestEntry();
    // An amount that passes the per-entry cap but lifts the balance just past $1,000,000.
    const int64_t rest = cents("Maya", "Spending") - entryCents;
    ASSERT_GT(rest, 0);
    const std::string pastCap = dollars(100000000 - rest + 1);
    const std::string update = "action=updatetransaction" + auth + "&playername=Maya&transactionid=" + entry;
    const std::string deposit =
        "action=addtransaction" + auth + "&playername=Maya&amount=1&accounttype=Spending";
    struct Case {
        const char* what;
        std::function<std::string()> body;  // may do earlier steps first
        const char* code;
    };
    const std::vector<Case> cases = {
        {"31 February", [&] { return deposit + "&date=2023-02-31"; }, "D03"},
        {"29 February of a common year", [&] { return update + "&new_date=2023-02-29"; }, "D03"},
        {"31 April", [&] { return deposit + "&date=2026-04-31"; }, "D03"},
        {"a high surrogate", [&] { return deposit + "&note=a%ED%A0%80b"; }, "A02"},
        {"a low surrogate", [&] { return deposit + "&note=%ED%BF%BF"; }, "A02"},
        {"a surrogate pair spelled out", [&] { return deposit + "&note=%ED%A0%BD%ED%B8%80"; }, "A02"},
        {"an overlong slash", [&] { return deposit + "&note=%E0%80%AF"; }, "A02"},
        {"past U+10FFFF", [&] { return deposit + "&note=%F4%90%80%80"; }, "A02"},
        {"an update past the balance cap", [&] { return update + "&new_amount=" + pastCap; }, "B63"},
        {"an update moving money past the cap",
         [&] {
             return update +
                    "&new_type=Savings&new_amount=" + dollars(100000000 - cents("Maya", "Savings") + 1);
         },
         "B63"},
        {"a wrong password", [&] { return signInBody(parent.email, "wrong-1"); }, "A35"},
        {"the right password right after repeated failures",
         [&] {
             send(signInBody(parent.email, "wrong-2"));
             send(signInBody(parent.email, "wrong-3"));
             send(signInBody(parent.email, "wrong-4"));
             return signInBody(parent.email, parent.password);
         },
         "M44"},
        {"another account from an address that kept failing",
         [&] {
             for (int i = 0; i < 6; ++i) send(signInBody("nobody" + std::to_string(i) + "@example.com", "x"));
             return signInBody("someone.else@example.com", "x");
         },
         "M44"},
    };
    const std::string before = databaseDump(demo->database());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [status, code] = send(c.body());
        EXPECT_EQ(status, "error");
        EXPECT_EQ(code, c.code);
    }
    EXPECT_EQ(databaseDump(demo->database()), before);
    // What is possible still passes: a leap day, a character outside the basic plane.
    EXPECT_EQ(send(deposit + "&date=2024-02-29&note=%F0%9F%98%80").first, "success");
}

TEST_F(DemoAbuse, TheOwnerWaitsBrieflyAfterAGuesserAndThenSignsIn) {
    const auto& parent = demo::DemoSeed::parentLogin();
    for (int i = 0; i < 10; ++i) send(signInBody(parent.email, "guess-" + std::to_string(i)));
    auto [status, text] = post(signInBody(parent.email, parent.password));
    EXPECT_NE(text.find("Too many failed sign-ins"), std::string::npos) << text;
    // The delay stops growing at its cap: past it the right password works again, and clears the count.
    std::this_thread::sleep_for(signInLimits.maxDelay + std::chrono::milliseconds(50));
    EXPECT_EQ(send(signInBody(parent.email, parent.password)).first, "success");
    EXPECT_EQ(send(signInBody(parent.email, "one-slip")).second, "A35");
    EXPECT_EQ(send(signInBody(parent.email, parent.password)).first, "success");
}

// The owner's device, given its key at an earlier sign-in, signs in at once while someone at the same
// address guesses the password; the guesser is slowed all along, and a made-up key is no key.
TEST_F(DemoAbuseLongWaits, TheOwnersKnownDeviceIsNeverSlowedByAGuesserAtItsAddress) {
    const auto& parent = demo::DemoSeed::parentLogin();
    auto [status, first] = post(signInBody(parent.email, parent.password));
    const std::string key = nlohmann::json::parse(first, nullptr, false).value("devicekey", "");
    ASSERT_EQ(key.size(), 64u) << first;
    for (int i = 0; i < 12; ++i) {
        send(signInBody(parent.email, "guess-" + std::to_string(i)));
        EXPECT_EQ(send(signInBody(parent.email, parent.password) + "&devicekey=" + key).first, "success")
            << i;
    }
    EXPECT_EQ(send(signInBody(parent.email, "guess-x")).second,
              demo::DemoRefusals::code(demo::Refusal::SignInsSlowed));
    EXPECT_EQ(send(signInBody(parent.email, parent.password) + "&devicekey=" + std::string(64, 'a')).second,
              demo::DemoRefusals::code(demo::Refusal::SignInsSlowed));
    // The key is kept only as a hash.
    EXPECT_FALSE(demo->database().any("SELECT 1 FROM devices WHERE key_hash = ?", {key}));
    EXPECT_TRUE(demo->database().any("SELECT 1 FROM devices"));
}

TEST_F(DemoAbuse, SixteenConnectionsGuessingAtOnceGetOnePasswordCheckPerWait) {
    const auto& parent = demo::DemoSeed::parentLogin();
    constexpr int kConnections = 16;
    std::atomic<int> checked{0}, refused{0};
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::milliseconds(1500);
    std::vector<std::thread> guessers;
    for (int i = 0; i < kConnections; ++i) {
        guessers.emplace_back([&, i] {
            for (int n = 0; std::chrono::steady_clock::now() < until; ++n) {
                const auto code =
                    send(signInBody(parent.email, "guess-" + std::to_string(i * 1000 + n))).second;
                code == demo::DemoRefusals::code(demo::Refusal::WrongPassword) ? ++checked : ++refused;
            }
        });
    }
    for (auto& t : guessers) t.join();
    // Measured from before the first guess to after the last answer, so the window is never short.
    const auto window = std::chrono::steady_clock::now() - start;
    const int waits = int(window / signInLimits.firstDelay) + 1;
    EXPECT_LE(checked.load(), signInLimits.freeFailures + waits)
        << refused.load() << " refused in "
        << std::chrono::duration_cast<std::chrono::milliseconds>(window).count() << " ms";
    EXPECT_GT(refused.load(), 0);
}

TEST_F(DemoAbuse, APasswordChangeEndsEveryOtherSignInOfThatLogin) {
    const auto& parent = demo::DemoSeed::parentLogin();
    auto other = signInRecord();  // a second device of the same login
    ASSERT_TRUE(other);
    auto secondFamily = signInRecord(demo::DemoSeed::secondFamilyLogin());
    ASSERT_TRUE(secondFamily);
    const std::string otherAuth = "&userid=" + other->userid + "&token=" + other->token;
    const std::string familyAuth = "&userid=" + secondFamily->userid + "&token=" + secondFamily->token;
    ASSERT_EQ(send("action=getplayers" + otherAuth).first, "success");
    ASSERT_EQ(send("action=updateuser" + auth + "&new_password=" + digest(parent.password + "-new")).first,
              "success");
    EXPECT_EQ(send("action=getplayers" + otherAuth).second, "A08");
    EXPECT_EQ(send("action=getplayers" + auth).first, "success");        // the one that changed it
    EXPECT_EQ(send("action=getplayers" + familyAuth).first, "success");  // another login
    EXPECT_EQ(send(signInBody(parent.email, parent.password + "-new")).first, "success");
}
