// POST round trips through the real client to the loopback HTTPS test service.
#include <benchmark/benchmark.h>

#include "engine/platform/HttpClient.h"
#include "support/TempFolder.h"
#include "support/TestService.h"

namespace {

struct Fixture {
    testkit::TempFolder tmp{"coinwick-bench"};
    testkit::TestService service;
    std::string ca = tmp.write("cacert.der", testkit::TestService::caDer());

    Fixture() {
        service.on("poll", R"({"status":"success","code":"0","execution_time":"0.001"})");
        service.on("big", testkit::Reply::json(std::string(64 * 1024, 'x')));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// A read (repeatable, as the app marks its "get" actions) reuses a kept-alive connection; a write
// takes a fresh one, so that libcurl never sends it twice.
engine::HttpRequest postOf(const std::string& body, bool repeatable = true) {
    engine::HttpRequest r;
    r.method = engine::HttpMethod::Post;
    r.url = fixture().service.url();
    r.body = body;
    r.repeatable = repeatable;
    return r;
}

// The usual read: one client, the connection kept alive between requests.
void BM_PostKeepAlive(benchmark::State& state) {
    engine::HttpClient client;
    client.setSslVerification(fixture().ca);
    auto request = postOf("action=poll&userid=42&token=abcdef&is_child=0&is_parent=1");
    for (auto _ : state) {
        auto response = client.sendImmediate(request);
        if (!response.succeeded)
            state.SkipWithError(response.errorText.c_str());
        benchmark::DoNotOptimize(response.body.data());
    }
}
BENCHMARK(BM_PostKeepAlive)->Unit(benchmark::kMicrosecond);

// What keep-alive saves: a new client per request pays the TCP and TLS handshakes.
void BM_PostNewConnection(benchmark::State& state) {
    auto request = postOf("action=poll&userid=42&token=abcdef&is_child=0&is_parent=1");
    for (auto _ : state) {
        engine::HttpClient client;
        client.setSslVerification(fixture().ca);
        auto response = client.sendImmediate(request);
        if (!response.succeeded)
            state.SkipWithError(response.errorText.c_str());
    }
}
BENCHMARK(BM_PostNewConnection)->Unit(benchmark::kMicrosecond);

// A write through one client: its fresh connection pays the handshakes, though the client is kept.
void BM_PostWrite(benchmark::State& state) {
    engine::HttpClient client;
    client.setSslVerification(fixture().ca);
    auto request = postOf("action=poll&userid=42&token=abcdef&is_child=0&is_parent=1", false);
    for (auto _ : state) {
        auto response = client.sendImmediate(request);
        if (!response.succeeded)
            state.SkipWithError(response.errorText.c_str());
    }
}
BENCHMARK(BM_PostWrite)->Unit(benchmark::kMicrosecond);

// A 64 KiB answer, as a long list would be.
void BM_PostLargeAnswer(benchmark::State& state) {
    engine::HttpClient client;
    client.setSslVerification(fixture().ca);
    auto request = postOf("action=big");
    for (auto _ : state) {
        auto response = client.sendImmediate(request);
        if (response.body.size() != 64 * 1024)
            state.SkipWithError("short answer");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 64 * 1024);
}
BENCHMARK(BM_PostLargeAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
