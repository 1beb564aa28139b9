#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/TestEnvironment.h"
#include "support/TestService.h"

class LoginData;
namespace engine {
class HttpClient;
}

namespace testkit {

// A fixture for request records: temporary platform stores, the loopback service with its CA installed
// as the asset "cacert.der", GlobalConfigs::API_URL pointing at it, a fresh HTTP client, and the shell
// state back at its start values before and after each test.
//
//   class MyRequestTest : public testkit::ServiceTest {};
//   TEST_F(MyRequestTest, SendsItsBody) {
//       signInAs("42", "tok");                        // a current login with that user id and token
//       service.on("getplayers", R"({"status":"success","players":[]})");
//       OwnerData request;
//       EXPECT_TRUE(request.load());
//       EXPECT_EQ(service.last("getplayers").body,
//       "action=getplayers&userid=42&token=tok&is_child=0&is_parent=0");
//   }
class ServiceTest : public ::testing::Test {
  protected:
    ServiceTest();
    ~ServiceTest() override;

    // Publishes a current login with the given user id and token (and sign-in name and digest).
    std::shared_ptr<LoginData> signInAs(const std::string& userid, const std::string& token,
                                        const std::string& email = "ann@example.com",
                                        const std::string& digest = "0123456789abcdef0123456789abcdef");
    // Texts handed to the debug text hook since the test began (after redaction).
    std::vector<std::string> debugTexts() const;
    // Runs the tasks posted to the engine thread.
    static void drainEngineThread();
    // Runs `work` here as the data manager's running foreground step would (its worker held back), and
    // returns the text the manager's busy layer shows at the indicator update that follows.
    static std::string busyTextShownAfter(const std::function<void()>& work);

    TestEnvironment env;
    TestService service;
    std::shared_ptr<engine::HttpClient> client;

  private:
    // Records may send from several threads at once, so the observer's list takes a lock.
    struct DebugTexts {
        std::mutex mutex;
        std::vector<std::string> texts;
    };
    std::shared_ptr<engine::HttpClient> previousClient_;
    std::shared_ptr<DebugTexts> debugTexts_;
};

}  // namespace testkit
