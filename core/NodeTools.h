#pragma once

namespace engine {
class Node;
}

// Scene-graph queries.
class NodeTools {
  public:
    // True when the node and each of its ancestors up to the root are visible.
    static bool isVisible(const engine::Node* node);
};
