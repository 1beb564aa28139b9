#pragma once
#include <functional>
#include <memory>

#include "engine/base/Size.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// A still of the runner's track for headless screenshots and the frame benchmark: the first three
// sets of a level built from a fixed sequence of draws (so every picture is the same), the building
// strips, the runner, the progress meter and the points meter, laid out as the lap scene lays them.
class DashTrackGallery {
  public:
    static constexpr const char* kName = "track";
    static constexpr int kLevel = 6;
    static constexpr int kPoints = 185;
    static constexpr int kProgress = 5;

    // Builds the page for a window of the given size (the director's window size is set to it).
    static std::shared_ptr<engine::Scene> createScene(const engine::Size& window);
    // Runs `build` with the runner's draws taken from a fixed sequence, unless a script is already
    // set (tests), which is then used as it is.
    static void withFixedDraws(unsigned seed, const std::function<void()>& build);
};
