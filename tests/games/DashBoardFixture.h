#pragma once
// The runner's title and game-over screens and their top-5 board on a driven director at 540 x 960:
// the generated art, recorded audio, the run state at its start values, and the real data manager
// against the loopback service with a signed-in family ("Amy" current).
#include <gtest/gtest.h>
#include "support/CheckoutDirs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "api/GameData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "engine/platform/Audio.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/dash/DataStorage.h"
#include "games/dash/SlideOutDisplay.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "support/FrameDriver.h"
#include "support/KeyboardInjector.h"
#include "support/SaveActionsFixture.h"
#include "support/SceneManagerTestPeer.h"
#include "support/TestScreens.h"
#include "support/TouchInjector.h"

namespace dashboardtest {

constexpr float kW = 540, kH = 960;

class DashBoardFixture : public datakit::SaveActionsFixture {
  protected:
    void SetUp() override {
        SceneManagerTestPeer::reset();
        SoundManager::resetForTests();
        DataStorage::restoreStartValuesForTests();
        SaveActionsFixture::SetUp();
        env.files()->addSearchPath(testkit::binaryDir() + "/assets/", true);
        audio = std::make_shared<engine::RecordingAudio>();
        oldAudio = engine::Audio::install(audio);
        driver.director().setWinSize({kW, kH});
        driver.runEmptyScene();
        service.on("updategamedata", R"({"status":"success"})");
        choose(amy);
        // The screens that the runner's screens switch to are counted, not built.
        for (const char* title : {"Dash", "Games"})
            testkit::setScreenBuilder(title, [this, title] {
                ++built[title];
                return std::shared_ptr<engine::Scene>();
            });
    }
    void TearDown() override {
        engine::Audio::install(oldAudio);
        DataStorage::restoreStartValuesForTests();
        SoundManager::resetForTests();
        SaveActionsFixture::TearDown();
        SceneManagerTestPeer::reset();
    }

    // The current child, for the data manager and the shell alike.
    void choose(const std::shared_ptr<PlayerData>& player) {
        setCurrent(player);
        SceneManager::setCurrentPlayer(player);
    }
    // The player's game data as the service holds them, loaded through the data manager.
    void serviceHolds(const std::vector<std::pair<std::string, std::string>>& dash) {
        std::string list;
        for (const auto& [key, value] : dash)
            list += std::string(list.empty() ? "" : ",") + R"({"gameid":"Dash","name":")" + key +
                    R"(","value":")" + value + R"("})";
        service.on("getgamedata", R"({"status":"success","gamedata":[)" + list + "]}");
        run(DM_ACTION(loadGameData));
        settle();
    }
    // A full stored board: five places of (name, score).
    void serviceHoldsBoard(const std::vector<std::pair<std::string, int>>& places) {
        std::vector<std::pair<std::string, std::string>> data;
        for (size_t i = 0; i < places.size(); ++i) {
            data.push_back({SlideOutDisplay::nameKey(int(i) + 1), places[i].first});
            data.push_back({SlideOutDisplay::scoreKey(int(i) + 1), std::to_string(places[i].second)});
        }
        serviceHolds(data);
    }
    // A screen's scene built and shown under its title; returns its root node.
    template <class T, class Build>
    T* show(const std::string& title, Build build) {
        SceneManager::setCurrentSceneTitle(title);
        auto scene = build();
        driver.director().replaceScene(scene);
        driver.frame();
        return scene->getChildren().empty() ? nullptr : dynamic_cast<T*>(scene->getChildren().front().get());
    }

    size_t played(const std::string& file) const {
        const auto files = audio->effectFiles();
        return size_t(std::count(files.begin(), files.end(), file));
    }

    struct Saved {
        std::string player, game, key, value;
        bool operator==(const Saved&) const = default;
        friend void PrintTo(const Saved& s, std::ostream* os) {
            *os << s.player << "/" << s.game << "/" << s.key << "=" << s.value;
        }
    };
    std::vector<Saved> saved() const {
        std::vector<Saved> out;
        for (const auto& r : service.requestsFor("updategamedata"))
            out.push_back({r.field("playername"), r.field("gameid"), r.field("name"), r.field("value")});
        return out;
    }
    // The ten saves of a board, score then name per place.
    static std::vector<Saved> boardSaves(const std::string& player,
                                         const std::vector<std::pair<std::string, std::string>>& places) {
        std::vector<Saved> out;
        for (size_t i = 0; i < places.size(); ++i) {
            out.push_back({player, "Dash", SlideOutDisplay::scoreKey(int(i) + 1), places[i].second});
            out.push_back({player, "Dash", SlideOutDisplay::nameKey(int(i) + 1), places[i].first});
        }
        return out;
    }

    testkit::FrameDriver driver;
    testkit::TouchInjector touch;
    testkit::KeyboardInjector keys;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::shared_ptr<engine::Audio> oldAudio;
    std::map<std::string, int> built;
};

}  // namespace dashboardtest

namespace dashboardtest {

// A node's content box in window points.
inline engine::Rect worldBox(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace({0, 0});
    const engine::Vec2 b = node.convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A picture button's box: its content is centred on its origin.
inline engine::Rect buttonBox(const engine::Node& button) {
    const engine::Size s = button.getContentSize();
    const engine::Vec2 a = button.convertToWorldSpace({-0.5f * s.width, -0.5f * s.height});
    const engine::Vec2 b = button.convertToWorldSpace({0.5f * s.width, 0.5f * s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

inline bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

inline const engine::Rect kWindow{0, 0, kW, kH};

}  // namespace dashboardtest
