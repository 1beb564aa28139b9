#pragma once
#include <functional>
#include <memory>

namespace engine {
class Node;
}

// How the scene switch reaches the achievement pop-up manager without including it: the manager
// registers its single node and its queue restart here at start-up.
class AchievementHost {
  public:
    struct Registration {
        std::function<std::shared_ptr<engine::Node>()> node;  // the single manager node (made on first use)
        std::function<void()> schedulePanelQueue;             // restarts its queue check unless it runs
    };
    static void install(Registration registration);
    // Null when nothing is registered.
    static std::shared_ptr<engine::Node> getNode();
    static void schedulePanelQueue();
    static constexpr int kZOrder = 10001;
};
