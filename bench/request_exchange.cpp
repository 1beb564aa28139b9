// One full exchange of a request record (body, POST to the loopback service, envelope, handler), and the
// same work split into its transport and its parsing, for a sign-in and for a players-sized answer.
#include <benchmark/benchmark.h>

#include "api/GenericData.h"
#include "api/LoginData.h"
#include "core/GlobalConfigs.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "shell/SceneManager.h"
#include "support/TestEnvironment.h"
#include "support/TestService.h"

namespace {

// Builds the answer as text, with four accounts for each player, so eight players carry 32
// accounts. The records differ only in id, name, birthday and account type, which keeps the size
// nearly proportional to the number of players.
std::string playersAnswer(int players) {
    std::string out =
        R"({"status":"success","code":"200","execution_time":"0.012","achievements":[],"players":[)";
    for (int p = 0; p < players; ++p) {
        if (p)
            out += ",";
        // The day is one digit after a written 0, so p % 9 + 1 keeps it between 01 and 09: player
        // 8 gets 09 and player 9 gets 01 again.
        out +=
            R"({"id":")" + std::to_string(100 + p) + R"(","playername":"Player )" + std::to_string(p) +
            R"(","birthday":"2009-04-0)" + std::to_string(p % 9 + 1) +
            R"(","hidden":"False","avatarid":"3","agerange":"8-10","syncname":"","syncstate":"","accounts":[)";
        const char* types[] = {"Spending", "Savings", "Giving", "Sync"};
        for (int a = 0; a < 4; ++a) {
            if (a)
                out += ",";
            out +=
                R"({"balance":"12.50","ytdbalance":"40.00","goal":"Bike","note":"for the summer","start":"2017-01-01","end":"2017-06-01","type":")" +
                std::string(types[a]) + R"("})";
        }
        out += "]}";
    }
    return out + "]}";
}

// A players load as the family records parse it: one key-table walk per player and per account.
class PlayersProbe : public GenericData {
  public:
    // Every field is text, as in the answer, where even balances are quoted; no number conversion
    // enters the parse time.
    struct Account {
        std::string balance, ytdbalance, goal, note, start, end, type;
    };
    struct Player {
        std::string id, playername, birthday, hidden, avatarid, agerange, syncname, syncstate;
        std::vector<Account> accounts;
    };
    std::vector<Player> players;

    // The name given here has to match the one the fixture registers with the service, or the
    // canned players answer is not the one asked for.
    std::string toLoadString() override { return loadHead("getplayers"); }
    bool handleLoadResponse(const std::string& answer) override {
        return checkAnswer(answer, Retry::Load, [this](const json::Object& a) {
            // Emptying the list first makes a repeated load on one object replace its players;
            // otherwise a second answer of eight would leave sixteen.
            players.clear();
            for (const json::UnknownElement& e : arrayOf(a, "players")) {
                const json::Object& o = e.CastTo<json::Object>();
                Player p;
                // The table ties each key to a field of the local p, so p is filled in place and
                // may be moved into the list only after the walk and the accounts loop are done.
                walkKeysSkippingMistyped(o, {{"id", p.id},
                                             {"playername", p.playername},
                                             {"birthday", p.birthday},
                                             {"hidden", p.hidden},
                                             {"avatarid", p.avatarid},
                                             {"agerange", p.agerange},
                                             {"syncname", p.syncname},
                                             {"syncstate", p.syncstate}});
                for (const json::UnknownElement& ae : arrayOf(o, "accounts")) {
                    Account acc;
                    walkKeysSkippingMistyped(objectOf(ae), {{"balance", acc.balance},
                                                            {"ytdbalance", acc.ytdbalance},
                                                            {"goal", acc.goal},
                                                            {"note", acc.note},
                                                            {"start", acc.start},
                                                            {"end", acc.end},
                                                            {"type", acc.type}});
                    p.accounts.push_back(std::move(acc));
                }
                players.push_back(std::move(p));
            }
        });
    }
    // The envelope readers and the handler on a given answer, without the transport.
    bool parseOnly(const std::string& answer) {
        // The three envelope readers take no argument, so the answer has to be stored before they
        // are called; the handler is then given the same text directly.
        lastResponse_ = answer;
        readErrorCode();
        readExecutionTime();
        readAchievement();
        return handleLoadResponse(answer);
    }
};

// Inherits the constructors and the handler of LoginData unchanged, so the parsing measured is
// that of the real sign-in record; only the entry point without transport is added.
class LoginProbe : public LoginData {
  public:
    using LoginData::LoginData;
    bool parseOnly(const std::string& answer) {
        lastResponse_ = answer;
        readErrorCode();
        readExecutionTime();
        readAchievement();
        return handleLoadResponse(answer);
    }
};

// The line breaks fall between members, where JSON allows white space, so the text can be sent and
// parsed as it stands.
const char* kLoginAnswer =
    R"({"status":"success","code":"200","execution_time":"0.020","email":"ann@example.com","token":"tok-123456",
    "ownername":"Ostrander FCU","nickname":"Mom","userid":"42","version":"4.2.6","versionmessage":"","subscription":"T",
    "hashkey":"abc","birthdaynote":"","youtube":"","resources":"","ebanking_name":"eBank","ysa_name":"Youth",
    "sync_pin":"","sync_enabled":"1","mx_userid":"","ysa_email":"","ysa_url":"","primary_color":"165,30,36",
    "sky_color":"0,144,170","ownertype":"Credit Union","displayname":"Ostrander","appname":"Piggy","assets":{}})";

// Members are destroyed in reverse order, so the service goes before the environment it was
// started in. The players answer is kept as a member because the parse benchmark and the byte
// count use it too.
struct Fixture {
    testkit::TestEnvironment env;
    testkit::TestService service;
    std::string players = playersAnswer(8);

    Fixture() {
        // The empty sink discards log lines, so writing them out does not add to the measured
        // times.
        engine::setLogSink([](const std::string&) {});
        // The certificate and the address must both be in place before the first request, since
        // they lead the client to the loopback service.
        env.writeAsset("cacert.der", testkit::TestService::caDer());
        GlobalConfigs::API_URL = service.url();
        service.on("login", kLoginAnswer);
        service.on("getplayers", players);
        // A current login is put in place by hand, with the user id the canned answer also
        // carries, so the players benchmarks can run without a sign-in first, in any order or
        // alone.
        auto login = std::make_shared<LoginData>("ann@example.com", "5f4dcc3b5aa765d61d8327deb882cf99",
                                                 "Droid", "tok-123456");
        login->userid = "42";
        SceneManager::setCurrentLogin(login);
    }
};

// The static is built on the first call and shared by all benchmarks here. Each one calls this
// before its loop, which keeps starting the service out of the timing.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// A new record is made in every iteration, so its construction counts towards the exchange along
// with body, transport and parsing.
void BM_SignInExchange(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        LoginData login("ann@example.com", "5f4dcc3b5aa765d61d8327deb882cf99", "Droid");
        if (!login.load())
            state.SkipWithError("sign-in failed");
    }
}
BENCHMARK(BM_SignInExchange)->Unit(benchmark::kMicrosecond);

void BM_SignInTransportOnly(benchmark::State& state) {
    fixture();
    LoginData login("ann@example.com", "5f4dcc3b5aa765d61d8327deb882cf99", "Droid");
    // The body is built once, ahead of the loop, and the reply is not parsed, so the loop times
    // only sendCURL.
    const std::string body = login.appendSection(login.toLoadString());
    for (auto _ : state) benchmark::DoNotOptimize(login.sendCURL(body));
}
BENCHMARK(BM_SignInTransportOnly)->Unit(benchmark::kMicrosecond);

void BM_SignInParseOnly(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        LoginProbe login("ann@example.com", "5f4dcc3b5aa765d61d8327deb882cf99", "Droid");
        // The answer is a character array here, so each iteration also pays for turning it into a
        // std::string; the players version passes a string that already exists.
        if (!login.parseOnly(kLoginAnswer))
            state.SkipWithError("parse failed");
    }
}
BENCHMARK(BM_SignInParseOnly)->Unit(benchmark::kMicrosecond);

void BM_PlayersExchange(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        PlayersProbe request;
        // The 8 must agree with the count passed to playersAnswer in the fixture; comparing it
        // catches a load that reports success but fills too few players.
        if (!request.load() || request.players.size() != 8)
            state.SkipWithError("players load failed");
    }
    // The rate counts the bytes of the answer's body alone, not the request or the headers.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture().players.size()));
}
BENCHMARK(BM_PlayersExchange)->Unit(benchmark::kMicrosecond);

void BM_PlayersTransportOnly(benchmark::State& state) {
    fixture();
    PlayersProbe request;
    const std::string body = request.appendSection(request.toLoadString());
    for (auto _ : state) benchmark::DoNotOptimize(request.sendCURL(body));
}
BENCHMARK(BM_PlayersTransportOnly)->Unit(benchmark::kMicrosecond);

void BM_PlayersParseOnly(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        // A fresh record starts with an empty list, so each iteration includes growing the vectors
        // and filling the strings anew.
        PlayersProbe request;
        if (!request.parseOnly(fixture().players))
            state.SkipWithError("parse failed");
    }
}
BENCHMARK(BM_PlayersParseOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
