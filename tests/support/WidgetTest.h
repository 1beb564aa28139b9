#pragma once
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <memory>
#include <string>

#include "engine/platform/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "shell/SoundManager.h"
#include "support/FrameDriver.h"
#include "support/ShellFlags.h"
#include "support/TestEnvironment.h"
#include "support/TouchInjector.h"

namespace testkit {

// A fixture for widgets on their own: fresh platform stores, the build's generated art, a running
// empty scene on a 1080 by 1920 window (the design box is the whole window), a recording audio engine
// and every global touch flag down.
//
//   TEST_F(MyWidgetTest, Presses) {
//       auto b = GenericButton::create("Go", {0, 120, 70}, nullptr);
//       b->setPosition(540, 960);
//       scene->addChild(b);
//       EXPECT_TRUE(touch.tap(at(*b, 0, 0)));
//   }
class WidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
        driver.director().setWinSize({1080, 1920});
        scene = driver.runEmptyScene();
        SoundManager::resetForTests();
        audio = std::make_shared<engine::RecordingAudio>();
        previousAudio = engine::Audio::install(audio);
        lowerShellFlags();
    }
    void TearDown() override {
        lowerShellFlags();
        engine::Audio::install(previousAudio);
        SoundManager::resetForTests();
    }

    // The window point of a point in a node's own space.
    static engine::Vec2 at(const engine::Node& node, float x, float y) {
        return node.convertToWorldSpace({x, y});
    }

    TestEnvironment env;
    FrameDriver driver;
    TouchInjector touch;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::shared_ptr<engine::Audio> previousAudio;
};

}  // namespace testkit
