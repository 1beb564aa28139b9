#pragma once
// The memory game's screens on the shared screen fixture: the real data manager against the loopback
// service, a signed-in parent with one child (Amy) current in the child section, 100 points, the
// setup, both games and the hub registered and each builder counting its scenes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/GameData.h"
#include "api/PlayerData.h"
#include "data/DataModel.h"
#include "engine/scene/Scene.h"
#include "games/memory/SMCard.h"
#include "games/memory/SMCardGrid.h"
#include "games/memory/SMGame.h"
#include "games/memory/SMHomeScene.h"
#include "games/memory/SMOnePlayer.h"
#include "games/memory/SMPlayer.h"
#include "shell/SMGameSettings.h"
#include "shell/SceneManager.h"
#include "support/DataTestKit.h"
#include "support/ScreenTest.h"
#include "support/TouchInjector.h"

namespace memorytest {

class MemoryTest : public testkit::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerCounted("Games", [] { return engine::Scene::create(); });
        registerCounted("Memory Setup", [] { return SMHomeScene::scene(); });
        registerCounted("Memory Multiplayer", [] { return SMGame::scene(); });
        registerCounted("Memory Singleplayer", [] { return SMOnePlayer::scene(); });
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
        setDatum("SnoutlyPoints", "SnoutlyPoints", "100");
    }

    void registerCounted(const std::string& title, SceneManager::SceneBuilder build) {
        SceneManager::setScreenBuilder(title, [this, title, build] {
            ++built[title];
            return build();
        });
    }
    // A loaded game datum, as a player's load leaves it.
    void setDatum(const std::string& game, const std::string& key, const std::string& value) {
        auto datum = std::make_shared<GameData>();
        datum->gameid = game;
        datum->name = key;
        datum->value = value;
        dm->apply([&](DataModel& m) {
            std::erase_if(m.gameData,
                          [&](const auto& d) { return d && d->gameid == game && d->name == key; });
            m.gameData.push_back(datum);
        });
    }
    int points() { return SceneManager::getPigPoints(); }
    // The values of the game-data saves of that game that reached the service, in order.
    std::vector<std::string> saved(const std::string& game) const {
        std::vector<std::string> out;
        for (const auto& r : service.requestsFor("updategamedata"))
            if (r.field("gameid") == game)
                out.push_back(r.field("name") + "=" + r.field("value"));
        return out;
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
    // A game with these settings, shown through its title.
    template <class T>
    T* game(const std::string& title, std::vector<std::string> names, int cards = 18) {
        const int players = static_cast<int>(names.size());
        SceneManager::setSMSettings(SMGameSettings(players, cards, std::move(names)));
        return show<T>(title);
    }

    // The board's cards in pairs: for each value, its two cards, in the order first dealt.
    static std::vector<std::pair<SMCard*, SMCard*>> pairs(const SMCardGrid& grid) {
        std::vector<std::pair<SMCard*, SMCard*>> out;
        const auto& board = grid.getBoard();
        for (size_t i = 0; i < board.size(); ++i)
            for (size_t j = i + 1; j < board.size(); ++j)
                if (board[i]->getCardValue() == board[j]->getCardValue())
                    out.emplace_back(board[i].get(), board[j].get());
        return out;
    }
    void tapCard(const SMCard& card) { touch.tap(testkit::TouchInjector::centreOf(card)); }
    // Two cards of different values.
    static std::pair<SMCard*, SMCard*> missPair(const SMCardGrid& grid) {
        auto p = pairs(grid);
        return {p.at(0).first, p.at(1).first};
    }
    int builtCount(const std::string& title) { return built[title]; }

    std::map<std::string, int> built;
    std::shared_ptr<PlayerData> amy, parent;
};

}  // namespace memorytest
