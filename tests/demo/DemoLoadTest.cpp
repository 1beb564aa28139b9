// Fifty clients signing in, loading and saving at once against one demo service: every answer a
// success, every write kept.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

#include "DemoFixture.h"
#include "core/FormEncode.h"

using namespace demotest;

namespace {

// Runs fifty threads that each log in as the same parent, load two homes and add 0.01 to one
// child's Giving account. The main thread joins them all, then checks the answers, the account
// balance and the stored transactions. An update lost between two clients would leave the balance
// short even if every answer said success.
class DemoLoad : public DemoFixture {};

}  // namespace

TEST_F(DemoLoad, FiftyClientsAtOnceLoseNoWrite) {
    constexpr int kClients = 50;
    const auto balance = [&] {
        return demo->database()
            .one("SELECT balance FROM accounts WHERE player_id = 2 AND type = 'Giving'", {}, "no account")
            .integer("balance");
    };
    const int64_t before = balance();
    const auto& parent = demo::DemoSeed::parentLogin();
    std::atomic<int> failures{0};
    // Sized before the threads start: each client writes only its own slot, so no lock is needed,
    // while the shared count is atomic.
    std::vector<std::string> problems(kClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        // The index is copied because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads through the join.
        clients.emplace_back([&, i] {
            auto fail = [&](const std::string& what, const std::string& text) {
                problems[size_t(i)] = what + ": " + text.substr(0, 200);
                ++failures;
            };
            auto [status, text] = post("action=login&email=" + formEncode(parent.email) +
                                       "&password=" + md5(parent.password) + "&device=Droid&version=4.2.6");
            // With exceptions off, a bad answer parses to a discarded value that is_object()
            // rejects; an exception escaping a thread would end the whole test program.
            auto login = nlohmann::json::parse(text, nullptr, false);
            if (status != 200 || !login.is_object() || login.value("status", "") != "success")
                return fail("login", text);
            const std::string auth =
                "&userid=" + login.value("userid", "") + "&token=" + login.value("token", "");
            for (const std::string& body :
                 {"action=gethome" + auth, "action=getplayerhome" + auth + "&playerid=2",
                  "action=addtransaction" + auth +
                      "&playername=Leo&amount=0.01&accounttype=Giving&note=Load+" + std::to_string(i)}) {
                auto [code, answer] = post(body);
                auto parsed = nlohmann::json::parse(answer, nullptr, false);
                if (code != 200 || !parsed.is_object() || parsed.value("status", "") != "success")
                    return fail(body.substr(0, body.find('&')), answer);
            }
        });
    }
    for (auto& t : clients) t.join();
    for (const auto& p : problems) EXPECT_TRUE(p.empty()) << p;
    EXPECT_EQ(failures.load(), 0);
    // The balance is in cents: fifty deposits of 0.01 raise it by 50.
    EXPECT_EQ(balance(), before + kClients);
    EXPECT_EQ(demo->database().query("SELECT 1 FROM transactions WHERE note LIKE 'Load %'").size(),
              size_t(kClients));
}
