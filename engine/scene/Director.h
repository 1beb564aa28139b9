#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class EventDispatcher;
class Node;
class Scene;
class TransitionScene;

// Owns the running scene and engine time. One per process, on the engine thread.
class Director {
  public:
    // Draws the running scene; attached by the renderer.
    using RenderHook = std::function<void(Scene& scene)>;

    static Director* getInstance();

    // --- Scenes ---------------------------------------------------------------------------------
    // None before the first runWithScene.
    std::shared_ptr<Scene> getRunningScene() const { return runningScene_; }
    // Starts the first scene; with a scene already running, replaces it.
    void runWithScene(const std::shared_ptr<Scene>& scene);
    // Replaces the running scene at once: the old one exits and is cleaned up (its actions, schedules
    // and listeners stop), the new one enters, and the director lets go of the old one.
    // Given a TransitionScene, the switch runs over the transition's time instead (see there); a
    // replace while a transition runs completes that transition first.
    void replaceScene(const std::shared_ptr<Scene>& scene);
    // While a transition runs, touches and keys reach no one.
    bool isInTransition() const { return bool(transition_); }

    // --- Window ---------------------------------------------------------------------------------
    const Size& getWinSize() const { return winSize_; }
    // Also resizes the running scene.
    void setWinSize(const Size& size);
    Size getVisibleSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::zero(); }

    // --- Time -----------------------------------------------------------------------------------
    // One frame: runs the tasks posted to the engine thread, then (while animating) the scheduler,
    // the actions and the after-update hooks, then draws through the render hook.
    void tick(float dt);
    // One frame with dt measured on the monotonic clock since the previous mainLoop.
    void mainLoop();
    double getAnimationInterval() const { return animationInterval_; }
    void setAnimationInterval(double seconds);
    // The app went to the background: frames stop advancing time and drawing; posted tasks still run.
    void stopAnimation();
    // Back in the foreground; the time spent away is not counted.
    void startAnimation();
    bool isAnimating() const { return animating_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }

    void setRenderer(RenderHook hook) { renderer_ = std::move(hook); }
    bool hasRenderer() const { return bool(renderer_); }
    // Draws the running scene now (screen captures between ticks).
    void drawScene();

    // Runs after the actions each animating tick (scene transitions use it); returns an id to remove it.
    int addAfterUpdateHook(std::function<void(float)> hook);
    void removeAfterUpdateHook(int id);

    // Back to the state of a fresh process (tests): the running scene ends, every schedule, action,
    // listener and task posted to the engine thread goes, the window and time settings return to
    // their defaults.
    void reset();

    // Node bookkeeping.
    void nodeCleanedUp(Node* node);
    void nodeDestroyed(Node* node);

    static constexpr float kDefaultWidth = 960.f;
    static constexpr float kDefaultHeight = 640.f;

  private:
    Director();
    ~Director();

    void startTransition(const std::shared_ptr<TransitionScene>& transition);
    void finishTransition();

    std::shared_ptr<Scene> runningScene_;
    std::shared_ptr<TransitionScene> transition_;
    bool inTick_ = false;
    bool skipTransitionStep_ = false;  // a transition started inside this tick waits for the next
    bool inputWasEnabled_ = true;
    Size winSize_{kDefaultWidth, kDefaultHeight};
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool resetClockBase_ = true;
    double lastLoopTime_ = 0.0;
    uint64_t totalFrames_ = 0;
    Scheduler scheduler_;
    ActionManager actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    RenderHook renderer_;
    std::vector<std::pair<int, std::function<void(float)>>> afterUpdate_;
    int nextHookId_ = 1;
};

}  // namespace engine
