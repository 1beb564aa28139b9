#pragma once

namespace engine {

class Node;

// Routes touches and keys to listeners (filled in with the input layer).
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void removeEventListenersForTarget(Node* node);
    void clear();
};

}  // namespace engine
