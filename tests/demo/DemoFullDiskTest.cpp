// The demo service on a disk with no byte left: it starts with the certificate it already has, answers
// reads with what it had saved, refuses writes in words, and saves again once there is room.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/FormEncode.h"
#include "core/MD5.h"
#include "engine/platform/HttpClient.h"
#include "support/SmallDisk.h"
#include "support/TestEnvironment.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"

namespace {

// Posts one form body to a running service and hands back its parsed JSON answer. The HTTP client
// is shared by the whole process, so the CA path is set again before each request; each service
// started below gets its own Client, built from its certificate and address.
struct Client {
    std::string caPath, api;
    nlohmann::json post(const std::string& body) const {
        auto http = engine::HttpClient::shared();
        http->setSslVerification(caPath);
        engine::HttpRequest request;
        request.method = engine::HttpMethod::Post;
        request.url = api;
        request.body = body;
        engine::HttpResponse response = http->sendImmediate(request);
        // With exceptions turned off, a body that is not JSON gives a discarded value instead of a
        // parse error.
        return nlohmann::json::parse(response.bodyText(), nullptr, false);
    }
};

TEST(DemoFullDisk, TheServiceStartsOnAFullDiskAnswersReadsAndLosesNothingAcknowledged) {
    // 16 << 20 is 16,777,216 bytes, or 16 MiB. Declared before the services, the disk outlives
    // each of them.
    testkit::SmallDisk disk(16 << 20);
    if (!disk.available())
        GTEST_SKIP() << disk.why();
    testkit::TestEnvironment env;
    demo::DemoOptions options;
    options.dataDir = disk.path() + "demo/";
    options.passwordIterations = 1000;
    const auto& parent = demo::DemoSeed::parentLogin();
    const std::string signIn = "action=login&email=" + formEncode(parent.email) +
                               "&password=" + md5(parent.password) + "&device=Droid";

    // Both outlive the first service: the token is used again on the full disk, where a new
    // sign-in would need room to store one.
    std::string auth, ca;
    {
        demo::DemoService first(options);
        ca = first.caDer();
        Client client{env.writeAsset("cacert.der", ca), first.apiUrl()};
        const auto login = client.post(signIn);
        ASSERT_EQ(login.value("status", ""), "success") << login.dump();
        auth = "&userid=" + login.value("userid", "") + "&token=" + login.value("token", "");
        const auto saved = client.post("action=addtransaction" + auth +
                                       "&playername=Maya&amount=4.25&accounttype=Savings&note=Birthday");
        ASSERT_EQ(saved.value("status", ""), "success") << saved.dump();
    }
    // The first service is gone by now, so its seed, certificate, token and deposit were written
    // while there was room.
    ASSERT_TRUE(disk.fill());
    {
        demo::DemoService full(options);
        EXPECT_EQ(full.caDer(), ca) << "the certificate it had, so the app still trusts it";
        Client client{env.writeAsset("cacert.der", full.caDer()), full.apiUrl()};
        const auto read =
            client.post("action=gettransactions" + auth + "&playername=Maya&accounttype=Savings");
        ASSERT_EQ(read.value("status", ""), "success") << read.dump();
        EXPECT_NE(read.dump().find("Birthday"), std::string::npos) << "the acknowledged deposit is there";
        const auto write = client.post("action=addtransaction" + auth +
                                       "&playername=Maya&amount=1&accounttype=Savings&note=Lost");
        EXPECT_EQ(write.value("status", ""), "error") << write.dump();
        EXPECT_FALSE(write.value("message", "").empty());
    }
    // The full service has ended too, so the next one can only know what the folder holds.
    disk.unfill();
    demo::DemoService roomy(options);
    Client client{env.writeAsset("cacert.der", roomy.caDer()), roomy.apiUrl()};
    // Signing in afresh adds a token, which also shows that the service can save again.
    const auto login = client.post(signIn);
    ASSERT_EQ(login.value("status", ""), "success") << login.dump();
    const std::string again = "&userid=" + login.value("userid", "") + "&token=" + login.value("token", "");
    const auto read = client.post("action=gettransactions" + again + "&playername=Maya&accounttype=Savings");
    // The notes act as markers searched for in the whole answer, so "Lost" must not occur in any
    // seeded row listed here.
    const std::string text = read.dump();
    EXPECT_NE(text.find("Birthday"), std::string::npos);
    EXPECT_EQ(text.find("Lost"), std::string::npos) << "the refused write was not half kept";
}

}  // namespace
