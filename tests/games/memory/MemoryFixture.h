#pragma once
// The memory game's screens on the games' fixture (the real data manager against the loopback service,
// Amy current in the child section with 100 points, the hub registered): the setup and both games
// registered too, each builder counting its scenes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/GameData.h"
#include "api/PlayerData.h"
#include "data/DataModel.h"
#include "engine/base/Random.h"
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
#include "support/TouchInjector.h"
#include "tests/games/arcade/ArcadeFixture.h"

namespace memorytest {

class MemoryTest : public arcadetest::ArcadeTest {
  protected:
    static constexpr uint64_t kDealSeed = 20261228;
    void SetUp() override {
        ArcadeTest::SetUp();
        // Every deal of a run comes from this seed, so a failing board is dealt again on the next run.
        engine::Random::shared().seed(kDealSeed);
        registerCounted("Memory Setup", [] { return SMHomeScene::scene(); });
        registerCounted("Memory Multiplayer", [] { return SMGame::scene(); });
        registerCounted("Memory Singleplayer", [] { return SMOnePlayer::scene(); });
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
    // The game-data saves of that game that reached the service, as "key=value", in order.
    std::vector<std::string> saved(const std::string& game) const {
        std::vector<std::string> out;
        for (const auto& r : service.requestsFor("updategamedata"))
            if (r.field("gameid") == game)
                out.push_back(r.field("name") + "=" + r.field("value"));
        return out;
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
};

}  // namespace memorytest
