#pragma once
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Scene;
}

// Carries one screen switch: added to the scene being shown, it logs the navigation, waits (checking
// every 0.5 s) until the data manager has no foreground work, moves the nodes that live across screens
// into the target and asks the director for the switch with its effect. It holds the target itself,
// so the target lives until the switch however many frames the wait takes.
class SceneTransitioner : public engine::Node {
  public:
    static constexpr const char* kCheckKey = "checkSceneTransReady";
    static constexpr float kCheckSeconds = 0.5f;

    static std::shared_ptr<SceneTransitioner> create();
    ~SceneTransitioner() override;

    void setEffectType(const std::string& effect) { effectType_ = effect; }
    const std::string& getEffectType() const { return effectType_; }
    void setTargetScene(std::shared_ptr<engine::Scene> scene) { targetScene_ = std::move(scene); }
    const std::shared_ptr<engine::Scene>& getTargetScene() const { return targetScene_; }
    float getPageTurnDuration() const { return pageTurnDuration_; }

    void startTransition(bool logNavigation);
    void checkSceneTransReady(float dt = 0);
    void transitionScene(float dt = 0);
    // Gives the switch up: no check any more, the target let go, the node leaves its parent and the
    // transition flag is cleared. A later switch cancels the one still waiting this way.
    void cancel();
    bool isDone() const { return done_; }

    // The switch that is waiting, if any (one at a time: a new switch cancels it).
    static std::shared_ptr<SceneTransitioner> getWaiting();
    static void cancelWaiting();

  private:
    std::shared_ptr<engine::Scene> targetScene_;
    std::string effectType_ = "None";
    float pageTurnDuration_ = 0.5f;
    bool done_ = false;
};
