#pragma once
// The runner's pieces on a driven director: the generated art, recorded audio, the shell's state and
// the run state at their start values, the runner's tables read afresh and a running 540 x 960 scene.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/base/EngineThread.h"
#include "engine/platform/Audio.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/scene/Scene.h"
#include "games/dash/DashTables.h"
#include "games/dash/DataStorage.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "support/FrameDriver.h"
#include "support/SceneManagerTestPeer.h"
#include "support/TestEnvironment.h"

namespace dashtest {

constexpr float kW = 540, kH = 960;

class DashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::markEngineThread();
        SceneManagerTestPeer::reset();
        SoundManager::resetForTests();
        DataStorage::restoreStartValuesForTests();
        DashTables::clear();
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", false);
        audio = std::make_shared<engine::RecordingAudio>();
        oldAudio = engine::Audio::install(audio);
        driver.director().setWinSize({kW, kH});
        scene = driver.runEmptyScene();
    }
    void TearDown() override {
        engine::Audio::install(oldAudio);
        DashTables::clear();
        DataStorage::restoreStartValuesForTests();
        SoundManager::resetForTests();
        SceneManagerTestPeer::reset();
    }

    // Replaces one of the runner's tables by a fixture (the next read parses it).
    void writeTable(const std::string& file, const std::string& json) {
        env.writeAsset(file, json);
        DashTables::clear();
    }
    size_t played(const std::string& file) const {
        const auto files = audio->effectFiles();
        return size_t(std::count(files.begin(), files.end(), file));
    }

    testkit::TestEnvironment env;
    testkit::FrameDriver driver;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::shared_ptr<engine::Audio> oldAudio;
};

}  // namespace dashtest
