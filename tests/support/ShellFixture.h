#pragma once
// The shell on a test clock: a fresh data manager whose workers wait for the test (DeferredLauncher),
// the shell's switches, the achievement pop-up queue, the tip manager, a recording audio engine and
// temporary settings, and a first scene that the data manager and the tip manager live in.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "data/BankWaitBox.h"
#include "data/BusyLayer.h"
#include "data/InlineWorkerLauncher.h"
#include "engine/platform/Audio.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/scene/Scene.h"
#include "screens/goals/AchievementManager.h"
#include "shell/SceneManager.h"
#include "shell/ScreenTableHost.h"
#include "shell/SnoutlyThinkerLayer.h"
#include "shell/SoundManager.h"
#include "shell/frame/AppDelegate.h"
#include "shell/frame/PlaceholderScreen.h"
#include "support/DataManagerTestPeer.h"
#include "support/DataTestKit.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/SceneManagerTestPeer.h"
#include "support/ShellTeardown.h"
#include "support/TestEnvironment.h"
#include "support/TestScreens.h"
#include "ui/overlays/TipManager.h"

namespace shellkit {

class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::markEngineThread();
        SceneManagerTestPeer::reset();
        SoundManager::resetForTests();
        SceneManager::installSwitches();
        audio = std::make_shared<engine::RecordingAudio>();
        oldAudio = engine::Audio::install(audio);
        TipManager::destroyInstanceForTests();
        AchievementManager::destroyInstanceForTests();
        // The shell's own busy layer and bank-wait pop-up, as the start-up installs them.
        AppDelegate::installBusyIndicators();
        dm = engine::createNode<datakit::TestDataManager>();
        ASSERT_TRUE(dm);
        DataManagerTestPeer::install(dm);
        launcher = std::make_shared<datakit::DeferredLauncher>();
        dm->setWorkerLauncher(launcher);
        AchievementManager::install();
        first = driver.runEmptyScene("first");
        SceneManager::noteSceneRunning(true);
        DataManager::moveIntoScene(first);
        tips = TipManager::getInstance();
        if (!tips->getParent())
            first->addChild(tips, TipManager::kZOrder);
    }
    void TearDown() override {
        while (launcher->runNext()) {
        }
        dm->getWorkerLauncher().joinAll();
        testkit::releaseShell(driver);
        engine::Audio::install(oldAudio);
    }

    // Registers a builder for `title` that makes a placeholder screen (with its back key) in a scene
    // named "built:<title>" and keeps the last one.
    void registerScreen(const std::string& title) {
        testkit::setScreenBuilder(title, [this, title] {
            auto scene = PlaceholderScreen::scene(title);
            scene->setName("built:" + title);
            built[title] = scene;
            lastBuilt = title;
            return scene;
        });
    }
    void registerAllScreens() {
        for (const auto& title : ScreenTableHost::runTitles()) {
            if (title != "Account Sync" && title != "Parent Management")
                registerScreen(title);
        }
    }
    // Queues a foreground action whose worker waits for the test, and starts it (after whatever the
    // queue holds before it, such as navigation logs).
    void holdDataManager(int priority = 0) {
        dm->setWorkerLauncher(launcher);
        dm->queueDataAction(blocker.item(priority));
        for (int i = 0; i < 50; ++i) {
            auto queue = dm->getActionQueue();
            const bool blockerFirst = !queue.empty() && queue.front().action.name() == "blocker";
            if (blockerFirst && launcher->pending() > 0)
                break;
            if (launcher->pending() > 0)
                launcher->runNext();
            dm->checkState(0.f);
        }
    }
    // Lets the held action finish; from now on workers run at once.
    void releaseDataManager() {
        dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
        while (launcher->runNext()) {
        }
    }
    std::vector<std::string> queuedNames() const {
        std::vector<std::string> names;
        for (const auto& item : dm->getActionQueue()) names.push_back(item.action.name());
        return names;
    }
    int queued(const std::string& name) const {
        int n = 0;
        for (const auto& item : dm->getActionQueue()) n += item.action.name() == name;
        return n;
    }
    std::shared_ptr<engine::Scene> running() { return driver.director().getRunningScene(); }

    testkit::FrameDriver driver;
    testkit::TestEnvironment env;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::shared_ptr<engine::Audio> oldAudio;
    std::shared_ptr<datakit::TestDataManager> dm;
    std::shared_ptr<datakit::DeferredLauncher> launcher;
    datakit::ScriptedAction blocker{"blocker"};
    std::shared_ptr<engine::Scene> first;
    std::shared_ptr<TipManager> tips;
    std::map<std::string, std::shared_ptr<engine::Scene>> built;
    std::string lastBuilt;
};

}  // namespace shellkit
