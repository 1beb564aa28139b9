#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Node.h"

class PlayerAchievementData;

// Holds the place of the achievement pop-up manager until its cards exist: one node for the program,
// moved into every scene, that keeps the queued achievements and checks the queue every 0.5 s under
// "ACH_checkqueue" without showing anything. Engine thread.
class AchievementQueueStandIn : public engine::Node {
  public:
    static constexpr const char* kCheckKey = "ACH_checkqueue";
    static constexpr float kCheckSeconds = 0.5f;

    static std::shared_ptr<AchievementQueueStandIn> getInstance();
    static void destroyInstanceForTests();
    // Registers the single node with the scene switch and as the data manager's pop-up sink.
    static void install();

    void addPanelToQueue(std::shared_ptr<PlayerAchievementData> achievement);
    // Schedules the queue check unless it is already scheduled.
    void schedulePanelQueue();
    const std::vector<std::shared_ptr<PlayerAchievementData>>& getQueue() const { return queue_; }
    int getChecks() const { return checks_; }

  private:
    std::vector<std::shared_ptr<PlayerAchievementData>> queue_;
    int checks_ = 0;
};
