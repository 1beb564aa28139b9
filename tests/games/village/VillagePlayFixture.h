#pragma once
// The village play scene on a driven director at 540 x 960, with a signed-in family ("Amy"
// current), the generated art, recorded audio and the saves through the real data manager against
// the loopback service. The wall clock is pinned (noon by default: day).
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <memory>
#include <string>
#include <vector>

#include "api/GameData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "engine/platform/Audio.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/kit/GameDraws.h"
#include "games/village/SVMain.h"
#include "games/village/SVSaveData.h"
#include "games/village/SVSite.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "support/FrameDriver.h"
#include "support/SaveActionsFixture.h"
#include "support/SceneManagerTestPeer.h"
#include "support/TouchInjector.h"
#include "tests/games/village/VillageParts.h"

namespace villageplay {
using namespace engine;

class VillagePlay : public datakit::SaveActionsFixture {
  protected:
    // A plot's side on the fixture's 540-point-wide window (the plot picture's 336 at the village's
    // scale): its tap area, and the measure of the treats' drift.
    static constexpr float kPlotSize = 336 * 0.25f * 540 / 400;

    void SetUp() override {
        SceneManagerTestPeer::reset();
        SoundManager::resetForTests();
        SaveActionsFixture::SetUp();
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/");
        audio = std::make_shared<RecordingAudio>();
        oldAudio = Audio::install(audio);
        driver.director().setWinSize({540, 960});
        driver.runEmptyScene();
        service.on("updategamedata", R"({"status":"success"})");
        setCurrent(amy);
        SceneManager::setCurrentPlayer(amy);
        put("SnoutlyPoints", "SnoutlyPoints", "0");
        SceneManager::setVillage("Pig Town");
        edition(false);
        // By default every draw answers the low end of its range: no trip skipped, no second picture.
        GameDraws::replace([](int low, int) { return low; });
    }
    void TearDown() override {
        GameDraws::replace(nullptr);
        Audio::install(oldAudio);
        SoundManager::resetForTests();
        SaveActionsFixture::TearDown();
        SceneManagerTestPeer::reset();
    }
    // The bank or the credit-union edition: a login of that owner type while a scene runs.
    static void edition(bool creditUnion) {
        auto login = std::make_shared<LoginData>();
        login->ownertype = creditUnion ? "Credit Union" : "Bank";
        SceneManager::setCurrentLogin(login);
        SceneManager::noteSceneRunning(true);
    }
    void put(const std::string& game, const std::string& key, const std::string& value) {
        dm->apply([&](DataModel& m) {
            for (auto& datum : m.gameData)
                if (datum->gameid == game && datum->name == key) {
                    datum->value = value;
                    return;
                }
            auto datum = std::make_shared<GameData>();
            datum->gameid = game;
            datum->name = key;
            datum->value = value;
            m.gameData.push_back(datum);
        });
    }
    void points(int n) { put("SnoutlyPoints", "SnoutlyPoints", std::to_string(n)); }
    // Slot 1's plot rows (missing ones "No") and its date row.
    void village(std::vector<std::string> plots, const std::string& date = "2026-12-23") {
        plots.resize(10, "No");
        for (int p = 0; p < 10; ++p) put("Village", SVSaveData::plotKey(1, p), plots[size_t(p)]);
        put("Village", SVSaveData::dateKey(1), date);
    }
    SVMain* play() {
        SceneManager::setCurrentSceneTitle("Village");
        auto scene = SVMain::scene();
        driver.director().replaceScene(scene);
        driver.frame();
        game = scene->getChildren().empty() ? nullptr
                                            : dynamic_cast<SVMain*>(scene->getChildren().front().get());
        return game;
    }
    // The rows written so far: [name, value] of each "updategamedata" request, in order.
    std::vector<std::vector<std::string>> written() {
        settle();
        std::vector<std::vector<std::string>> out;
        for (const auto& r : service.requestsFor("updategamedata"))
            out.push_back({r.field("name"), r.field("value")});
        return out;
    }
    int played(const std::string& sound) const {
        int n = 0;
        for (const auto& file : audio->effectFiles())
            if (file == sound)
                ++n;
        return n;
    }
    // A tap that no earlier tap's gate swallows.
    void tap(const Vec2& at) {
        driver.seconds(0.25);
        touch.tap(at);
    }
    std::shared_ptr<Scene> running() { return driver.director().getRunningScene(); }
    Vec2 plotAt(int plot) const { return villageparts::site(*game, plot)->getPosition(); }

    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    std::shared_ptr<RecordingAudio> audio;
    std::shared_ptr<Audio> oldAudio;
    SVMain* game = nullptr;
};

}  // namespace villageplay
