// One frame (tick and render) at the end of a 42-card one-player memory game at 540x960: the last
// pair flying to the corner and fading, the 84-particle explosion and the end panel with its label,
// points and buttons. It must stay well inside 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/GameStage.h"
#include "games/memory/SMCard.h"
#include "games/memory/SMCardGrid.h"
#include "games/memory/SMOnePlayer.h"
#include "shell/SMGameSettings.h"
#include "shell/SceneManager.h"

namespace {

using bench::kDt;

// The game's settings: one player and the most cards.
struct Stage : bench::GameStage {
    Stage() { SceneManager::setSMSettings(SMGameSettings(1, 42, {"Amy"})); }
};

// Turns the first two cards of a pair and lets the game score them.
void findPair(SMOnePlayer& game) {
    SMCardGrid& grid = *game.getGrid();
    const auto& board = grid.getBoard();
    for (size_t j = 1; j < board.size(); ++j) {
        if (board[j]->getCardValue() != board[0]->getCardValue())
            continue;
        const engine::Vec2 a = board[0]->getPosition(), b = board[j]->getPosition();
        grid.checkCardTouched(a);
        grid.checkCardTouched(b);
        if (grid.checkMatch())
            game.correctMove();
        return;
    }
}

// A game with every pair but the last found long ago, then the last pair found: the end at once.
std::shared_ptr<SMOnePlayer> gameAtItsEnd(Stage& stage) {
    auto game = SMOnePlayer::create();
    stage.run(game);
    while (game->getGrid()->getNumCardsLeft() > 2) findPair(*game);
    for (int i = 0; i < 100; ++i) stage.director->tick(kDt);
    findPair(*game);
    game->endGameSequence();
    return game;
}

void BM_MemoryEndFrame(benchmark::State& state) {
    Stage stage;
    auto game = gameAtItsEnd(stage);
    int frames = 0;
    for (auto _ : state) {
        // The last pair flies for 1 s; a fresh end before it lands.
        if (++frames > 50) {
            state.PauseTiming();
            game = gameAtItsEnd(stage);
            frames = 0;
            state.ResumeTiming();
        }
        stage.director->tick(kDt);
        benchmark::ClobberMemory();
    }
    auto* burst = game->getChildByName("explosion");
    state.counters["explosion"] = burst ? 1 : 0;
}
BENCHMARK(BM_MemoryEndFrame)->Unit(benchmark::kMillisecond);

}  // namespace
