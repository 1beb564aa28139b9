#pragma once
#include <memory>

#include "engine/base/Size.h"

namespace engine {
class Scene;
}

// Pages of the runner's title and game-over screens with the top-5 board, for headless screenshots and
// the title screen's frame benchmark. The board shows what the data manager holds (a blank board when
// nobody is signed in).
class DashBoardGallery {
  public:
    static constexpr const char* kBoardPage = "dash-board";
    static constexpr const char* kGameoverPage = "dash-gameover";
    static constexpr int kGameoverScore = 1450;

    // The title screen with Scores pressed: the board slides down over the veil.
    static std::shared_ptr<engine::Scene> createIntroWithBoard(const engine::Size& window);
    // The game-over screen after a run of kGameoverScore, with the name entry.
    static std::shared_ptr<engine::Scene> createGameover(const engine::Size& window);
};
