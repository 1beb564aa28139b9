// Records sending from two threads at once through the service fixture. These also run under
// ThreadSanitizer (see DataManagerThreadTest.cpp for the build), where the fixture's debug observer must
// not race.
#include <gtest/gtest.h>

#include <thread>

#include "api/GetNotificationData.h"
#include "support/ServiceTest.h"

namespace {

class ServiceFixtureThreads : public testkit::ServiceTest {};

TEST_F(ServiceFixtureThreads, TwoRecordsSendingAtOnceBothReachTheDebugObserver) {
    signInAs("42", "tok-threads");
    service.on("getnotifications", R"({"status":"success","notifications":[]})");
    // Enough sends that their hook calls overlap: fewer, and the log's own lock hides the race.
    constexpr int kPerThread = 60;
    auto send = [] {
        for (int i = 0; i < kPerThread; ++i) {
            GetNotificationData request("User", "New", "");
            EXPECT_TRUE(request.load());
        }
    };
    std::thread a(send), b(send);
    a.join();
    b.join();
    EXPECT_EQ(service.count("getnotifications"), size_t(2 * kPerThread));
    // Each send hands its body and its answer to the hook.
    EXPECT_EQ(debugTexts().size(), size_t(2 * 2 * kPerThread));
}

}  // namespace
