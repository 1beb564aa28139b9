#pragma once
// The app's screens against the demo family service, started in-process on a fresh seed: the hosts'
// own screen registration, the service's CA as the asset "cacert.der", GlobalConfigs pointing at it,
// the app's today the service's, and every API answer the service sends kept for the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "api/PlayerData.h"
#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "data/DataManager.h"
#include "shell/SceneManager.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "support/TestScreens.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"

namespace demotest {

class DemoScreenFixture : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerBuilders();
        demo::DemoOptions options;
        options.dataDir = folder.path();
        options.passwordIterations = 1000;  // quick sign-ins under the sanitizers
        options.observer = [this](const std::string& action, const std::string& answer) {
            std::lock_guard<std::mutex> lock(mutex);
            answers.emplace_back(action, answer);
        };
        adjustOptions(options);
        demo = std::make_unique<demo::DemoService>(options);
        env.writeAsset("cacert.der", demo->caDer());
        GlobalConfigs::API_URL = demo->apiUrl();
        GlobalConfigs::SERVER_URL = demo->baseUrl();
        // The app's today is the service's.
        int y = 0, m = 0, d = 0;
        std::sscanf(demo::todayDate().c_str(), "%d-%d-%d", &y, &m, &d);
        today.set(y, m, d);
    }
    void TearDown() override {
        ScreenTest::TearDown();
        demo.reset();
    }

    // The screens the test opens by title: the app's own unless a test names its own (the others stay
    // placeholders).
    virtual void registerBuilders() { testkit::useAppScreens(); }
    // A test's own service settings (the lesson videos' folder, ...).
    virtual void adjustOptions(demo::DemoOptions&) {}
    // Lets the service's answers and the screens' polls that follow them all run.
    void settleAll() {
        for (int i = 0; i < 6; ++i) {
            settle();
            driver.seconds(0.3);
        }
    }

    void signInAsParent() {
        const auto& login = demo::DemoSeed::parentLogin();
        dm->queueDataAction(DM_ACTION(login), {login.email, md5(login.password), "Droid"}, 0);
        dm->queueDataAction(DM_ACTION(loadHome), {}, 0);
        ASSERT_TRUE(settle(20.0));
        ASSERT_TRUE(DataManager::getCurrentLogin());
    }
    void becomeChild(const std::string& name) {
        auto player = dm->getPlayerDataByName(name);
        ASSERT_TRUE(player);
        dm->setCurrentPlayer(player);
        SceneManager::setIsChildSection(true);
        dm->queueDataAction(DM_ACTION(loadPlayerHome), {player->id}, 0);
        dm->queueDataAction(DM_ACTION(parseChoresForPlayer), {}, 0);
        ASSERT_TRUE(settle(20.0));
    }

    testkit::TempFolder folder{"coinwick-demo-screens"};
    std::unique_ptr<demo::DemoService> demo;
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> answers;
};

}  // namespace demotest
