#pragma once
#include <functional>

// The whole-number draws of a game scene and its pieces, from one source the scene seeds at its set-up
// (the wall clock's whole seconds, or with a process seed the next seed derived from it). The engine's
// scripted draws reach it as they reach every source. A test that needs draws of its own hands in a
// function of the range asked; an empty function gives the seeded source back.
class GameDraws {
  public:
    using Draw = std::function<int(int low, int high)>;
    // A whole number in [low, high].
    static int draw(int low, int high);
    static void seedFromClock(long seconds);
    static void replace(Draw draw);
};
