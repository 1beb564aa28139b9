/*
 * Checks HttpClient over real connections to a scripted local HTTPS service. A test scripts the
 * service's answer by action name, sends a request through the blocking sendImmediate(), then
 * compares the response with what the service recorded. Many tests share a fixture whose client
 * accepts the service's own CA; the TLS version test runs its checks in a child process instead.
 * The last tests cover certificate conversion, the scripted service itself and the shared client.
 */
#include <gtest/gtest.h>

#include <curl/curl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/HttpClient.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "support/TestService.h"

namespace {

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using testkit::Reply;
using testkit::ServerCert;
using testkit::TestService;

// Each test gets a new client and a new folder. tmp is declared before client, so the folder with
// the CA file is destroyed after the client that was pointed at it. caPath is kept so that a test
// can name the good file again after trying a bad one.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        caPath = tmp.write("cacert.der", TestService::caDer());
        client.setSslVerification(caPath);
        client.setConnectTimeout(5);
        client.setTotalTimeout(10);
    }

    // "repeatable" marks a request that may go out on a kept connection. It is false by default,
    // so a plain post() counts as a write and opens a new connection.
    HttpResponse post(const std::string& url, const std::string& body, bool repeatable = false) {
        HttpRequest r;
        r.method = HttpMethod::Post;
        r.url = url;
        r.body = body;
        r.repeatable = repeatable;
        return client.sendImmediate(r);
    }

    // Sets no method and relies on the request's default, which the picture test sees arrive as
    // GET.
    HttpResponse get(const std::string& url) {
        HttpRequest r;
        r.url = url;
        return client.sendImmediate(r);
    }

    testkit::TempFolder tmp;
    std::string caPath;
    HttpClient client;
};

TEST_F(HttpClientTest, PostArrivesExactlyAndTheAnswerComesBackWhole) {
    TestService service;
    // 20 bytes of JSON, a NUL, 9 letters and signs, and 0xff make 31. The explicit length keeps
    // what follows the NUL, so a client that treated the body as a C string would fail the
    // comparison below.
    std::string answer("{\"status\":\"success\"}\0after-nul\xff", 31);
    service.on("login", Reply::json(answer));
    const std::string body = "action=login&email=ann%40example.com&password=5f4d&name=a+b%26c";

    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = service.url();
    request.body = body;
    request.tag = "action=login&email=ann%40example.com";
    int calls = 0;
    // The callback runs before sendImmediate() returns, so it may capture locals by reference. An
    // ASSERT in it leaves just the lambda, not the test.
    request.callback = [&](HttpClient* c, HttpResponse* r) {
        ++calls;
        EXPECT_EQ(c, &client);
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->request, nullptr);
        EXPECT_EQ(r->request->tag, request.tag);
        EXPECT_TRUE(r->succeeded);
    };
    HttpResponse response = client.sendImmediate(request);
    EXPECT_EQ(calls, 1);  // before sendImmediate returned

    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.bodyText(), answer);
    EXPECT_EQ(response.errorText, "");

    ASSERT_EQ(service.count("login"), 1u);
    auto seen = service.last("login");
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/api");
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.header("content-type"), "application/x-www-form-urlencoded");
    // The raw body is compared above; field() gives the decoded value, so %40 reads as '@', '+' as
    // a space and %26 as '&'.
    EXPECT_EQ(seen.field("email"), "ann@example.com");
    EXPECT_EQ(seen.field("name"), "a b&c");
    EXPECT_EQ(seen.fieldNames(), (std::vector<std::string>{"action", "email", "password", "name"}));
    // An Expect header would have the client wait for the server's go-ahead before sending the
    // body.
    EXPECT_EQ(seen.header("expect"), "");
}

TEST_F(HttpClientTest, LargeBodiesGoOutWhole) {
    TestService service;
    service.on("updategamedata", R"({"status":"success"})");
    // 28 characters of fields plus 307200 of filler, far more than fits in one TLS record, so the
    // body has to go out in many pieces.
    std::string body = "action=updategamedata&value=" + std::string(300 * 1024, 'x');
    EXPECT_TRUE(post(service.url(), body).succeeded);
    EXPECT_EQ(service.last().body, body);
}

TEST_F(HttpClientTest, RefusesServersItCannotVerify) {
    struct Case {
        ServerCert cert;
        std::string error;  // the client's error text, or a part of it
        bool exact;
    };
    // Each row breaks one part of the check: the issuer, the dates or the host name. Where "exact"
    // is false, the error is only searched for the given part, after the common prefix has been
    // checked.
    const Case cases[] = {
        {ServerCert::OtherCa,
         "code: 60 error: SSL certificate problem: unable to get local issuer certificate", true},
        {ServerCert::Expired, "certificate has expired", false},
        {ServerCert::WrongHost, "'127.0.0.1'", false},
    };
    for (const auto& c : cases) {
        TestService service(c.cert);
        service.on("login", R"({"status":"success"})");
        bool called = false;
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = service.url();
        request.body = "action=login";
        request.callback = [&](HttpClient*, HttpResponse* r) {
            called = true;
            EXPECT_FALSE(r->succeeded);
        };
        HttpResponse response = client.sendImmediate(request);
        SCOPED_TRACE(response.errorText);
        EXPECT_TRUE(called);
        EXPECT_FALSE(response.succeeded);
        EXPECT_TRUE(response.body.empty());
        // rfind with position 0 can match only at the start, so this reads "begins with". Code 60
        // is libcurl's failed peer verification.
        EXPECT_EQ(response.errorText.rfind("code: 60 error: ", 0), 0u);
        if (c.exact) {
            EXPECT_EQ(response.errorText, c.error);
        } else {
            EXPECT_NE(response.errorText.find(c.error), std::string::npos);
        }
        EXPECT_EQ(service.requests().size(), 0u);  // nothing was sent to it
    }
}

TEST_F(HttpClientTest, WithoutItsCaTheTestServiceIsNotTrusted) {
    TestService service;
    HttpClient systemStore;  // no CA named: the system's store, which does not hold the test CA
    HttpRequest r;
    r.url = service.url() + "?action=poll";
    auto response = systemStore.sendImmediate(r);
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.errorText.rfind("code: 60 ", 0), 0u) << response.errorText;
}

TEST_F(HttpClientTest, UnreadableCaFailsEveryRequest) {
    testkit::LogCapture capture;
    TestService service;
    // An empty file and a file of plain text can both be opened but hold no certificate; the
    // missing path below is the third way to fail.
    for (std::string bytes : {std::string(), std::string("not a certificate")}) {
        client.setSslVerification(tmp.write("bad.der", bytes));
        auto response = post(service.url(), "action=login");
        EXPECT_FALSE(response.succeeded);
        // Code 77 is libcurl's bad CA file. The request has to fail here: falling back to the
        // system's store, or to the good CA set by the fixture, would hide the wrong setting.
        EXPECT_EQ(response.errorText.rfind("code: 77 ", 0), 0u) << response.errorText;
        client.setSslVerification(tmp.path() + "missing.der");
        EXPECT_FALSE(post(service.url(), "action=login").succeeded);
    }
    EXPECT_EQ(service.requests().size(), 0u);
    EXPECT_TRUE(capture.contains("cannot read a CA certificate"));
    // Naming a good file again works at once.
    client.setSslVerification(caPath);
    EXPECT_TRUE(post(service.url(), "action=login").succeeded);
}

TEST_F(HttpClientTest, StalledServerFailsWithinTheTimeOut) {
    TestService service;
    // The time-out covers the connect and the handshake too: long enough for them on a busy machine.
    service.on("poll", Reply::delayed(std::chrono::seconds(60)));
    // The limit of 2 replaces the fixture's 10 and is far below the 60 second delay. The bound of
    // 30 seconds below leaves room for a slow machine and still proves that the answer was not
    // waited for.
    client.setTotalTimeout(2);
    auto start = std::chrono::steady_clock::now();
    auto response = post(service.url(), "action=poll");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.errorText.rfind("code: 28 ", 0), 0u) << response.errorText;
    EXPECT_LT(seconds, 30.0);              // the time-out ended it, not the answer
    EXPECT_EQ(service.count("poll"), 1u);  // it did arrive
}

TEST_F(HttpClientTest, RefusedAndDroppedConnectionsAreFailedResponses) {
    auto refused =
        post("https://127.0.0.1:" + std::to_string(testkit::unusedPort()) + "/api", "action=login");
    EXPECT_FALSE(refused.succeeded);
    // No HTTP answer came, so the status stays 0. Code 7 is libcurl's failure to connect.
    EXPECT_EQ(refused.statusCode, 0);
    EXPECT_EQ(refused.errorText.rfind("code: 7 ", 0), 0u) << refused.errorText;

    TestService service;
    service.on("getmfa", Reply::dropped());
    auto dropped = post(service.url(), "action=getmfa");
    EXPECT_FALSE(dropped.succeeded);
    EXPECT_FALSE(dropped.errorText.empty());
    // The next request after a drop opens a new connection and works.
    service.on("getmfa", R"({"status":"success"})");
    EXPECT_TRUE(post(service.url(), "action=getmfa").succeeded);
}

TEST_F(HttpClientTest, ErrorStatusesStillCarryTheirBody) {
    TestService service;
    service.on("gethome", Reply::text("<html>Bad gateway</html>", 502));
    auto response = post(service.url(), "action=gethome");
    // "succeeded" says that an HTTP answer arrived, not that it was a good one. A caller has to
    // look at statusCode as well, here 502.
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.statusCode, 502);
    EXPECT_EQ(response.bodyText(), "<html>Bad gateway</html>");
}

TEST_F(HttpClientTest, GetsPictureFilesAndMissingOnesAre404) {
    TestService service;
    // The 8 byte PNG signature, three NULs, a carriage return and "IHDR" make 16 bytes. It holds
    // NULs and line ends, so any text handling on the way would show.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    service.serveFile("/pics/badge.png", png);
    auto response = get(service.baseUrl() + "/pics/badge.png");
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.bodyText(), png);
    EXPECT_EQ(service.last().method, "GET");
    EXPECT_EQ(service.last().path, "/pics/badge.png");

    auto missing = get(service.baseUrl() + "/pics/none.png");
    EXPECT_TRUE(missing.succeeded);
    EXPECT_EQ(missing.statusCode, 404);

    // A GET that names an action in its query is answered from the script.
    service.on("gets3asset", Reply::bytes(png, "image/png"));
    auto proxied = get(service.url() + "?action=gets3asset&url=https%3A%2F%2Fbucket%2Fa.png");
    EXPECT_EQ(proxied.bodyText(), png);
    EXPECT_EQ(service.last().field("url"), "https://bucket/a.png");
}

TEST_F(HttpClientTest, KeepsTheConnectionAliveBetweenReadsAndOpensAFreshOneForEachWrite) {
    TestService service;
    service.on("getplayers", R"({"status":"success"})");
    service.on("addtransaction", R"({"status":"success"})");
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(post(service.url(), "action=getplayers", true).succeeded);
    // Five reads in a row share the one connection that the first of them opened.
    EXPECT_EQ(service.connections(), 1u);
    // Also across threads that come and go, as the data manager's workers do.
    for (int i = 0; i < 3; ++i) {
        std::thread([&] { EXPECT_TRUE(post(service.url(), "action=getplayers", true).succeeded); }).join();
    }
    EXPECT_EQ(service.connections(), 1u);
    // A write never rides a connection that may have closed under it.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(post(service.url(), "action=addtransaction").succeeded);
    // One connection from the reads and one for each of the three writes make four. The read that
    // follows must not add a fifth.
    EXPECT_EQ(service.connections(), 4u);
    EXPECT_EQ(service.count("addtransaction"), 3u);
    ASSERT_TRUE(get(service.url() + "?action=getplayers").succeeded);
    EXPECT_EQ(service.connections(), 4u) << "a read goes on a kept connection again";
}

TEST_F(HttpClientTest, PostsAndPictureGetsRunAtTheSameTime) {
    TestService service;
    service.on("poll", R"({"status":"success"})");
    service.serveFile("/a.png", std::string(20000, 'p'));
    // Atomic because the worker and the test's own thread both count failures while they share one
    // client.
    std::atomic<int> failures{0};
    std::thread worker([&] {
        for (int i = 0; i < 20; ++i) {
            auto r = post(service.url(), "action=poll&n=" + std::to_string(i));
            if (!r.succeeded || r.bodyText() != R"({"status":"success"})")
                ++failures;
        }
    });
    for (int i = 0; i < 20; ++i) {
        auto r = get(service.baseUrl() + "/a.png");
        if (!r.succeeded || r.body.size() != 20000)
            ++failures;
    }
    // Joined before the counts are read, so all twenty posts are finished by then.
    worker.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(service.count("poll"), 20u);
}

// An answer past the limit fails with the size error, whatever the server does: announce a huge length,
// stream one, or never end. Memory stays bounded: the client never keeps more than the limit, and the
// service sees the client close before the answer's end.
TEST_F(HttpClientTest, AnswersPastTheLimitFailAndKeepNoMoreThanIt) {
    // The limits are 33554432 bytes for service answers and 16777216 for downloads. The 20 MB
    // picture, 20971520 bytes, lies between the two, so it fails only if the smaller download
    // limit is the one applied.
    const size_t serviceLimit = HttpClient::kDefaultMaxAnswerBytes;
    const size_t pictureLimit = HttpClient::kDefaultMaxDownloadBytes;
    ASSERT_EQ(client.maxAnswerBytes(), size_t(32) << 20);
    ASSERT_EQ(client.maxDownloadBytes(), size_t(16) << 20);
    struct Case {
        const char* what;
        Reply reply;
        bool service;  // a service request, or a picture download
        size_t limit;
    };
    Case cases[] = {
        {"a 50 MB answer", Reply::streamed(size_t(50) << 20), true, serviceLimit},
        {"an endless chunked answer", Reply::endlessChunked(), true, serviceLimit},
        {"an endless chunked picture", Reply::endlessChunked(), false, pictureLimit},
        {"a 20 MB picture", Reply::streamed(size_t(20) << 20), false, pictureLimit},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestService service;
        // The service gets a copy of the reply, but the report behind it is shared, so
        // c.reply.report below tells what the service really sent.
        service.on("getlessons", c.reply);
        HttpRequest request;
        request.method = c.service ? HttpMethod::Post : HttpMethod::Get;
        // The picture request names the action in its query, because a GET is matched to the
        // script by that and not by a body.
        request.url = c.service ? service.url() : service.baseUrl() + "/pics/big.png?action=getlessons";
        request.body = "action=getlessons";
        request.serviceOnly = c.service;
        HttpResponse response = client.sendImmediate(request);
        EXPECT_FALSE(response.succeeded);
        EXPECT_TRUE(response.tooLarge);
        EXPECT_NE(
            response.errorText.find("answer too large: more than " + std::to_string(c.limit) + " bytes"),
            std::string::npos)
            << response.errorText;
        EXPECT_LE(response.bytesReceived, c.limit);
        // The part that did arrive is dropped, so a caller cannot take a cut-off answer for a
        // whole one.
        EXPECT_TRUE(response.body.empty());
        // The service may still be sending when the client gives up. Its report is read only once
        // the stream has ended.
        ASSERT_TRUE(c.reply.report->waitUntilEnded());
        EXPECT_TRUE(c.reply.report->closedEarly());
        // An endless answer has no total to compare with, so for it the early close is the whole
        // proof.
        if (!c.reply.streamEndless) {
            EXPECT_LT(c.reply.report->bytesSent(), c.reply.streamBytes);
        }
    }
}

TEST_F(HttpClientTest, AnAnswerOfExactlyTheLimitIsKept) {
    TestService service;
    // Sets the boundary for this client: 100000 bytes are still accepted and 100001 are too many.
    client.setMaxAnswerBytes(100000);
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = service.url();
    request.body = "action=getlessons";
    request.serviceOnly = true;
    service.on("getlessons", Reply::streamed(100000));
    HttpResponse whole = client.sendImmediate(request);
    EXPECT_TRUE(whole.succeeded) << whole.errorText;
    EXPECT_EQ(whole.body.size(), 100000u);
    EXPECT_EQ(whole.bytesReceived, 100000u);
    service.on("getlessons", Reply::streamed(100001));
    HttpResponse over = client.sendImmediate(request);
    EXPECT_FALSE(over.succeeded);
    EXPECT_NE(over.errorText.find("more than 100000 bytes"), std::string::npos) << over.errorText;
    // A request may name its own limit.
    request.maxAnswerBytes = 200000;
    // The script still answers with 100001 bytes. That is over the client's 100000 but under the
    // request's own 200000, so the request's limit takes precedence.
    EXPECT_TRUE(client.sendImmediate(request).succeeded);
}

TEST_F(HttpClientTest, ServiceRequestsAreHttpsOnlyAndNoRedirectIsFollowed) {
    TestService service;
    const std::string plain = "http://127.0.0.1:" + std::to_string(service.port()) + "/api";
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = plain;
    request.body = "action=login&password=5f4d";
    request.serviceOnly = true;
    HttpResponse refused = client.sendImmediate(request);
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.errorText.rfind("code: 1 ", 0), 0u) << refused.errorText;  // unsupported protocol
    // Refused before any connection was opened, so the password in the body never went out in
    // plain text.
    EXPECT_EQ(service.connections(), 0u);
    // A picture may come over http: the request is tried (and fails here only because the port speaks TLS).
    HttpResponse picture = get("http://127.0.0.1:" + std::to_string(service.port()) + "/pics/a.png");
    EXPECT_NE(picture.errorText.rfind("code: 1 ", 0), 0u) << picture.errorText;

    service.serveFile("/pics/elsewhere.png", "picture");
    service.on("login", Reply::redirect(service.baseUrl() + "/pics/elsewhere.png"));
    service.serveFile("/pics/moved.png", "moved");
    request.url = service.url();
    // Run once as a service POST and once as an ordinary GET. Following the redirect would show as
    // a second request, a status of 200 and the body "picture". The requests are cleared first so
    // that the count covers this round alone.
    for (bool serviceOnly : {true, false}) {
        service.clearRequests();
        request.serviceOnly = serviceOnly;
        request.method = serviceOnly ? HttpMethod::Post : HttpMethod::Get;
        request.url = serviceOnly ? service.url() : service.url() + "?action=login";
        HttpResponse redirected = client.sendImmediate(request);
        EXPECT_TRUE(redirected.succeeded);
        EXPECT_EQ(redirected.statusCode, 302);
        EXPECT_EQ(redirected.bodyText(), "moved");
        ASSERT_EQ(service.requests().size(), 1u) << "the redirect was followed";
    }
}

// OpenSSL reads its configuration once per process, so the check runs in a child process started with
// OPENSSL_CONF naming a configuration that allows TLS 1.0 and the weakest ciphers.
constexpr const char* kTlsFloorChild = "COINWICK_TLS_FLOOR_CHILD";

// Both processes run this one body. The parent takes the lower half: it writes the configuration,
// forks and starts its own program again with the variable set. The child then comes back in here,
// finds the variable and takes the upper half with the real checks. Its exit status carries the
// result back to the parent.
TEST(HttpTlsFloor, ATls10ServerIsRefusedEvenWhenTheSystemConfigurationAllowsIt) {
    if (std::getenv(kTlsFloorChild)) {
        testkit::TempFolder tmp;
        const std::string caPath = tmp.write("cacert.der", TestService::caDer());
        TestService service(ServerCert::Good, testkit::TlsVersions::Tls10Only);
        service.on("login", R"({"status":"success"})");
        // Without a floor of its own a client speaks TLS 1.0 here: the configuration really allows it.
        const std::string der = TestService::caDer();
        const std::string pem = HttpClient::certificatesToPem(std::vector<char>(der.begin(), der.end()));
        CURL* curl = curl_easy_init();
        // CURL_BLOB_COPY makes libcurl take its own copy of the bytes. The cast is there because
        // the struct's pointer is not const.
        curl_blob blob{const_cast<char*>(pem.data()), pem.size(), CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_URL, service.url().c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "action=login");
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
        // The unary plus turns the lambda into a plain function pointer, which a variadic call
        // such as curl_easy_setopt needs. Returning the full size tells libcurl that everything
        // was taken; another value would abort the transfer.
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t n, void*) { return size * n; });
        const CURLcode control = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        // This plain request has to get through first. If it could not, the refusals below would
        // prove nothing about the client's own floor.
        ASSERT_EQ(control, CURLE_OK) << "the permissive configuration did not take: "
                                     << curl_easy_strerror(control);
        ASSERT_EQ(service.count("login"), 1u);

        HttpClient client;
        client.setSslVerification(caPath);
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = service.url();
        request.body = "action=login";
        request.serviceOnly = true;
        HttpResponse response = client.sendImmediate(request);
        EXPECT_FALSE(response.succeeded);
        EXPECT_EQ(response.errorText.rfind("code: 35 ", 0), 0u) << response.errorText;  // handshake refused
        request.serviceOnly = false;
        request.method = HttpMethod::Get;
        EXPECT_FALSE(client.sendImmediate(request).succeeded);  // pictures keep the floor too
        // Still the one request of the plain curl handle; neither of the client's two got past the
        // handshake.
        EXPECT_EQ(service.count("login"), 1u);
        // Keeps the child out of the lower half, where it would fork again.
        return;
    }
    testkit::TempFolder tmp;
    // Each key names the next section to read: openssl_init, then ssl_sect, then the system
    // default section with the protocol and cipher settings. A broken link in this chain would
    // leave the settings unused.
    const std::string conf = tmp.write("permissive.cnf",
                                       "openssl_conf = openssl_init\n"
                                       "[openssl_init]\nssl_conf = ssl_sect\n"
                                       "[ssl_sect]\nsystem_default = system_default_sect\n"
                                       "[system_default_sect]\nMinProtocol = TLSv1\n"
                                       "CipherString = DEFAULT:@SECLEVEL=0\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("OPENSSL_CONF", conf.c_str(), 1);
        ::setenv(kTlsFloorChild, "1", 1);
        // /proc/self/exe is the running test program, and the filter limits the child to this
        // suite. The variables are set after the fork, so the parent's environment stays as it
        // was. If execv fails, _exit(127) ends the child without running the exit handlers it
        // inherited.
        const char* argv[] = {"/proc/self/exe", "--gtest_filter=HttpTlsFloor.*", nullptr};
        ::execv(argv[0], const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status means something only after a normal exit, so a crash is ruled out first.
    ASSERT_TRUE(WIFEXITED(status)) << "the child stopped on signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "the checks under the permissive configuration failed (output above)";
}

TEST(HttpCertificates, DerAndPemBothBecomePem) {
    std::string der = TestService::caDer();
    std::string pem = HttpClient::certificatesToPem(std::vector<char>(der.begin(), der.end()));
    EXPECT_EQ(pem, testkit::TestCertificates::shared().caPem);
    // Text that is PEM already comes back unchanged, so a caller need not know which form a file
    // has.
    EXPECT_EQ(HttpClient::certificatesToPem(std::vector<char>(pem.begin(), pem.end())), pem);
    // Certificates in DER form may simply follow one another; each becomes its own PEM block, in
    // the same order.
    std::string two = der + der;
    EXPECT_EQ(HttpClient::certificatesToPem(std::vector<char>(two.begin(), two.end())), pem + pem);
    std::string cut = der.substr(0, der.size() / 2);
    // Half a certificate gives nothing at all rather than a partial block, and empty input gives
    // the same empty result.
    EXPECT_EQ(HttpClient::certificatesToPem(std::vector<char>(cut.begin(), cut.end())), "");
    EXPECT_EQ(HttpClient::certificatesToPem({}), "");
}

TEST(TestServiceScripts, SequencesRepeatTheirLastAnswerAndUnscriptedActionsSaySo) {
    TestService service;
    testkit::TempFolder tmp;
    HttpClient client;
    client.setSslVerification(tmp.write("cacert.der", TestService::caDer()));
    // Three scripted answers for five requests: the fourth and fifth get "three" again. An entry
    // may be a plain string or a full Reply.
    service.onSequence("getplayers", {"one", Reply::text("two"), "three"});
    std::vector<std::string> bodies;
    for (int i = 0; i < 5; ++i) {
        HttpRequest r;
        r.method = HttpMethod::Post;
        r.url = service.url();
        r.body = "action=getplayers&i=" + std::to_string(i);
        bodies.push_back(client.sendImmediate(r).bodyText());
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"one", "two", "three", "three", "three"}));
    // Index 3 is the fourth request, sent with i=3, so requests are kept in order of arrival.
    EXPECT_EQ(service.requestsFor("getplayers")[3].field("i"), "3");

    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = service.url();
    r.body = "action=nothing";
    EXPECT_EQ(client.sendImmediate(r).bodyText(),
              R"({"status":"error","message":"unscripted action: nothing"})");
}

TEST(TestServiceScripts, StoppingCutsADelayShort) {
    testkit::TempFolder tmp;
    HttpClient client;
    client.setSslVerification(tmp.write("cacert.der", TestService::caDer()));
    auto service = std::make_unique<TestService>();
    service->on("poll", Reply::delayed(std::chrono::seconds(120)));
    auto start = std::chrono::steady_clock::now();
    std::thread sender([&] {
        HttpRequest r;
        r.method = HttpMethod::Post;
        r.url = service->url();
        r.body = "action=poll";
        EXPECT_FALSE(client.sendImmediate(r).succeeded);
    });
    while (service->count("poll") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop above has seen the request arrive, so stop() meets a delay already under way.
    // Stopping earlier could fail the request for another reason.
    service->stop();
    sender.join();
    // Half the scripted delay of 120 seconds, so the test cannot pass by waiting the answer out.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 60.0);
}

}  // namespace

namespace {

TEST(TestEnvironmentHttp, TheSharedClientTrustsTheServiceThroughTheCaAsset) {
    // Must come first: it installs the shared Files whose asset folder is searched for cacert.der
    // below. The test writes no CA itself and relies on the environment having put one there.
    testkit::TestEnvironment env;
    TestService service;
    service.on("login", R"({"status":"success"})");
    auto client = HttpClient::shared();
    std::string ca = engine::Files::shared()->fullPathFor("cacert.der");
    ASSERT_EQ(ca, env.assets() + "cacert.der");
    client->setSslVerification(ca);
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = service.url();
    r.body = "action=login";
    EXPECT_TRUE(client->sendImmediate(r).succeeded);
}

}  // namespace
