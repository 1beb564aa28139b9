// The demo family service over loopback TLS with a kept-alive connection, through the app's records:
// a sign-in (its cost is mostly the service's slow password hash) and a player-home load.
#include <benchmark/benchmark.h>

#include "api/GetGenericData.h"
#include "api/LoginData.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "engine/base/Log.h"
#include "shell/SceneManager.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"

namespace {

// Members are destroyed in reverse order, so the service goes before the folder that holds its
// data and before the environment.
struct Fixture {
    testkit::TestEnvironment env;
    testkit::TempFolder folder{"coinwick-demo-bench"};
    std::unique_ptr<demo::DemoService> service;
    // Hashed once here, so the sign-in loop does not time the MD5.
    std::string digest = md5(demo::DemoSeed::parentLogin().password);

    Fixture() {
        engine::setLogSink([](const std::string&) {});
        demo::DemoOptions options;
        options.dataDir = folder.path();
        service = std::make_unique<demo::DemoService>(options);  // the service's own password cost
        // The certificate and the address must both be in place before the login below, which
        // connects to this service.
        env.writeAsset("cacert.der", service->caDer());
        GlobalConfigs::API_URL = service->apiUrl();
        auto login = std::make_shared<LoginData>(demo::DemoSeed::parentLogin().email, digest, "Droid");
        // A failed sign-in leaves the current login unset, which the player-home benchmark checks
        // before it starts.
        if (login->load())
            SceneManager::setCurrentLogin(login);
    }
};

// Built on the first call, ahead of the timed loops, then shared by both benchmarks until the
// process exits.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_DemoSignIn(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // A new record each pass makes a full sign-in; it is never made the current login, so the
        // fixture's stays in use.
        LoginData login(demo::DemoSeed::parentLogin().email, f.digest, "Droid");
        if (!login.load())
            state.SkipWithError("sign-in failed");
    }
}
BENCHMARK(BM_DemoSignIn)->Unit(benchmark::kMillisecond);

void BM_DemoPlayerHome(benchmark::State& state) {
    // Needed though f is unused: when a filter runs this benchmark alone, this call starts the
    // service and signs in.
    Fixture& f = fixture();
    if (!SceneManager::getCurrentLogin()) {
        state.SkipWithError("no sign-in");
        return;
    }
    (void)f;
    for (auto _ : state) {
        GetGenericData request("getplayerhome", {{"playerid", "1"}}, "data");
        // An answer that loads but has no rows also counts as a failure.
        if (!request.load() || request.getRows().empty())
            state.SkipWithError("player home failed");
    }
}
BENCHMARK(BM_DemoPlayerHome)->Unit(benchmark::kMicrosecond);

}  // namespace
