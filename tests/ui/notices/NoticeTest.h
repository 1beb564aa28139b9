#pragma once
// A widget fixture with a data manager installed (not in the scene, so queued actions stay queued for
// the test to read) and a signed-in parent ("Mom", user id 42).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/LoginData.h"
#include "shell/SceneManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/DataTestKit.h"
#include "support/WidgetTest.h"

namespace testkit {

class NoticeTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::markEngineThread();
        dm = engine::createNode<datakit::TestDataManager>();
        DataManagerTestPeer::install(dm);
        auto login = datakit::makeLogin();
        login->nickname = "Mom";
        login->userid = "42";
        login->sky_color = "10,20,30";
        login->primary_color = "200,100,50";
        SceneManager::setCurrentLogin(login);
    }
    void TearDown() override {
        SceneManager::setCurrentLogin(nullptr);
        DataManagerTestPeer::install(nullptr);
        WidgetTest::TearDown();
    }
    struct Queued {
        std::string name;
        std::vector<std::string> params;
        int priority;
        bool operator==(const Queued&) const = default;
    };
    std::vector<Queued> queued() const {
        std::vector<Queued> out;
        for (const auto& item : dm->getActionQueue())
            out.push_back({item.action.name(), item.params, item.priority});
        return out;
    }

    std::shared_ptr<datakit::TestDataManager> dm;
};

}  // namespace testkit
