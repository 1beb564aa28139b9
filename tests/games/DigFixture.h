#pragma once
// The dig screens on a driven director at 540 x 960, with a signed-in family ("Amy" current), the
// shipped art and levels behind the test's own asset folder, recorded audio and saves through the real
// data manager against the loopback service.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <memory>
#include <string>

#include "api/GameData.h"
#include "api/PlayerData.h"
#include "engine/platform/Audio.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/dig/SDGameInfo.h"
#include "games/dig/SDLevelBuilder.h"
#include "games/dig/SDSessionData.h"
#include "games/dig/SnoutlyDig.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "support/FrameDriver.h"
#include "support/SaveActionsFixture.h"
#include "support/SceneManagerTestPeer.h"
#include "support/TouchInjector.h"

namespace digtest {
using namespace engine;

// The scene on a driven director, with the shipped or a fixture level.
class DigFixture : public datakit::SaveActionsFixture {
  protected:
    void SetUp() override {
        SceneManagerTestPeer::reset();
        SoundManager::resetForTests();
        SDSessionData::reset();
        SaveActionsFixture::SetUp();
        // Behind the test's own folder, so fixture levels written there win over the shipped ones.
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/");
        env.files()->addSearchPath(testkit::sourceDir() + "/assets/");
        audio = std::make_shared<RecordingAudio>();
        oldAudio = Audio::install(audio);
        driver.director().setWinSize({540, 960});
        driver.runEmptyScene();
        SnoutlyDig::setDraw([](int, int) { return 0; });
        service.on("updategamedata", R"({"status":"success"})");
        choose(amy);
        putData("SnoutlyPoints", "SnoutlyPoints", "0");
    }
    // The current child, for the data manager and the shell alike.
    void choose(const std::shared_ptr<PlayerData>& player) {
        setCurrent(player);
        SceneManager::setCurrentPlayer(player);
    }
    void putData(const std::string& game, const std::string& key, const std::string& value) {
        dm->apply([&](DataModel& m) {
            auto datum = std::make_shared<GameData>();
            datum->gameid = game;
            datum->name = key;
            datum->value = value;
            m.gameData.push_back(datum);
        });
    }
    void TearDown() override {
        SnoutlyDig::setDraw(nullptr);
        Audio::install(oldAudio);
        SDSessionData::reset();
        SoundManager::resetForTests();
        SaveActionsFixture::TearDown();
        SceneManagerTestPeer::reset();
    }
    // Shows a screen's scene and returns its layer.
    template <class T>
    T* show(const std::shared_ptr<Scene>& scene) {
        driver.director().replaceScene(scene);
        driver.frame();
        return scene->getChildren().empty() ? nullptr : dynamic_cast<T*>(scene->getChildren().front().get());
    }
    SnoutlyDig* play(int level) {
        SDSessionData::setLevelNum(level);
        auto scene = SnoutlyDig::scene();
        driver.director().replaceScene(scene);
        driver.frame();
        dig = scene->getChildren().empty() ? nullptr
                                           : dynamic_cast<SnoutlyDig*>(scene->getChildren().front().get());
        return dig;
    }
    void tapTile(int column, int row) {
        auto tile = dig->getLevelBuilder()->getTileByCoordinate(column, row);
        ASSERT_TRUE(tile);
        touch.tap(tile->getParent()->convertToWorldSpace(tile->getPosition()));
    }
    int balance() const { return dig->getGameInfo()->getBalance(); }
    int played(const std::string& sound) const {
        int n = 0;
        for (const auto& file : audio->effectFiles())
            if (file == sound)
                ++n;
        return n;
    }
    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    std::shared_ptr<RecordingAudio> audio;
    std::shared_ptr<Audio> oldAudio;
    SnoutlyDig* dig = nullptr;
};

}  // namespace digtest
