#pragma once
// A loopback family service, a signed-in parent and the parent section, for the family request tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "api/GenericData.h"
#include "api/LoginData.h"
#include "engine/platform/HttpClient.h"
#include "shell/GlobalConfigs.h"
#include "shell/ShellState.h"
#include "support/TestEnvironment.h"
#include "support/TestService.h"

namespace family_test {

constexpr const char* kUserId = "5";
constexpr const char* kToken = "tok-1";

inline std::string loadHead(const std::string& action) {
    return "action=" + action + "&userid=" + kUserId + "&token=" + kToken;
}
inline std::string saveHead(const std::string& action) {
    return "action=" + action + "&token=" + kToken + "&userid=" + kUserId;
}

// A factory of one request record, for tables of cases.
using RequestFactory = std::function<std::unique_ptr<GenericData>()>;
template <typename T, typename... Args>
RequestFactory make(Args... args) {
    return [=] { return std::make_unique<T>(args...); };
}

struct Exchange {
    bool ok = false;
    std::string body;    // the body the service received
    std::string action;  // its action
};

class FamilyServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ShellState::resetForTests();
        GlobalConfigs::restoreDefaults();
        // Picture downloads use the client's trust setting, which the first request normally sets.
        engine::HttpClient::shared()->setSslVerification(
            env_.writeAsset("cacert.der", testkit::TestService::caDer()));
        GlobalConfigs::API_URL = service_.url();
        ShellState::setIsChildSection(false);
        ShellState::setIsParentSection(true);
        signIn();
    }

    void TearDown() override {
        ShellState::resetForTests();
        GlobalConfigs::restoreDefaults();
    }

    static std::shared_ptr<LoginData> makeLogin(const std::string& ownerName = "Ostrander FCU") {
        auto login = std::make_shared<LoginData>("parent@example.com", std::string(32, 'a'), "Droid", kToken);
        login->userid = kUserId;
        login->ownername = ownerName;
        return login;
    }
    void signIn(const std::string& ownerName = "Ostrander FCU") {
        ShellState::setCurrentLogin(makeLogin(ownerName));
    }

    static std::string parentSuffix() { return "&is_child=0&is_parent=1"; }

    // Every action is answered with `answer`; runs the record and reports what the service received.
    Exchange exchange(GenericData& request, bool load, const std::string& answer) {
        service_.setFallback(testkit::Reply::text(answer));
        return run(request, load);
    }
    Exchange run(GenericData& request, bool load) {
        service_.clearRequests();
        Exchange result;
        result.ok = load ? request.load() : request.save();
        const testkit::RecordedRequest sent = service_.last();
        result.body = sent.body;
        result.action = sent.action;
        return result;
    }

    testkit::TestEnvironment env_;
    testkit::TestService service_;
};

}  // namespace family_test
