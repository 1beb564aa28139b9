#pragma once
#include <deque>
#include <memory>

#include "engine/scene/Node.h"
#include "shell/AchievementHost.h"

class AchievementPanel;
class PlayerAchievementData;

// The pop-up queue of newly earned achievements: one node for the whole run, moved into every scene,
// that shows one card at a time on the running screen, oldest first. Its check runs every 0.5 s and
// waits while an overlay, a screen transition or the busy indicator is up, and while a card is still
// on screen. Engine thread.
class AchievementManager : public engine::Node {
  public:
    static constexpr const char* kCheckKey = "ACH_checkqueue";
    static constexpr const char* kShowingName = "ACH_showing";
    static constexpr float kCheckSeconds = 0.5f;
    static constexpr int kZOrder = AchievementHost::kZOrder;

    // The single manager: made on first use and added to the running scene; each later call makes
    // sure its check is armed.
    static std::shared_ptr<AchievementManager> getInstance();
    static std::shared_ptr<AchievementManager> create();
    // Registers the manager with the scene switch, the frames' entry and the data manager.
    static void install();
    static void destroyInstanceForTests();

    bool init() override;
    virtual void addPanelToQueue(const std::shared_ptr<PlayerAchievementData>& achievement);
    // Arms the check unless it is armed.
    virtual void schedulePanelQueue();
    virtual void checkPanelQueue(float dt);
    virtual void nextPanel();

    size_t getQueueSize() const { return queue_.size(); }
    const std::deque<std::shared_ptr<AchievementPanel>>& getQueue() const { return queue_; }

  private:
    static bool mustWait();
    // The running scene's child named with the current screen title, or null.
    static engine::Node* runningScreen();

    std::deque<std::shared_ptr<AchievementPanel>> queue_;
};
