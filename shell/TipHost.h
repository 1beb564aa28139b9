#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

// How the scene switch reaches the first-visit tip manager without including it: the manager
// registers its single node and its per-screen clean-up here at start-up.
class TipHost {
  public:
    struct Registration {
        std::function<std::shared_ptr<engine::Node>()> node;     // the single manager (made on first use)
        std::function<void(const std::string&)> clearShownTips;  // forgets the bubbles of that screen
    };
    static void install(Registration registration);
    // Null when nothing is registered.
    static std::shared_ptr<engine::Node> getNode();
    static void clearShownTips(const std::string& sceneName);
    static constexpr int kZOrder = 10000;
};
