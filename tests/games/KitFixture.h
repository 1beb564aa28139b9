#pragma once
// The game kit on a driven director: the generated art, a fresh data manager (workers run inline),
// recorded audio, the shell's state at its start values and a running 540 x 960 scene.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <memory>
#include <string>
#include <utility>

#include "api/ClosetItemData.h"
#include "api/GameData.h"
#include "core/WebTextureNode.h"
#include "data/InlineWorkerLauncher.h"
#include "engine/base/EngineThread.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/scene/Scene.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "support/DataManagerTestPeer.h"
#include "support/DataTestKit.h"
#include "support/FrameDriver.h"
#include "support/SceneManagerTestPeer.h"
#include "support/TestEnvironment.h"
#include "support/TouchInjector.h"

namespace kittest {

// Replaces the manager's loaded game data by a "Snoutly" outfit (the data a figure reads).
inline void putOutfit(datakit::TestDataManager& dm, const std::string& hat, const std::string& coat,
                      const std::string& accessory) {
    dm.apply([&](DataModel& m) {
        m.gameData.clear();
        for (auto [key, value] : {std::pair{"hat", hat}, {"coat", coat}, {"accessory", accessory}}) {
            auto datum = std::make_shared<GameData>();
            datum->gameid = "Snoutly";
            datum->name = key;
            datum->value = value;
            m.gameData.push_back(datum);
        }
    });
}

class KitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::markEngineThread();
        SceneManagerTestPeer::reset();
        SoundManager::resetForTests();
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
        audio = std::make_shared<engine::RecordingAudio>();
        oldAudio = engine::Audio::install(audio);
        driver.director().setWinSize({540, 960});
        scene = driver.runEmptyScene();
        dm = engine::createNode<datakit::TestDataManager>();
        ASSERT_TRUE(dm);
        DataManagerTestPeer::install(dm);
        dm->setWorkerLauncher(std::make_shared<InlineWorkerLauncher>());
    }
    void TearDown() override {
        DataManagerTestPeer::install(nullptr);
        engine::Audio::install(oldAudio);
        SoundManager::resetForTests();
        SceneManagerTestPeer::reset();
    }

    // A closet item of the service whose active picture is a w x h file in the writable folder.
    std::shared_ptr<ClosetItemData> heldItem(const std::string& id, const std::string& zOrder, int w = 256,
                                             int h = 256) {
        auto item = datakit::makeClosetItem(id, "Coat");
        item->z_order = zOrder;
        const std::string url = "https://pictures.example.com/closet/item" + id + ".png";
        engine::Image image;
        image.initWithColor(w, h, engine::Color4B(10, 200, 10, 255));
        image.saveToFile(engine::Files::shared()->writablePath() + WebTextureNode::localFileName(url));
        item->activeTexture = WebTextureNode::create(url, "A" + id);
        return item;
    }
    void holdItems(RecordList<ClosetItemData> items) {
        dm->apply([&](DataModel& m) { m.closetItems = std::move(items); });
    }
    // The loaded "Snoutly" game data: the outfit a figure created next wears.
    void wear(const std::string& hat, const std::string& coat, const std::string& accessory) {
        putOutfit(*dm, hat, coat, accessory);
    }

    testkit::TestEnvironment env;
    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<datakit::TestDataManager> dm;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::shared_ptr<engine::Audio> oldAudio;
};

}  // namespace kittest
