#pragma once
// The lap scene on a driven director at 540 x 960 with a signed-in family ("Amy" current), the real
// settings store, recorded audio, the shipped art and fixture tables: level 1 to 3 have four sets
// whose slots hold nothing that shows or collides, so each test places its own hazards. The other
// runner screens are stand-ins that count how often they were asked for.
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "api/PlayerData.h"
#include "engine/base/EngineThread.h"
#include "engine/platform/Audio.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "games/dash/DDSnoutly.h"
#include "games/dash/DashScene.h"
#include "games/dash/DashTables.h"
#include "games/dash/DataStorage.h"
#include "games/dash/Hazard.h"
#include "host/headless/pages/DashTrackGallery.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "support/FrameDriver.h"
#include "support/SaveActionsFixture.h"
#include "support/SceneManagerTestPeer.h"
#include "support/TestScreens.h"
#include "support/TouchInjector.h"
#include "tests/games/DashParts.h"

namespace dashtest {

inline const char* kLapHazards = R"({"Items": [
 {"Item Name": "Cone", "ID": 1, "Sprite": "DDTrafficCone.png", "Damage": 10},
 {"Item Name": "Kite", "ID": 20, "Sprite": "DDBird.png", "Damage": 15, "Upper Level": true},
 {"Item Name": "Car", "ID": 6, "Sprite": "DDCar.png", "Damage": 20},
 {"Item Name": "Bus", "ID": 7, "Sprite": "DDBus.png", "Damage": 20},
 {"Item Name": "Manhole", "ID": 8, "Sprite": "DDManhole.png", "Damage": 0},
 {"Item Name": "Mud", "ID": 14, "Sprite": "DDMudPit.png", "Damage": 0, "Prevent Jump": true},
 {"Item Name": "Robot", "ID": 9, "Sprite": "DDRobot.png", "Damage": 15},
 {"Item Name": "Balloon", "ID": 8, "Sprite": "DDBird.png", "Damage": 10, "Upper Level": true},
 {"Item Name": "Plate", "ID": 8, "Sprite": "DDManhole.png", "Damage": 10}
]})";

inline std::string emptyLayout() {
    std::string layout = "{";
    for (int k = 0; k < 15; ++k)
        layout += (k ? ", " : "") + std::string("\"slot") + std::to_string(k) + "\": \"Nothing\"";
    return layout + "}";
}

class DashLapTest : public datakit::SaveActionsFixture {
  public:
    void SetUp() override {
        engine::markEngineThread();
        SceneManagerTestPeer::reset();
        SoundManager::resetForTests();
        DataStorage::restoreStartValuesForTests();
        DashTables::clear();
        SaveActionsFixture::SetUp();
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", false);
        env.writeAsset("Hazards.json", kLapHazards);
        env.writeAsset("HazardSets.json",
                       R"({"Items": [{"Item Name": "Difficulty1", "Sets": [)" + emptyLayout() + "]}]}");
        env.writeAsset("LevelDefinitions.json", R"({"Items": [
 {"Item Name": "Level1", "Number of Sets": 4, "Set Difficulty Range": [1]},
 {"Item Name": "Level2", "Number of Sets": 4, "Set Difficulty Range": [1]},
 {"Item Name": "Level3", "Number of Sets": 4, "Set Difficulty Range": [1]}]})");
        audio = std::make_shared<engine::RecordingAudio>();
        oldAudio = engine::Audio::install(audio);
        driver.director().setWinSize({540, 960});
        driver.runEmptyScene();
        setCurrent(amy);
        SceneManager::setCurrentPlayer(amy);
        for (const char* title : {"Dash Intro", "Dash Toll", "Dash Deposit", "Dash Gameover"})
            testkit::setScreenBuilder(title, [this, title] {
                ++asked[title];
                return engine::Scene::create(title);
            });
        SceneManager::setCurrentSceneTitle("Dash");
    }
    void TearDown() override {
        lap = nullptr;
        scene.reset();
        driver.runEmptyScene();
        engine::Audio::install(oldAudio);
        DashTables::clear();
        DataStorage::restoreStartValuesForTests();
        SoundManager::resetForTests();
        SaveActionsFixture::TearDown();
        SceneManagerTestPeer::reset();
    }

    // Builds the lap scene as the screen switch would and shows it for one frame.
    DashScene* start() {
        DashTrackGallery::withFixedDraws(47, [&] { scene = DashScene::createScene(); });
        driver.director().replaceScene(scene);
        driver.frame();
        lap = scene->getChildren().empty() ? nullptr
                                           : dynamic_cast<DashScene*>(scene->getChildren().front().get());
        return lap;
    }
    // A second run: the track moves from the first frame, with these points.
    DashScene* running(int points = 100) {
        DataStorage::setFirstDash(false);
        DataStorage::setLevelScore(points);
        return start();
    }
    void skipTutorial() { engine::Settings::shared()->setBool("DDTutorialAmy", true); }

    engine::Sprite* runnerSprite() const { return dashparts::runner(*lap)->getSprite(); }
    // The runner's place in the scene (its node stays at the origin).
    engine::Vec2 runnerAt() const { return runnerSprite()->getPosition(); }

    // A hazard of the fixture table in the first set, over the runner (or `offset` from it).
    Hazard* placeHazard(const std::string& name, engine::Vec2 offset = {}) {
        engine::Node* set = dashparts::activeSets(*lap).front();
        auto hazard = Hazard::create();
        hazard->setType(name);
        const engine::Vec2 at = runnerAt() + offset;
        hazard->setPosition(at.x, at.y - set->getPositionY());
        set->addChild(hazard, 2);
        return hazard.get();
    }
    // Moves the first set so its bottom is at the screen's bottom.
    void firstSetToBottom() { dashparts::activeSets(*lap).front()->setPositionY(-1.f); }

    size_t played(const std::string& file) const {
        const auto files = audio->effectFiles();
        return size_t(std::count(files.begin(), files.end(), file));
    }

    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::shared_ptr<engine::Audio> oldAudio;
    std::shared_ptr<engine::Scene> scene;
    DashScene* lap = nullptr;
    std::map<std::string, int> asked;
};

}  // namespace dashtest
