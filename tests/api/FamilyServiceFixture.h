#pragma once
// The loopback family service, a signed-in parent and the parent section, for the family request tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "api/GenericData.h"
#include "api/LoginData.h"
#include "api/ShellState.h"
#include "support/ServiceTest.h"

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
    std::string body;  // the body the service received
};

class FamilyServiceTest : public testkit::ServiceTest {
  protected:
    void SetUp() override {
        ShellState::setIsChildSection(false);
        ShellState::setIsParentSection(true);
        signIn();
    }

    // A login record, filled before it is published.
    static std::shared_ptr<LoginData> makeLogin(const std::string& ownerName = "Ostrander FCU") {
        auto login = std::make_shared<LoginData>("parent@example.com", std::string(32, 'a'), "Droid", kToken);
        login->userid = kUserId;
        login->ownername = ownerName;
        return login;
    }
    static void signIn(const std::string& ownerName = "Ostrander FCU") {
        ShellState::setCurrentLogin(makeLogin(ownerName));
    }

    static std::string parentSuffix() { return "&is_child=0&is_parent=1"; }

    // Every action is answered with `answer`; runs the record and reports what the service received.
    Exchange exchange(GenericData& request, bool load, const std::string& answer) {
        service.setFallback(testkit::Reply::text(answer));
        return run(request, load);
    }
    Exchange run(GenericData& request, bool load) {
        service.clearRequests();
        Exchange result;
        result.ok = load ? request.load() : request.save();
        result.body = service.last().body;
        return result;
    }
};

}  // namespace family_test
