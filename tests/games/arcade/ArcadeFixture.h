#pragma once
// The candy factory games and the hub on the shared screen fixture: the real data manager against the
// loopback service, a signed-in parent with one child (Amy) current in the child section, 100 points,
// the four screens registered and each builder counting its scenes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "api/GameData.h"
#include "api/PlayerData.h"
#include "data/DataModel.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "games/arcade/CFCoinGrab.h"
#include "games/arcade/CFGelly.h"
#include "games/arcade/CFSessionData.h"
#include "games/arcade/CandyFactory.h"
#include "games/arcade/GameScene.h"
#include "shell/SceneManager.h"
#include "support/DataTestKit.h"
#include "support/ScreenTest.h"
#include "support/TestScreens.h"

namespace arcadetest {

class ArcadeTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerCounted("Games", [] { return GameScene::scene(); });
        registerCounted("Candy Factory", [] { return CandyFactory::scene(); });
        registerCounted("CF Jelly", [] { return CFGelly::scene(); });
        registerCounted("CF Grab", [] { return CFCoinGrab::scene(); });
        signIn("Pat");
        service.on("updategamedata", R"({"status":"success"})");
        amy = datakit::makePlayer("2", "Amy");
        parent = datakit::makePlayer("1", "7", "True");
        dm->apply([&](DataModel& m) {
            m.players = {parent, amy};
            m.currentPlayer = amy;
        });
        SceneManager::setCurrentPlayer(amy);
        SceneManager::setParentPlayer(parent);
        SceneManager::setIsChildSection(true);
        setPoints(100);
        CFSessionData::setLevel(0);
        CFSessionData::setMultiplier(0);
    }
    void TearDown() override {
        CFSessionData::setLevel(0);
        CFSessionData::setMultiplier(0);
        ScreenTest::TearDown();
    }

    void registerCounted(const std::string& title, SceneManager::SceneBuilder build) {
        testkit::setScreenBuilder(title, [this, title, build] {
            ++built[title];
            return build();
        });
    }
    // The loaded "SnoutlyPoints" datum, as a player's load leaves it.
    void setPoints(int points) {
        auto datum = std::make_shared<GameData>();
        datum->gameid = "SnoutlyPoints";
        datum->name = "SnoutlyPoints";
        datum->value = std::to_string(points);
        dm->apply([&](DataModel& m) {
            std::erase_if(m.gameData, [](const auto& d) { return d && d->gameid == "SnoutlyPoints"; });
            m.gameData.push_back(datum);
        });
    }
    int points() { return SceneManager::getPigPoints(); }
    // The values of the points saves that reached the service, in order.
    std::vector<std::string> savedPoints() const {
        std::vector<std::string> out;
        for (const auto& r : service.requestsFor("updategamedata"))
            if (r.field("gameid") == "SnoutlyPoints")
                out.push_back(r.field("value"));
        return out;
    }
    // Marks the tutorials seen, so a screen opens without them.
    void tutorialsSeen(const std::string& name = "Amy") {
        engine::Settings::shared()->setBool(std::string(CandyFactory::kTutorialPrefix) + name, true);
        engine::Settings::shared()->setBool(std::string(CFGelly::kTutorialPrefix) + name, true);
    }
    // Ticks until a screen of type T is shown and no switch runs.
    template <class T>
    T* waitFor(double maxSeconds = 5.0) {
        T* found = nullptr;
        driver.until(
            [&] {
                found = SceneManager::getIsTransition() ? nullptr : dynamic_cast<T*>(shownScreen());
                return found != nullptr;
            },
            maxSeconds);
        if (found)
            settle();
        return found;
    }
    bool labelShown(const std::string& text) {
        for (const auto& l : visibleLabels())
            if (l.text == text)
                return true;
        return false;
    }
    // Fails the test for every piece reaching outside the window, but the ones parked there by name.
    void expectInside(const std::set<std::string>& parked = {}) {
        for (const auto& o : offWindow())
            if (!parked.count(o.what))
                ADD_FAILURE() << o.what << " reaches outside the window at (" << o.box.origin.x << ", "
                              << o.box.origin.y << ") " << o.box.size.width << " x " << o.box.size.height;
    }
    // Switches started since the last call, by title.
    int builtCount(const std::string& title) { return built[title]; }

    std::map<std::string, int> built;
    std::shared_ptr<PlayerData> amy, parent;
};

}  // namespace arcadetest
