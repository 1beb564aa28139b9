// Frames (tick and render) of the candy factory's bonus games at 540x960 at their busiest: the coin
// grab at 12 s with a screen of falling pieces, a candy burst and the value flash, and the jelly's
// finale with the mascot eating and the jelly shrinking. Each must stay well inside 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/GameStage.h"
#include "games/arcade/CFCoin.h"
#include "games/arcade/CFCoinGrab.h"
#include "games/arcade/CFGelly.h"

namespace {

using bench::kDt;
using Stage = bench::GameStage;

// A grab played to 12 s with pieces falling; a fresh one once the frames have run past 12.5 s.
std::shared_ptr<CFCoinGrab> grabAtTwelve(Stage& stage) {
    auto grab = CFCoinGrab::create();
    stage.run(grab);
    grab->startGame();
    grab->startGame();
    while (grab->getElapsed() < 12.f) stage.director->tick(kDt);
    return grab;
}

void BM_CoinGrabFrameAtTwelveSeconds(benchmark::State& state) {
    Stage stage;
    auto grab = grabAtTwelve(stage);
    int frame = 0;
    for (auto _ : state) {
        if (grab->getElapsed() > 12.5f) {
            state.PauseTiming();
            grab = grabAtTwelve(stage);
            state.ResumeTiming();
        }
        // A candy burst and a value flash every few frames, as a quick child makes them.
        if (++frame % 6 == 0) {
            if (CFCoin* piece = grab->makeCoin())
                grab->valueEffect(piece);
        }
        stage.director->tick(kDt);
        benchmark::ClobberMemory();
    }
    state.counters["pieces"] = double(grab->getCoins().size());
}
BENCHMARK(BM_CoinGrabFrameAtTwelveSeconds)->Unit(benchmark::kMillisecond);

// A jelly past its intro with its finale just started; a fresh one before the finale leaves.
std::shared_ptr<CFGelly> jellyInFinale(Stage& stage, float& finaleTime) {
    auto jelly = CFGelly::create();
    stage.run(jelly);
    while (!jelly->getIntroDone()) stage.director->tick(kDt);
    jelly->pigFinish();
    finaleTime = 0;
    return jelly;
}

void BM_JellyFinaleFrame(benchmark::State& state) {
    Stage stage;
    float finaleTime = 0;
    auto jelly = jellyInFinale(stage, finaleTime);
    for (auto _ : state) {
        if (finaleTime > 2.5f) {
            state.PauseTiming();
            jelly = jellyInFinale(stage, finaleTime);
            state.ResumeTiming();
        }
        stage.director->tick(kDt);
        finaleTime += kDt;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_JellyFinaleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
