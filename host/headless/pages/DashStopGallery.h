#pragma once
#include <memory>

#include "engine/base/Size.h"

namespace engine {
class Scene;
}
class WinScene;

// The bank stop as headless screenshots and the frame benchmark show it: a lap of fixed points and
// banked points, the bank chosen at once, so the deposit panel is in 1.4 s after the start.
class DashStopGallery {
  public:
    static constexpr const char* kBankName = "bank stop";
    static constexpr int kLapPoints = 120;
    static constexpr int kBanked = 95;
    static constexpr float kPanelInSeconds = 1.4f;

    // Builds the page for a window of the given size (the director's window size is set to it).
    static std::shared_ptr<engine::Scene> createBankScene(const engine::Size& window);
    // The bank stop of a page built by createBankScene.
    static WinScene* bankOf(const engine::Scene& scene);
};
