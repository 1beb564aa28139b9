#pragma once
// The shell on a test clock: a fresh data manager whose workers wait for the test (DeferredLauncher),
// the shell's switches, the achievement stand-in, the tip manager, a recording audio engine and
// temporary settings, and a first scene that the data manager and the tip manager live in.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/TipManager.h"
#include "engine/platform/Audio.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/scene/Scene.h"
#include "shell/AchievementQueueStandIn.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "support/DataTestKit.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

namespace shellkit {

class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::markEngineThread();
        SceneManager::resetForTests();
        SoundManager::resetForTests();
        SceneManager::installSwitches();
        audio = std::make_shared<engine::RecordingAudio>();
        oldAudio = engine::Audio::install(audio);
        TipManager::destroyInstanceForTests();
        AchievementQueueStandIn::destroyInstanceForTests();
        dm = engine::createNode<datakit::TestDataManager>();
        ASSERT_TRUE(dm);
        DataManager::setInstance(dm);
        launcher = std::make_shared<datakit::DeferredLauncher>();
        dm->setWorkerLauncher(launcher);
        AchievementQueueStandIn::install();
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
        driver.director().reset();
        DataManager::setInstance(nullptr);
        TipManager::destroyInstanceForTests();
        AchievementQueueStandIn::destroyInstanceForTests();
        SceneManager::resetForTests();
        SoundManager::resetForTests();
        engine::Audio::install(oldAudio);
    }

    // Registers a builder for `title` that makes a scene named "built:<title>" and keeps the last one.
    void registerScreen(const std::string& title) {
        SceneManager::setScreenBuilder(title, [this, title] {
            auto scene = engine::Scene::create("built:" + title);
            built[title] = scene;
            lastBuilt = title;
            return scene;
        });
    }
    void registerAllScreens() {
        for (const auto& title : SceneManager::getScreenTitles()) {
            if (title != "Account Sync" && title != "Parent Management")
                registerScreen(title);
        }
    }
    // Queues a foreground action whose worker waits for the test, and starts it.
    void holdDataManager(int priority = 0) {
        dm->queueDataAction(blocker.item(priority));
        dm->checkState(0.f);
    }
    void releaseDataManager() {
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
