#pragma once
// The loopback test service: an HTTPS server on 127.0.0.1 (a free port) that stands in for the family
// service. It answers each request by its "action=" value (from the POST form body, or the query of a GET)
// from a script, records every request, and serves GETs of picture files. Its certificate comes from a CA
// made at test time (TestCertificates); give the client that CA as "cacert.der" and talk to url().
//
//   testkit::TestEnvironment env;                       // temp Files/Settings/SecureStore
//   testkit::TestService service;                       // listening when constructed
//   env.writeAsset("cacert.der", service.caDer());      // what the transport resolves and trusts
//   service.on("login", R"({"status":"success","token":"t1"})");           // a fixed answer
//   service.onSequence("getplayers", {R"({"status":"error"})", R"({"status":"success"})"});
//   service.on("gethome", testkit::Reply::text("<html>oops</html>"));      // raw non-JSON text
//   service.on("poll", testkit::Reply::delayed(std::chrono::seconds(5)));  // stalls before answering
//   service.on("getmfa", testkit::Reply::dropped());                       // closes without an answer
//   service.serveFile("/pics/badge.jpg", jpegBytes);                       // GET https://.../pics/badge.jpg
//   auto big = testkit::Reply::streamed(50 << 20);   // or Reply::endlessChunked(); made up as it is sent
//   service.on("getlessons", big);  ... big.report->waitUntilEnded(); big.report->closedEarly() ...
//   service.on("login", testkit::Reply::redirect(service.baseUrl() + "/elsewhere"));
//   testkit::TestService old(testkit::ServerCert::Good, testkit::TlsVersions::Tls10Only);  // TLS 1.0 alone
//   ... point the API address at service.url() and run the request ...
//   ASSERT_EQ(service.count("login"), 1u);
//   auto req = service.last("login");
//   EXPECT_EQ(req.field("email"), "ann@example.com");   // decoded form field
//   EXPECT_EQ(req.body, "action=login&email=ann%40example.com&...");  // raw body as sent
//
// A request is recorded before its answer (or delay, or drop) so it is there as soon as the client
// returns. An action without a script gets {"status":"error","message":"unscripted action: <name>"}
// (change with setFallback). Stopping (the destructor) cuts delays short and closes every connection.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/TestCertificates.h"
#include "tools/tls/TlsServer.h"

namespace testkit {

// One scripted answer.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::chrono::milliseconds delay{0};                        // wait this long before answering
    bool drop = false;                                         // close the connection instead of answering
    std::vector<std::pair<std::string, std::string>> headers;  // further header lines
    size_t streamBytes = 0;                     // a body of this many bytes, made up as it is sent
    bool streamEndless = false;                 // a chunked body that never ends
    std::shared_ptr<tls::StreamReport> report;  // what a streamed body sent, and whether it was cut short

    Reply() = default;
    Reply(std::string jsonBody) : body(std::move(jsonBody)) {}  // NOLINT: implicit on purpose
    Reply(const char* jsonBody) : body(jsonBody) {}             // NOLINT

    static Reply json(std::string body, int status = 200);
    static Reply text(std::string body, int status = 200);  // text/plain, sent as it is
    static Reply bytes(std::string body, std::string contentType, int status = 200);
    static Reply dropped();
    // Waits, then answers with the reply (by default an empty success object).
    static Reply delayed(std::chrono::milliseconds delay, Reply then = Reply(R"({"status":"success"})"));
    // A body of `bytes` bytes under its Content-Length, or an endless chunked one; `report` counts
    // what went out (all copies of the reply share it).
    static Reply streamed(size_t bytes);
    static Reply endlessChunked();
    // A redirect to the address.
    static Reply redirect(std::string location, int status = 302);
};

// One request as the service received it.
struct RecordedRequest {
    std::string method;                                        // "GET", "POST", ...
    std::string path;                                          // the target without its query, e.g. "/api"
    std::string query;                                         // the raw query text after '?', "" when none
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case, in order
    std::string body;                                          // raw body bytes
    std::vector<std::pair<std::string, std::string>> form;  // decoded pairs of the body (POST) or the query
    std::string action;                                     // the "action" field, "" when none

    // The first decoded value under the name ("" when absent), and whether there is one.
    std::string field(const std::string& name) const;
    bool has(const std::string& name) const;
    // The names of the form fields in the order they were sent.
    std::vector<std::string> fieldNames() const;
    std::string header(const std::string& lowerCaseName) const;
};

// What the service's TLS speaks: TLS 1.2 and later, or TLS 1.0 alone (for the client's floor).
enum class TlsVersions { Modern, Tls10Only };

class TestService {
  public:
    explicit TestService(ServerCert cert = ServerCert::Good, TlsVersions versions = TlsVersions::Modern);
    ~TestService();
    TestService(const TestService&) = delete;
    TestService& operator=(const TestService&) = delete;

    uint16_t port() const { return server_->port(); }
    std::string baseUrl() const;  // "https://127.0.0.1:<port>"
    std::string url() const;      // baseUrl() + "/api": the address to post actions to
    static std::string caDer() { return TestCertificates::shared().caDer; }

    // Scripts. on() answers every request of the action with the reply; onSequence() answers them with
    // the replies in turn, and repeats the last one once the others are used.
    void on(const std::string& action, Reply reply);
    void onSequence(const std::string& action, std::vector<Reply> replies);
    void setFallback(Reply reply);
    // A GET of the path (no query) answers these bytes; the content type follows the extension by default.
    void serveFile(const std::string& path, std::string bytes, std::string contentType = "");

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsFor(const std::string& action) const;
    size_t count(const std::string& action) const;
    // The last request of the action (of any action when empty); an empty record when there is none.
    RecordedRequest last(const std::string& action = "") const;
    void clearRequests();
    // TLS connections accepted so far (a kept-alive connection counts once).
    size_t connections() const;

    void stop();

    // The reply the script gives to the next request of the action.
    Reply nextReply(const std::string& action);
    void record(RecordedRequest request);
    bool lookupFile(const std::string& path, Reply& reply) const;

  private:
    tls::HttpReply answer(tls::HttpRequest& request);

    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Reply>> scripts_;
    Reply fallback_;
    std::map<std::string, Reply> files_;
    std::vector<RecordedRequest> requests_;
    // Last, so that it stops (joining its connection threads) before the scripts above go away.
    std::unique_ptr<tls::TlsServer> server_;
};

// A port on 127.0.0.1 that nothing listens on (for refused-connection tests).
inline uint16_t unusedPort() {
    return tls::unusedPort();
}

}  // namespace testkit
